#include <benchmark/benchmark.h>

#include "diagram/redraw.h"
#include "redraw_fixture.h"
#include "qtdraw/qt_text_renderer.h"

namespace {

void RunRedraw(benchmark::State& run, tonplot::TonplotState state) {
  tonplot::bench::EnsureGuiApplication();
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
