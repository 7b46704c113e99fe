#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tonplot {

// A zlib stream of `size` bytes of PNG image data whose rows are `rowBytes` long (filter byte
// included) with pixels of `pixelBytes`. A diagram is flat areas and lines that repeat the pixel
// to the left or the row above, so repeats at those distances (and two rows up, for dotted grid
// lines) are the only matches sought, coded with deflate's fixed Huffman codes: a few times
// quicker than a general deflate at its fastest level. The stream is the first bytes of `out`,
// as many as returned; `out` grows as needed and is never shrunk.
std::size_t DeflatePictureRows(const std::uint8_t* data, std::size_t size, std::size_t pixelBytes, std::size_t rowBytes,
                               std::vector<std::uint8_t>& out);

}  // namespace tonplot
