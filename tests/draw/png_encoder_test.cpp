/*
 * Checks the deflate step alone and then the whole encoder, each against a decoder from another
 * library. Byte patterns go through DeflatePictureRows and come back through libdeflate, while
 * canvases go through PngEncoder and come back through Qt's PNG reader, to be compared with
 * CanvasToImage. One encoder and one order of cases serve a whole run, so anything an earlier
 * picture leaves behind shows up as a difference in a later one.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <libdeflate.h>

#include "core/diagram/redraw.h"
#include "core/interaction/tonplot_state.h"
#include "draw/canvas_image.h"
#include "draw/png_deflate.h"
#include "draw/png_encoder.h"
#include "draw/qt_text_renderer.h"
#include "support/png_bytes.h"

namespace tonplot {
namespace {

// The stream inflates to exactly its input, its checksum included (libdeflate checks it).
TEST(DeflatePictureRowsTest, InflatesToItsInput) {
  // The fixed seed gives the same noise in each run. The noisy cases draw from this one generator
  // by reference, so their bytes also depend on the order of the cases.
  std::mt19937 random(7);
  struct Case {
    const char* name;
    // The row length decides what can be matched. With rows of 90 bytes the pattern adds 0 or 7 by
    // turns, and 90 is a multiple of 5, so row 2 equals row 0 but not row 1. Rows of 40000 bytes
    // put the row above beyond deflate's 32768-byte window.
    std::size_t size, pixelBytes, rowBytes;
    std::function<std::uint8_t(std::size_t)> byte;
  } cases[] = {
      {"nothing", 0, 3, 10, [](std::size_t) { return std::uint8_t{0}; }},
      {"one byte", 1, 1, 2, [](std::size_t) { return std::uint8_t{0xFF}; }},
      {"a run longer than the longest match", 5000, 3, 1000, [](std::size_t) { return std::uint8_t{0x80}; }},
      {"noise: literals only", 20000, 3, 301, [&](std::size_t) { return static_cast<std::uint8_t>(random()); }},
      {"rows that repeat two rows up", 9000, 1, 90,
       [](std::size_t i) { return static_cast<std::uint8_t>(i / 90 % 2 * 7 + i % 5); }},
      {"pixels that repeat", 9000, 3, 300, [](std::size_t i) { return static_cast<std::uint8_t>(i % 3 * 50); }},
      {"rows wider than the window", 150000, 3, 40000,
       [](std::size_t i) { return static_cast<std::uint8_t>(i % 40000 / 7); }},
      {"runs broken by noise", 30000, 3, 600,
       [&](std::size_t i) { return static_cast<std::uint8_t>(i % 97 < 5 ? random() : 0xFF); }},
  };
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  ASSERT_NE(inflater, nullptr);
  for (const Case& c : cases) {
    std::vector<std::uint8_t> data(c.size);
    // The function is asked once for each index and its answer kept, since a noisy case would give
    // another byte the second time.
    for (std::size_t i = 0; i < c.size; ++i) data[i] = c.byte(i);
    // A buffer longer than the stream, as a run of pictures leaves it.
    std::vector<std::uint8_t> stream(c.size * 2 + 100, 0xAA);
    // Only the returned length tells where the stream ends; the 0xAA filler may follow it.
    const std::size_t length = DeflatePictureRows(data.data(), data.size(), c.pixelBytes, c.rowBytes, stream);
    // One spare byte lets a stream that inflates to one byte too many show as a difference in
    // size, and keeps the buffer from being empty when the input is.
    std::vector<std::uint8_t> back(c.size + 1);
    std::size_t inflated = 0;
    const libdeflate_result result =
        libdeflate_zlib_decompress(inflater, stream.data(), length, back.data(), back.size(), &inflated);
    EXPECT_EQ(result, LIBDEFLATE_SUCCESS) << c.name;
    back.resize(inflated);
    EXPECT_EQ(back, data) << c.name;
    // An eighth more is the cost of nine bits for a byte, the longest literal in deflate's fixed
    // code; 16 covers the framing. Noise of 20000 bytes may thus take up to 22516.
    EXPECT_LE(length, c.size + c.size / 8 + 16) << c.name;
  }
  libdeflate_free_decompressor(inflater);
}

DiagramCanvas Filled(int width, int height, TextRenderer& text, const std::function<TColor(int, int)>& colour) {
  DiagramCanvas canvas(width, height, text);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) canvas.SetPixel(x, y, colour(x, y));
  return canvas;
}

// One encoder serves a run of pictures of every form and size, each file decoding to its canvas
// and holding the same bytes as a new encoder's; a palette is used up to 256 colours.
TEST(PngEncoderTest, OneEncoderEncodesEachPictureOfARun) {
  QtTextRenderer text;
  TonplotState state;
  state.Switches.ZLabelOn = 1;
  DiagramCanvas diagram(state.Geometry.ImageWidth, state.Geometry.ImageHeight, text);
  Draw_Box(state, diagram);
  struct Case {
    const char* name;
    DiagramCanvas canvas;
    // Whether a palette is expected. In the 257-colour case row 1 holds the greys for x = 0 to
    // 255, and x = 256 gives 0x1010100, whose low 24 bits are no grey; the black of the other rows
    // is already the colour of x = 0.
    bool palette;
  } cases[] = {
      {"a diagram", std::move(diagram), false},
      {"256 colours",
       Filled(64, 8, text, [](int x, int y) { return static_cast<TColor>((y * 64 + x) % 256 * 0x010305); }), true},
      {"257 colours", Filled(257, 3, text, [](int x, int y) { return static_cast<TColor>(y == 1 ? x * 0x010101 : 0); }),
       false},
      {"one pixel", Filled(1, 1, text, [](int, int) { return TColor{0x102030}; }), true},
      {"rows wider than the window",
       Filled(12000, 2, text, [](int x, int y) { return static_cast<TColor>(x * 977 + y); }), false},
      {"white again", Filled(40, 40, text, [](int, int) { return clWhite; }), true},
  };
  // Every compression, each twice, from one encoder: the same pixels whatever the level.
  PngEncoder kept;
  // The second round begins with the large diagram at Fast, straight after a small white picture
  // at Smallest.
  for (int round = 0; round < 2; ++round) {
    for (const PngCompression compression : {PngCompression::Fast, PngCompression::Small, PngCompression::Smallest}) {
      for (const Case& c : cases) {
        const std::string_view bytes = kept.Encode(c.canvas, compression);
        // Byte 25 is read next: it follows the 8-byte signature, the chunk's length and type, the
        // width, the height and the bit depth (8 + 4 + 4 + 4 + 4 + 1).
        ASSERT_GT(bytes.size(), 26u) << c.name;
        EXPECT_EQ(bytes[25], c.palette ? 3 : 2) << c.name;  // the header's colour type
        EXPECT_EQ(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                  testing::EncodePng(c.canvas, compression))
            << c.name;
        // Qt may decode a palette file to an indexed image, so both forms are brought to RGB32
        // before they are compared.
        const QImage decoded =
            QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG")
                .convertToFormat(QImage::Format_RGB32);
        const QImage expected = CanvasToImage(c.canvas);
        ASSERT_EQ(decoded.size(), expected.size()) << c.name;
        EXPECT_EQ(decoded, expected) << c.name;
      }
    }
  }
}

// One side of zero is enough, whichever it is: the result is an empty view, not a file without
// pixels.
TEST(PngEncoderTest, EmptyCanvasGivesNoFile) {
  QtTextRenderer text;
  PngEncoder encoder;
  EXPECT_TRUE(encoder.Encode(DiagramCanvas(0, 5, text)).empty());
  EXPECT_TRUE(encoder.Encode(DiagramCanvas(5, 0, text)).empty());
}

}  // namespace
}  // namespace tonplot
