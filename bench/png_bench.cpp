#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>

#include "core/diagram/redraw.h"
#include "draw/png_encoder.h"
#include "draw/canvas_image.h"
#include "draw/qt_text_renderer.h"
#include "redraw_fixture.h"

namespace {

// A full diagram's picture, drawn once.
const tonplot::DiagramCanvas& FullPicture() {
  tonplot::bench::EnsureGuiApplication();
  static tonplot::QtTextRenderer text;
  static tonplot::DiagramCanvas canvas = [] {
    tonplot::TonplotState state = tonplot::bench::FullDiagramState();
    tonplot::DiagramCanvas c(state.Geometry.ImageWidth, state.Geometry.ImageHeight, text);
    tonplot::Draw_Box(state, c);
    return c;
  }();
  return canvas;
}

void BM_EncodePng(benchmark::State& run) {
  const tonplot::DiagramCanvas& canvas = FullPicture();
  for (auto _ : run) benchmark::DoNotOptimize(tonplot::EncodePng(canvas));
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMicrosecond);

// One encoder for every picture, as a batch keeps it.
void BM_EncodePngKept(benchmark::State& run) {
  const tonplot::DiagramCanvas& canvas = FullPicture();
  tonplot::PngEncoder encoder;
  for (auto _ : run) benchmark::DoNotOptimize(encoder.Encode(canvas).data());
}
BENCHMARK(BM_EncodePngKept)->Unit(benchmark::kMicrosecond);

// The baseline: the RGB image saved by Qt at its default compression.
void BM_EncodePngQtDefault(benchmark::State& run) {
  const tonplot::DiagramCanvas& canvas = FullPicture();
  for (auto _ : run) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tonplot::CanvasToImage(canvas).save(&buffer, "PNG");
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_EncodePngQtDefault)->Unit(benchmark::kMicrosecond);

}  // namespace
