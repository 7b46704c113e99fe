#pragma once

#include <string>
#include <string_view>

namespace tonplot {

// U+FFFD, which stands visibly for what cannot be written as it is.
inline constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";

// `text` with each byte that begins no valid UTF-8 sequence replaced by U+FFFD, so a caption read
// from a file name of another encoding is written the same way into every text format.
std::string ValidUtf8(std::string_view text);

// The length of the valid UTF-8 sequence at the start of `text` and its code point in `code`, or
// 0 when there is none (a stray byte, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t Utf8SequenceAt(std::string_view text, char32_t& code);

}  // namespace tonplot
