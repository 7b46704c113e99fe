#pragma once

#include <string>
#include <vector>

#include "core/interaction/tonplot_state.h"
#include "core/report/report_figures.h"

namespace tonplot {

// The figures as a JSON document with its keys in a fixed order, ending in a line feed.
std::string ReportJsonText(const TonplotState& state, const std::vector<SlotFigures>& figures);

}  // namespace tonplot
