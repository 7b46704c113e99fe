#include "core/convert/convert_file.h"

#include <sys/stat.h>

#include "core/convert/converted_text.h"

namespace tonplot {

namespace {

// A memory source that owns its bytes.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)), view_(text_) {}
  std::size_t Read(char* buffer, std::size_t capacity) override { return view_.Read(buffer, capacity); }

 private:
  std::string text_;
  MemorySource view_;
};

}  // namespace

std::size_t FileSizeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0;
}

std::unique_ptr<ByteSource> OpenConvertedFile(const std::string& path) {
  const std::unique_ptr<ByteSource> file = OpenRegularFile(path);
  ConvertedExport converted;
  if (!file || !ConvertExportStream(*file, converted, {}, FileSizeOf(path))) return nullptr;
  if (!converted.refusal.empty()) converted.text = std::string(kConvertedTitle) + "\n";
  return std::make_unique<TextSource>(std::move(converted.text));
}

}  // namespace tonplot
