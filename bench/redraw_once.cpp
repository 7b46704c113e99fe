#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QGuiApplication>

#include "core/diagram/redraw.h"
#include "draw/qt_text_renderer.h"
#include "redraw_baseline.h"
#include "redraw_fixture.h"

// Draws the full diagram a given number of times (default 1), then fills and draws the same
// curve segments as many times with the plain baseline, for instruction counts with
// valgrind --tool=callgrind --toggle-collect='tonplot::Draw_Box*'
// (bench/redraw-ratio counts both and prints their ratio). "--unsmoothed" turns smoothing off.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  int times = 1;
  bool smoothed = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--unsmoothed") == 0) smoothed = false;
    else times = std::atoi(argv[i]);
  }
  tonplot::TonplotState state = tonplot::bench::FullDiagramState();
  if (!smoothed)
    for (tonplot::ResponseSlot& slot : state.Slots) slot.SmoothingIndex = 0;
  tonplot::QtTextRenderer text;
  tonplot::DiagramCanvas canvas(state.Geometry.ImageWidth, state.Geometry.ImageHeight, text);
  // Kept from one redraw for the next, as the main window keeps it.
  tonplot::SmoothedCurves curves;
  for (int i = 0; i < times; ++i) tonplot::Draw_Box(state, canvas, curves);
  // The segments come from the state the redraw left (margins, scale top).
  const std::vector<tonplot::bench::Segment> segments = tonplot::bench::CurveSegments(state);
  std::vector<std::uint32_t> raster(canvas.Raster().size());
  for (int i = 0; i < times; ++i)
    tonplot::bench::BaselineRedraw(raster.data(), canvas.Width(), canvas.Height(), segments);
  return canvas.Raster().empty() || raster.empty() ? 1 : 0;
}
