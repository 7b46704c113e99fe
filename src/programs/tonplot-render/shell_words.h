#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonplot {

// The words of one line as a POSIX shell splits them: blanks (space, tab; also a carriage return)
// separate words; an unquoted word starting with # begins a comment to the end of the line; single
// quotes keep every character up to the next one; double quotes keep every character but a
// backslash before $ ` " or \, which stands for that character; outside quotes a backslash keeps
// the next character; quoted parts join the word around them, and '' alone is an empty word.
// Nothing is expanded: $, `, *, ? and ~ stand for themselves. Nothing, with `error` set, for an
// unterminated quote or a backslash that ends the line.
std::optional<std::vector<std::string>> SplitShellWords(std::string_view line, std::string& error);

}  // namespace tonplot
