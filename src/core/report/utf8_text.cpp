/*
 * Decodes UTF-8 one sequence at a time and uses that to repair text. The repair loop copies each
 * sequence the decoder accepts and substitutes a replacement for a byte it rejects. The decoder
 * reads the first byte unchecked, so its text must not be empty.
 */
#include "core/report/utf8_text.h"

namespace tonplot {

std::size_t Utf8SequenceAt(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || text.size() < length) return 0;
  // Strips the length marker from the lead byte: for three bytes the mask is 0x0F, so 0xE2 leaves
  // 2.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    value = value << 6 | (byte(i) & 0x3F);
  }
  constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kShortest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code = value;
  return length;
}

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = Utf8SequenceAt(text, code);
    if (length == 0) {
      valid += kUtf8Replacement;
      // Only one byte is dropped, so a valid character right after a broken sequence survives.
      text.remove_prefix(1);
      continue;
    }
    valid += text.substr(0, length);
    text.remove_prefix(length);
  }
  return valid;
}

}  // namespace tonplot
