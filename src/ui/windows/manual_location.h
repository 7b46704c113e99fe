#pragma once

#include <QString>

namespace tonplot {

// The manual the help command opens: "manual.html" in the start-up working directory wins, then
// the copy installed with the program (share/doc/tonplot beside its bin folder); empty when
// neither is a file.
QString ManualPath(const QString& startDirectory, const QString& programDirectory);

}  // namespace tonplot
