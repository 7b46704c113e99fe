#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/files/byte_source.h"

namespace tonplot::testing {

// Hands out the bytes at most `piece` at a time, as a slow pipe would, so that lines straddle
// every chunk boundary.
class PacedSource : public ByteSource {
 public:
  PacedSource(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t n = std::min({capacity, piece_, bytes_.size() - pos_});
    std::copy_n(bytes_.data() + pos_, n, buffer);
    pos_ += n;
    return n;
  }

 private:
  std::string_view bytes_;
  std::size_t piece_;
  std::size_t pos_ = 0;
};

}  // namespace tonplot::testing
