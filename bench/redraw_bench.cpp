#include <benchmark/benchmark.h>

#include "core/diagram/redraw.h"
#include "draw/qt_text_renderer.h"
#include "redraw_baseline.h"
#include "redraw_fixture.h"

namespace {

void RunRedraw(benchmark::State& run, tonplot::TonplotState state) {
  tonplot::bench::EnsureGuiApplication();
  tonplot::QtTextRenderer text;
  tonplot::DiagramCanvas canvas(state.Geometry.ImageWidth, state.Geometry.ImageHeight, text);
  // Kept from one redraw for the next, as the main window keeps it.
  tonplot::SmoothedCurves smoothed;
  for (auto _ : run) {
    tonplot::Draw_Box(state, canvas, smoothed);
    benchmark::DoNotOptimize(canvas.Raster().data());
  }
}

void BM_RedrawFullDiagram(benchmark::State& run) { RunRedraw(run, tonplot::bench::FullDiagramState()); }
BENCHMARK(BM_RedrawFullDiagram)->Unit(benchmark::kMicrosecond);

void BM_RedrawEmptyDiagram(benchmark::State& run) { RunRedraw(run, tonplot::TonplotState{}); }
BENCHMARK(BM_RedrawEmptyDiagram)->Unit(benchmark::kMicrosecond);

// The full diagram's yardstick: a fill and a plain Bresenham walk of the same curve segments.
void BM_RedrawFullDiagramBaseline(benchmark::State& run) {
  tonplot::bench::EnsureGuiApplication();
  tonplot::TonplotState state = tonplot::bench::FullDiagramState();
  tonplot::QtTextRenderer text;
  tonplot::DiagramCanvas canvas(state.Geometry.ImageWidth, state.Geometry.ImageHeight, text);
  tonplot::Draw_Box(state, canvas);  // the segments follow from the state the redraw leaves
  const std::vector<tonplot::bench::Segment> segments = tonplot::bench::CurveSegments(state);
  std::vector<std::uint32_t> raster(canvas.Raster().size());
  for (auto _ : run) {
    tonplot::bench::BaselineRedraw(raster.data(), canvas.Width(), canvas.Height(), segments);
    benchmark::DoNotOptimize(raster.data());
  }
}
BENCHMARK(BM_RedrawFullDiagramBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
