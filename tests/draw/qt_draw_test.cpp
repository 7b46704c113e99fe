#include <gtest/gtest.h>

#include <QImage>

#include <climits>
#include <string>
#include <vector>

#include "core/diagram/redraw.h"
#include "core/response/number_text.h"
#include "draw/canvas_image.h"
#include "draw/png_encoder.h"
#include "draw/qt_text_renderer.h"
#include "support/png_bytes.h"

namespace tonplot {
namespace {

// The layout places labels from these extents: a 13-pixel line and "100.0" fitting left of x = 30.
TEST(QtTextRendererTest, MetricsTheLayoutExpects) {
  QtTextRenderer text;
  EXPECT_EQ(text.TextHeight("100.0"), 13);
  EXPECT_EQ(text.TextWidth("100.0"), 28);
  EXPECT_EQ(text.TextWidth("-180"), 22);
}

TEST(QtTextRendererTest, DrawsInsideItsOpaqueBoxOnly) {
  QtTextRenderer text;
  DiagramCanvas canvas(60, 30, text);
  constexpr TColor kText = 0x0000FF, kBox = 0x00FF00;
  canvas.Font.Color = kText;
  canvas.Brush.Color = kBox;
  canvas.TextOut(5, 4, "-180");
  const int w = text.TextWidth("-180"), h = text.TextHeight("-180");
  int textLike = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const TColor c = canvas.Pixel(x, y);
      const bool inBox = x >= 5 && x < 5 + w && y >= 4 && y < 4 + h;
      EXPECT_EQ(c >> 24, 0u) << x << "," << y;
      if (!inBox) {
        EXPECT_EQ(c, clWhite) << x << "," << y;
      }
      // Antialiased glyph pixels lie between the box colour and the text colour, mostly red.
      if (inBox && (c & 0xFF) > 0x80 && ((c >> 8) & 0xFF) < 0x80) ++textLike;
    }
  EXPECT_GT(textLike, 10);
  EXPECT_EQ(canvas.PenX(), 5 + w);
}

// Label positions come from the command line; far-off boxes leave the raster alone.
TEST(QtTextRendererTest, BoxesOffTheRasterDrawNothing) {
  QtTextRenderer text;
  DiagramCanvas canvas(40, 20, text);
  canvas.Font.Color = 0x0000FF;
  canvas.Brush.Color = 0x00FF00;
  const int places[][2] = {{INT_MAX, 0}, {0, INT_MAX}, {INT_MIN, 5}, {5, INT_MIN}, {-500, -500}, {40, 0}};
  for (const auto& p : places) canvas.TextOut(p[0], p[1], "-180");
  for (TColor c : canvas.Raster()) EXPECT_EQ(c, clWhite);
  canvas.TextOut(INT_MAX, 0, "-180");
  EXPECT_EQ(canvas.PenX(), INT_MAX);
}

// Every text the scales and the footer can print, and every pair of their characters (where
// kerning or ligatures would show), comes out of a picture's one-shaping path exactly as Qt's own
// drawText paints it outside a picture: same width, same pixels.
TEST(QtTextRendererTest, LabelsInAPictureMatchDrawText) {
  std::vector<std::string> texts = {"dB", "Ohm", "deg", "Hz", "Veskora.", "-0.0", "0.0", "1e+300"};
  for (int i = -4000; i <= 4000; ++i) texts.push_back(FormatNumber("%.1f", i / 10.0));
  for (int i = -400; i <= 400; ++i) texts.push_back(FormatInt("%d", i));
  for (int f = 1; f <= 100000; f = f < 10 ? f + 1 : f + f / 10) texts.push_back(FormatInt("%d", f));
  const std::string chars = "0123456789-.BHOVadeghkmorsz";
  for (char a : chars)
    for (char b : chars) texts.push_back(std::string{a, b});
  QtTextRenderer text;
  DiagramCanvas inPicture(90, 16, text), alone(90, 16, text);
  for (const std::string& label : texts) {
    for (DiagramCanvas* canvas : {&inPicture, &alone}) {
      canvas->Font.Color = 0x202080;
      canvas->Brush.Color = 0xF0E0D0;
      canvas->Rectangle(0, 0, 90, 16);
    }
    alone.TextOut(3, 1, label);
    {
      DiagramCanvas::Picture picture(inPicture);
      ASSERT_EQ(inPicture.TextWidth(label), QFontMetrics(text.font()).horizontalAdvance(QString::fromStdString(label)))
          << label;
      inPicture.TextOut(3, 1, label);
    }
    ASSERT_EQ(inPicture.Raster(), alone.Raster()) << label;
  }
}

// A label drawn in a picture touches exactly its box's pixels on the raster, as the clipped drawText
// does: boxes cut by every edge of the raster, on a canvas whose colour differs from the box's.
TEST(QtTextRendererTest, LabelsInAPictureStayInsideTheirBoxAtTheRasterEdges) {
  QtTextRenderer text;
  const std::vector<std::string> labels = {"-180", "20000", "Veskora.", "dB", "Ohm", "1k", "-35"};
  const struct { int x, y; } places[] = {{-9, 2}, {0, 0}, {30, -6}, {30, 9}, {52, 3}, {61, -3}, {-2, 10}};
  DiagramCanvas inPicture(64, 16, text), alone(64, 16, text);
  for (const std::string& label : labels) {
    for (const auto& place : places) {
      for (DiagramCanvas* canvas : {&inPicture, &alone}) {
        canvas->Brush.Color = 0x30A050;
        canvas->Pen.Color = 0x30A050;
        canvas->Rectangle(0, 0, 64, 16);
        canvas->Font.Color = 0x102040;
        canvas->Brush.Color = 0xE0F0FF;
      }
      alone.TextOut(place.x, place.y, label);
      {
        DiagramCanvas::Picture picture(inPicture);
        inPicture.TextOut(place.x, place.y, label);
      }
      ASSERT_EQ(inPicture.Raster(), alone.Raster()) << label << " at " << place.x << "," << place.y;
    }
  }
}

TEST(PngOutputTest, ImageKeepsColoursAndSize) {
  QtTextRenderer text;
  DiagramCanvas canvas(7, 5, text);
  canvas.SetPixel(1, 2, 0x0000FF);  // red
  canvas.SetPixel(6, 4, 0x804020);
  const QImage image = CanvasToImage(canvas);
  ASSERT_EQ(image.size(), QSize(7, 5));
  EXPECT_EQ(image.pixel(1, 2), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(6, 4), qRgb(0x20, 0x40, 0x80));
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

// The encoded file decodes to exactly the canvas: a full diagram with antialiased text (palette
// image), and a raster of more colours than a palette holds (RGB image).
TEST(PngEncoderTest, DecodesToTheCanvasPixels) {
  QtTextRenderer text;
  PlotState state;
  state.Switches.ZLabelOn = 1;
  DiagramCanvas diagram(state.Geometry.ImageWidth, state.Geometry.ImageHeight, text);
  Draw_Box(state, diagram);
  DiagramCanvas manyColours(300, 20, text);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 300; ++x) manyColours.SetPixel(x, y, static_cast<TColor>(x * 977 + y * 131071));
  for (const DiagramCanvas* canvas : {&diagram, &manyColours}) {
    const QByteArray png = testing::EncodePng(*canvas);
    ASSERT_FALSE(png.isEmpty());
    const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    const QImage expected = CanvasToImage(*canvas);
    ASSERT_EQ(decoded.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x) ASSERT_EQ(decoded.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace tonplot
