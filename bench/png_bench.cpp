#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>

#include "core/diagram/redraw.h"
#include "draw/canvas_image.h"
#include "draw/png_encoder.h"
#include "draw/qt_text_renderer.h"
#include "redraw_fixture.h"

namespace {

// A full diagram's picture, drawn once.
const tonplot::DiagramCanvas& FullPicture() {
  tonplot::bench::EnsureGuiApplication();
  // Static like the canvas constructed with it, and declared first so that it is destroyed after
  // it.
  static tonplot::QtTextRenderer text;
  static tonplot::DiagramCanvas canvas = [] {
    tonplot::TonplotState state = tonplot::bench::FullDiagramState();
    tonplot::DiagramCanvas c(state.Geometry.ImageWidth, state.Geometry.ImageHeight, text);
    tonplot::Draw_Box(state, c);
    return c;
  }();
  return canvas;
}

// A new encoder for each picture, its buffers allocated again.
void BM_EncodePng(benchmark::State& run) {
  const tonplot::DiagramCanvas& canvas = FullPicture();
  for (auto _ : run) {
    tonplot::PngEncoder encoder;
    benchmark::DoNotOptimize(encoder.Encode(canvas).data());
  }
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMicrosecond);

// One encoder for every picture, as a batch keeps it: our own deflate (the RGB rows of a diagram
// with text and the matcher), as before the compression could be chosen.
void BM_EncodePngKept(benchmark::State& run) {
  const tonplot::DiagramCanvas& canvas = FullPicture();
  tonplot::PngEncoder encoder;
  for (auto _ : run) benchmark::DoNotOptimize(encoder.Encode(canvas, tonplot::PngCompression::Fast).data());
}
BENCHMARK(BM_EncodePngKept)->Unit(benchmark::kMicrosecond);

// Each compression with a kept encoder, and the file's bytes.
void BM_EncodePngCompression(benchmark::State& run) {
  const tonplot::DiagramCanvas& canvas = FullPicture();
  const auto compression = static_cast<tonplot::PngCompression>(run.range(0));
  tonplot::PngEncoder encoder;
  std::size_t bytes = 0;
  for (auto _ : run) bytes = encoder.Encode(canvas, compression).size();
  run.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePngCompression)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The baseline: the RGB image saved by Qt at its default compression.
void BM_EncodePngQtDefault(benchmark::State& run) {
  const tonplot::DiagramCanvas& canvas = FullPicture();
  for (auto _ : run) {
    // A new array for each save, so every iteration pays for growing its output from empty.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tonplot::CanvasToImage(canvas).save(&buffer, "PNG");
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_EncodePngQtDefault)->Unit(benchmark::kMicrosecond);

}  // namespace
