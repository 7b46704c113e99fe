#include "core/diagram/diagram_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "support/fake_text_renderer.h"

namespace tonplot {
namespace {

constexpr TColor kPen = 0x0000FF;
constexpr TColor kBrush = 0x00FF00;
constexpr TColor kBlank = 0xFFFFFF;

class CanvasTest : public ::testing::Test {
 protected:
  testing::FakeTextRenderer text;
  DiagramCanvas canvas{20, 20, text};
  void SetUp() override { canvas.Pen.Color = kPen; }
};

TEST_F(CanvasTest, LineToExcludesTheEndPixelAndMovesThePen) {
  canvas.MoveTo(2, 5);
  canvas.LineTo(6, 5);
  for (int x = 2; x <= 5; ++x) EXPECT_EQ(canvas.Pixel(x, 5), kPen) << x;
  EXPECT_EQ(canvas.Pixel(6, 5), kBlank);
  EXPECT_EQ(canvas.Pixel(1, 5), kBlank);
  EXPECT_EQ(canvas.PenX(), 6);
  EXPECT_EQ(canvas.PenY(), 5);
}

TEST_F(CanvasTest, SteepLineHasOnePixelPerRow) {
  canvas.MoveTo(0, 0);
  canvas.LineTo(3, 9);
  for (int y = 0; y < 9; ++y) {
    int inRow = 0;
    for (int x = 0; x < 20; ++x) inRow += canvas.Pixel(x, y) == kPen;
    EXPECT_EQ(inRow, 1) << "row " << y;
  }
  EXPECT_EQ(canvas.Pixel(3, 9), kBlank);
  EXPECT_EQ(canvas.Pixel(0, 0), kPen);
}

// Pixel i of a line lies i steps along its major axis and i * minor / major along the other,
// rounded to the nearest pixel with a half rounded away from the start.
TEST_F(CanvasTest, SlopedLinesSetExactlyTheirRoundedPixels) {
  struct Pt {
    int x, y;
  };
  struct Case {
    Pt from, to;
    std::vector<Pt> pixels;
  };
  const Case cases[] = {
      {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {{10, 10}, {5, 8}, {{10, 10}, {9, 10}, {8, 9}, {7, 9}, {6, 8}}},
      {{0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {{0, 5}, {4, 4}, {{0, 5}, {1, 5}, {2, 4}, {3, 4}}},
  };
  for (const Case& c : cases) {
    testing::FakeTextRenderer caseText;
    DiagramCanvas raster(20, 20, caseText);
    raster.Pen.Color = kPen;
    raster.MoveTo(c.from.x, c.from.y);
    raster.LineTo(c.to.x, c.to.y);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        bool expected = false;
        for (const Pt& p : c.pixels) expected = expected || (p.x == x && p.y == y);
        EXPECT_EQ(raster.Pixel(x, y) == kPen, expected)
            << c.from.x << "," << c.from.y << " - " << c.to.x << "," << c.to.y << " at " << x << "," << y;
      }
  }
}

TEST_F(CanvasTest, ZeroLengthLineDrawsNothing) {
  canvas.MoveTo(4, 4);
  canvas.LineTo(4, 4);
  EXPECT_EQ(canvas.Pixel(4, 4), kBlank);
}

// A segment that leaves the raster draws exactly the pixels the same segment draws on a larger raster.
TEST_F(CanvasTest, ClippedLineMatchesTheUnclippedOne) {
  struct Case {
    int x0, y0, x1, y1;
  } cases[] = {{-50, -30, 70, 40}, {25, -7, -3, 26}, {10, -40, 12, 60}, {-9, 19, 30, 2}};
  constexpr int kOffset = 100;
  for (const Case& c : cases) {
    testing::FakeTextRenderer bigText;
    DiagramCanvas big(300, 300, bigText);
    big.Pen.Color = kPen;
    big.MoveTo(c.x0 + kOffset, c.y0 + kOffset);
    big.LineTo(c.x1 + kOffset, c.y1 + kOffset);
    DiagramCanvas small(20, 20, text);
    small.Pen.Color = kPen;
    small.MoveTo(c.x0, c.y0);
    small.LineTo(c.x1, c.y1);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(small.Pixel(x, y), big.Pixel(x + kOffset, y + kOffset))
            << "segment " << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1 << " at " << x << "," << y;
  }
}

// Lines between extreme coordinates are clipped before they are walked, so they finish at once.
TEST_F(CanvasTest, ExtremeCoordinatesAreClipped) {
  canvas.MoveTo(INT_MIN, 10);
  canvas.LineTo(INT_MAX, 10);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(canvas.Pixel(x, 10), kPen) << x;
  canvas.MoveTo(7, INT_MAX);
  canvas.LineTo(7, INT_MIN);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(canvas.Pixel(7, y), kPen) << y;
  canvas.MoveTo(INT_MIN, INT_MIN);
  canvas.LineTo(INT_MAX, INT_MAX);
  EXPECT_EQ(canvas.Pixel(0, 0), kPen);
  EXPECT_EQ(canvas.Pixel(19, 19), kPen);
  EXPECT_EQ(canvas.Pixel(0, 19), kBlank);
}

// The pixels of a segment as the rounding formula defines them: pixel i lies i steps along the
// major axis and floor((2 i minor + major) / (2 major)) along the minor. That is the quotient of
// i minor / major, plus one when twice the remainder reaches major; coordinates within int keep
// both lengths below 2^32, so i minor is exact in 64 unsigned bits.
void ReferenceLine(std::vector<TColor>& raster, int width, int height, long long x0, long long y0, long long x1,
                   long long y1, long long dotPhase, bool dotted) {
  const long long dx = x1 - x0, dy = y1 - y0;
  const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const long long steps = std::max(adx, ady);
  const bool xMajor = adx >= ady;
  const long long majorLen = xMajor ? adx : ady, minorLen = xMajor ? ady : adx;
  const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const int minorStep = (xMajor ? dy : dx) >= 0 ? 1 : -1;
  // Only the steps whose major coordinate can lie on the raster are visited.
  const long long major0 = xMajor ? x0 : y0, majorSize = xMajor ? width : height;
  const long long lo = std::max(0LL, majorStep > 0 ? -major0 : major0 - (majorSize - 1));
  const long long hi = std::min(steps - 1, majorStep > 0 ? majorSize - 1 - major0 : major0);
  for (long long i = lo; i <= hi; ++i) {
    if (dotted && ((dotPhase + i) & 1) != 0) continue;
    const unsigned long long product = static_cast<unsigned long long>(i) * static_cast<unsigned long long>(minorLen);
    const auto majorU = static_cast<unsigned long long>(majorLen);
    const auto offset = static_cast<long long>(product / majorU + (2 * (product % majorU) >= majorU ? 1 : 0));
    const long long major = (xMajor ? x0 : y0) + majorStep * i;
    const long long minor = (xMajor ? y0 : x0) + minorStep * offset;
    const long long x = xMajor ? major : minor, y = xMajor ? minor : major;
    if (x >= 0 && y >= 0 && x < width && y < height) raster[static_cast<std::size_t>(y * width + x)] = kPen;
  }
}

// Many random polylines, short and far off the raster, solid and dotted, against the formula.
TEST_F(CanvasTest, LineWalkMatchesTheRoundingFormula) {
  constexpr int kWidth = 37, kHeight = 23;
  unsigned long long seed = 88172645463325252ull;
  auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  auto coordinate = [&next](int size) -> long long {
    switch (next() % 4) {
      case 0:
        return static_cast<int>(next());  // anywhere in int
      case 1:
        return static_cast<long long>(next() % 2000) - 1000;
      default:
        return static_cast<long long>(next() % static_cast<unsigned long long>(size + 10)) - 5;
    }
  };
  for (int round = 0; round < 3000; ++round) {
    const bool dotted = round % 2 == 1;
    DiagramCanvas drawn(kWidth, kHeight, text);
    drawn.Pen.Color = kPen;
    drawn.Pen.Style = dotted ? PenStyle::Dot : PenStyle::Solid;
    std::vector<TColor> expected(static_cast<std::size_t>(kWidth) * kHeight, kBlank);
    long long x = coordinate(kWidth), y = coordinate(kHeight), phase = 0;
    drawn.MoveTo(static_cast<int>(x), static_cast<int>(y));
    for (int segment = 0; segment < 6; ++segment) {
      const long long nx = coordinate(kWidth), ny = coordinate(kHeight);
      ReferenceLine(expected, kWidth, kHeight, x, y, nx, ny, phase, dotted);
      drawn.LineTo(static_cast<int>(nx), static_cast<int>(ny));
      phase += std::max(nx > x ? nx - x : x - nx, ny > y ? ny - y : y - ny);
      x = nx;
      y = ny;
    }
    ASSERT_EQ(drawn.Raster(), expected) << "round " << round;
  }
}

TEST_F(CanvasTest, DottedPenAlternatesAcrossTheJointsOfAPolyline) {
  canvas.Pen.Style = PenStyle::Dot;
  canvas.MoveTo(0, 0);
  canvas.LineTo(5, 0);
  canvas.LineTo(5, 4);
  const TColor expectRow[] = {kPen, kBlank, kPen, kBlank, kPen};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(canvas.Pixel(x, 0), expectRow[x]) << x;
  // The corner is the sixth pixel of the path, so the dots go on at (5, 1) and (5, 3).
  const TColor expectColumn[] = {kBlank, kPen, kBlank, kPen};
  for (int y = 0; y < 4; ++y) EXPECT_EQ(canvas.Pixel(5, y), expectColumn[y]) << y;
}

TEST_F(CanvasTest, RectangleFillsWithTheBrushAndOutlinesWithThePen) {
  canvas.Brush.Color = kBrush;
  canvas.Rectangle(1, 1, 5, 4);
  EXPECT_EQ(canvas.Pixel(1, 1), kPen);
  EXPECT_EQ(canvas.Pixel(4, 1), kPen);
  EXPECT_EQ(canvas.Pixel(1, 3), kPen);
  EXPECT_EQ(canvas.Pixel(4, 3), kPen);
  EXPECT_EQ(canvas.Pixel(2, 2), kBrush);
  EXPECT_EQ(canvas.Pixel(3, 2), kBrush);
  EXPECT_EQ(canvas.Pixel(5, 2), kBlank);
  EXPECT_EQ(canvas.Pixel(2, 4), kBlank);
}

TEST_F(CanvasTest, RectangleLargerThanTheRasterFillsIt) {
  canvas.Brush.Color = kBrush;
  canvas.Rectangle(-5, -5, 100, 100);
  EXPECT_EQ(canvas.Pixel(0, 0), kBrush);
  EXPECT_EQ(canvas.Pixel(19, 19), kBrush);
  canvas.Brush.Color = kBlank;
  canvas.Rectangle(30, 30, 40, 40);
  canvas.Rectangle(-40, 25, -30, 50);
  EXPECT_EQ(canvas.Pixel(19, 19), kBrush);
}

TEST_F(CanvasTest, WritesOutsideTheRasterAreIgnored) {
  canvas.SetPixel(-1, 0, kPen);
  canvas.SetPixel(20, 0, kPen);
  canvas.SetPixel(0, 20, kPen);
  canvas.SetPixel(INT_MIN, INT_MAX, kPen);
  for (TColor c : canvas.Raster()) EXPECT_EQ(c, kBlank);
  EXPECT_EQ(canvas.Pixel(-1, 0), 0u);
}

// A run of pictures draws each on the memory of the last; each must start as a new canvas does.
TEST_F(CanvasTest, CanvasOnAnEarlierRasterStartsWhite) {
  canvas.Brush.Color = kBrush;
  canvas.Rectangle(0, 0, 20, 20);
  std::vector<TColor> storage = canvas.TakeRaster();
  EXPECT_EQ(canvas.Width(), 0);
  EXPECT_TRUE(canvas.Raster().empty());
  for (const auto& [w, h] : {std::pair{20, 20}, std::pair{5, 3}, std::pair{30, 40}}) {
    DiagramCanvas next(w, h, text, std::move(storage));
    EXPECT_EQ(next.Width(), w);
    EXPECT_EQ(next.Height(), h);
    ASSERT_EQ(next.Raster(), std::vector<TColor>(static_cast<std::size_t>(w * h), clWhite));
    next.SetPixel(0, 0, kPen);
    storage = next.TakeRaster();
  }
}

TEST_F(CanvasTest, TextOutUsesFontAndBrushAndAdvancesThePen) {
  canvas.Font.Color = 0x123456;
  canvas.Brush.Color = kBrush;
  canvas.TextOut(2, 3, "ab");
  ASSERT_EQ(text.drawn.size(), 1u);
  EXPECT_EQ(text.drawn[0].color, 0x123456u);
  EXPECT_EQ(text.drawn[0].background, kBrush);
  EXPECT_EQ(canvas.PenX(), 2 + 2 * testing::FakeTextRenderer::kCharWidth);
  EXPECT_EQ(canvas.PenY(), 3);
  EXPECT_EQ(canvas.Pixel(2, 3), 0x123456u);
  EXPECT_EQ(canvas.Pixel(3, 3), kBrush);
}

}  // namespace
}  // namespace tonplot
