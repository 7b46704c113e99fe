#include "ui/widgets/native_file_name.h"

#include <filesystem>
#include <system_error>

namespace tonplot {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of `s` with its code point in `code`,
// or 0 when it is none (overlong forms, surrogates and values above U+10FFFF are not well formed).
std::size_t DecodeSequence(std::string_view s, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  code = lead;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
  code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  return length;
}

bool IsEscape(const QString& name, qsizetype i) {
  const char16_t unit = name[i].unicode();
  return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF && (i == 0 || !name[i - 1].isHighSurrogate());
}

}  // namespace

QString FileNameToQt(std::string_view bytes) {
  // Decoded here rather than by QString::fromUtf8, which drops a byte-order mark at the start.
  QString name;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t code = 0;
    const std::size_t length = DecodeSequence(bytes.substr(i), code);
    if (length == 0) {
      name += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i++])));
      continue;
    }
    i += length;
    if (QChar::requiresSurrogates(code)) {
      name += QChar(QChar::highSurrogate(code));
      name += QChar(QChar::lowSurrogate(code));
    } else {
      name += QChar(static_cast<char16_t>(code));
    }
  }
  return name;
}

std::string NativeFileName(const QString& name) {
  std::string bytes;
  qsizetype run = 0;
  const auto flush = [&](qsizetype end) { bytes += name.mid(run, end - run).toUtf8().toStdString(); };
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (!IsEscape(name, i)) continue;
    flush(i);
    bytes.push_back(static_cast<char>(name[i].unicode() - kEscapeBase));
    run = i + 1;
  }
  flush(name.size());
  return bytes;
}

std::string WorkingDirectory() {
  std::error_code error;
  return std::filesystem::current_path(error).native();
}

}  // namespace tonplot
