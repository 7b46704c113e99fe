#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace tonplot {

// File names between Qt and the file system, byte for byte. Qt holds a name as text decoded from
// UTF-8 and turns a byte that is not UTF-8 into U+FFFD, losing it; here each such byte travels as
// a lone surrogate U+DC80..U+DCFF, which NativeFileName turns back into that byte. A UTF-8 name
// converts exactly as QFile::decodeName and QFile::encodeName convert it.
QString FileNameToQt(std::string_view bytes);

// The bytes of a name from Qt (a dialog's answer, a command-line argument, a dropped file).
std::string NativeFileName(const QString& name);

// The working directory's path, byte for byte; empty when it cannot be found.
std::string WorkingDirectory();

}  // namespace tonplot
