// The least a batch of pictures of one FRD and one ZMA file can cost with the program's own parts:
// each picture reads and parses both files, redraws them into one kept canvas and writes its
// pixels as 24-bit RGB rows with libpng at the encoder's zlib level, no row filters. With
// --replace each file is written beside its name, synced and renamed over it, as a save does.
// bench/render_batch_bench times it against tonplot-render --batch.
// Usage: tonplot_png_limit [--replace] COUNT OUT-DIR FRD ZMA

#include <clocale>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <QGuiApplication>

#include "core/diagram/redraw.h"
#include "core/interaction/slot_actions.h"
#include "draw/qt_text_renderer.h"

namespace {

constexpr int kZlibLevel = 1;

// Fills the kept RGB rows from the canvas.
void ToRgb(const tonplot::DiagramCanvas& canvas, std::vector<png_byte>& rgb) {
  const std::vector<tonplot::TColor>& raster = canvas.Raster();
  rgb.resize(raster.size() * 3);
  for (std::size_t i = 0; i < raster.size(); ++i) {
    rgb[3 * i] = static_cast<png_byte>(raster[i] & 0xFF);
    rgb[3 * i + 1] = static_cast<png_byte>((raster[i] >> 8) & 0xFF);
    rgb[3 * i + 2] = static_cast<png_byte>((raster[i] >> 16) & 0xFF);
  }
}

// libpng reports errors by longjmp, so nothing here has a destructor.
bool WriteRows(std::FILE* file, int width, int height, const std::vector<png_byte>& rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, kZlibLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WritePicture(const std::string& path, bool replace, int width, int height, const std::vector<png_byte>& rgb) {
  const std::string written = replace ? path + ".tmp" : path;
  std::FILE* file = std::fopen(written.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = WriteRows(file, width, height, rgb);
  ok = std::fflush(file) == 0 && ok;
  if (replace) ok = ok && fsync(fileno(file)) == 0;
  ok = std::fclose(file) == 0 && ok;
  if (!replace || !ok) return ok;
  if (std::rename(written.c_str(), path.c_str()) != 0) return false;
  const std::string folder = path.substr(0, path.rfind('/') == std::string::npos ? 0 : path.rfind('/'));
  const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool replace = argc > 1 && std::strcmp(argv[1], "--replace") == 0;
  const int first = replace ? 2 : 1;
  if (argc - first != 4) {
    std::fputs("usage: tonplot_png_limit [--replace] COUNT OUT-DIR FRD ZMA\n", stderr);
    return 2;
  }
  const int count = std::atoi(argv[first]);
  const std::string folder = argv[first + 1], frd = argv[first + 2], zma = argv[first + 3];
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  std::setlocale(LC_NUMERIC, "C");

  tonplot::QtTextRenderer text;
  const tonplot::DiagramGeometry geometry;
  tonplot::DiagramCanvas canvas(geometry.ImageWidth, geometry.ImageHeight, text);
  std::vector<png_byte> rgb;
  for (int i = 1; i <= count; ++i) {
    tonplot::TonplotState state;
    // Slot 0 is f1 and slot 4 is z1.
    if (!tonplot::LoadSlot(state, 0, frd).ok || !tonplot::LoadSlot(state, 4, zma).ok) {
      std::fputs("cannot load the measurement files\n", stderr);
      return 1;
    }
    tonplot::Draw_Box(state, canvas);
    ToRgb(canvas, rgb);
    if (!WritePicture(folder + "/limit-" + std::to_string(i) + ".png", replace, canvas.Width(), canvas.Height(), rgb)) {
      std::fputs("cannot write a picture\n", stderr);
      return 1;
    }
  }
  return 0;
}
