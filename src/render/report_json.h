#pragma once

#include <string>
#include <vector>

#include "response/report_figures.h"
#include "interaction/tonplot_state.h"

namespace tonplot {

// The figures as a JSON document with its keys in a fixed order, ending in a line feed.
std::string ReportJsonText(const TonplotState& state, const std::vector<SlotFigures>& figures);

}  // namespace tonplot
