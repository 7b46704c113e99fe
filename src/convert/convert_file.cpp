/*
 * Opens a measurement export as if it were already converted: the whole file is read, converted in
 * memory and served as a byte source.
 */
#include "convert/convert_file.h"

#include "convert/converted_text.h"
#include "convert/export_reader.h"

namespace tonplot {

namespace {

// A memory source that owns its bytes.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)), view_(text_) {}
  std::size_t Read(char* buffer, std::size_t capacity) override { return view_.Read(buffer, capacity); }

 private:
  // Must stay declared before view_, which is built over these bytes.
  std::string text_;
  MemorySource view_;
};

}  // namespace

// Null means only a failed open or read.
std::unique_ptr<ByteSource> OpenConvertedFile(const std::string& path) {
  const std::unique_ptr<ByteSource> file = OpenRegularFile(path);
  std::string bytes;
  if (!file || !ReadAllBytes(*file, bytes)) return nullptr;
  PrepareExportText(bytes);
  return std::make_unique<TextSource>(ConvertedText(ReadExportPoints(bytes).points));
}

}  // namespace tonplot
