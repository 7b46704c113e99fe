#include <benchmark/benchmark.h>

#include <clocale>

#include <QGuiApplication>

#include "diagram/redraw.h"
#include "redraw_fixture.h"
#include "render/qt_text_renderer.h"

namespace {

// The diagram's text needs a QGuiApplication; one is made on first use and lives to the end.
void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "tonplot_bench";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
}

void RunRedraw(benchmark::State& run, tonplot::TonplotState state) {
  EnsureGuiApplication();
  tonplot::QtTextRenderer text;
  tonplot::DiagramCanvas canvas(state.Geometry.ImageWidth, state.Geometry.ImageHeight, text);
  for (auto _ : run) {
    tonplot::Draw_Box(state, canvas);
    benchmark::DoNotOptimize(canvas.Raster().data());
  }
}

void BM_RedrawFullDiagram(benchmark::State& run) { RunRedraw(run, tonplot::bench::FullDiagramState()); }
BENCHMARK(BM_RedrawFullDiagram)->Unit(benchmark::kMicrosecond);

void BM_RedrawEmptyDiagram(benchmark::State& run) { RunRedraw(run, tonplot::TonplotState{}); }
BENCHMARK(BM_RedrawEmptyDiagram)->Unit(benchmark::kMicrosecond);

}  // namespace
