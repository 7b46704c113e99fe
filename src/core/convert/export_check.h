#pragma once

#include <string>
#include <string_view>

#include "core/convert/export_layout.h"

namespace tonplot {

enum class CheckVerdict {
  LoadsWhole,      // the reader takes exactly the file's points, in order
  LoadsOtherwise,  // it loads, but not to the points the file holds
  LineError,
  NoPoints,
};

struct CheckReport {
  CheckVerdict verdict = CheckVerdict::LoadsWhole;
  std::string text;  // one line without its line feed, e.g. "loads whole (812 points)"
};

// What the response reader makes of an export's bytes, and why it differs from the file's points
// (the data lines as the converter reads them); the text ends with the converter's warning or
// refusal, if it has one.
CheckReport CheckExportText(std::string_view bytes, const ExportRequest& request = {});

}  // namespace tonplot
