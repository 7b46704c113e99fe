#include <clocale>
#include <cstdlib>

#include <QGuiApplication>

#include "diagram/redraw.h"
#include "redraw_fixture.h"
#include "render/qt_text_renderer.h"

// Draws the full diagram a given number of times (default 1), for instruction counts with
// valgrind --tool=callgrind --toggle-collect='tonplot::Draw_Box*'.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  const int times = argc > 1 ? std::atoi(argv[1]) : 1;
  tonplot::TonplotState state = tonplot::bench::FullDiagramState();
  tonplot::QtTextRenderer text;
  tonplot::DiagramCanvas canvas(state.Geometry.ImageWidth, state.Geometry.ImageHeight, text);
  for (int i = 0; i < times; ++i) tonplot::Draw_Box(state, canvas);
  return canvas.Raster().empty() ? 1 : 0;
}
