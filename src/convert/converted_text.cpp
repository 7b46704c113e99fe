#include "convert/converted_text.h"

#include <cstring>

#include "convert/shortest_number.h"

namespace tonplot {

std::string ConvertedText(const std::vector<ExportPoint>& points) {
  const std::size_t titleLength = std::strlen(kConvertedTitle);
  constexpr std::size_t kLineMax = 3 * kShortestNumberMax + 3;
  std::string text(titleLength + 1 + points.size() * kLineMax, '\0');
  char* out = text.data();
  std::memcpy(out, kConvertedTitle, titleLength);
  out += titleLength;
  *out++ = '\n';
  for (const ExportPoint& p : points) {
    out = WriteShortest(out, p.freq);
    *out++ = '\t';
    out = WriteShortest(out, p.level);
    *out++ = '\t';
    out = WriteShortest(out, p.phase);
    *out++ = '\n';
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace tonplot
