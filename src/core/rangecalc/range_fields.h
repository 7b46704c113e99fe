#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/response/response_slot.h"
#include "core/response/view_range.h"

namespace tonplot {

// The decade step of a frequency field: upward step, value snapped to it, downward step.
struct ArrowSteps {
  double up = 0.0;
  double snapped = 0.0;
  double down = 0.0;
};
ArrowSteps ArrowStep(double v);

// The main window's range fields Edit1 ... Edit4.
enum class RangeField { FreqMin, FreqMax, DbRange, ZMax };

// The outcome of leaving a field (or Enter): on acceptance the value is applied and `text` is
// what the field shows now; otherwise `message` is the message box text and the field keeps
// its text.
struct FieldResult {
  bool accepted = false;
  std::string text;
  std::string message;
};

// Checks and applies a range field's text (the caller redraws on acceptance).
FieldResult ApplyRangeField(ViewRange& view, RangeField field, std::string_view text);

// What a range field shows for the value in force. Leaving a field that still shows it changes
// nothing, so a fraction accepted earlier is not replaced by the field's rounded text.
std::string RangeFieldText(const ViewRange& view, RangeField field);

// The longest text the arrow keys print into the Range and Z max fields.
constexpr std::size_t kSmallFieldStepTextMax = 11;

// Up (true) or Down (false) in a range field: the new text, or nothing when the text stays.
std::optional<std::string> StepRangeField(const ViewRange& view, RangeField field, std::string_view text, bool up);

// The response settings window's fields; the frequency fields test against the other field's text.
FieldResult ApplySlotFmin(ResponseSlot& slot, std::string_view fminText, std::string_view fmaxText);
FieldResult ApplySlotFmax(ResponseSlot& slot, std::string_view fmaxText, std::string_view fminText);
FieldResult ApplySlotOffset(ResponseSlot& slot, std::string_view text);
// What the settings window's fields show for a slot's values in force.
std::string SlotFminText(const ResponseSlot& slot);
std::string SlotFmaxText(const ResponseSlot& slot);
std::string SlotOffsetText(const ResponseSlot& slot);
std::optional<std::string> StepSlotFmin(std::string_view fminText, std::string_view fmaxText, bool up);
std::optional<std::string> StepSlotFmax(std::string_view fmaxText, std::string_view fminText, bool up);
std::optional<std::string> StepSlotOffset(std::string_view text, bool up);

}  // namespace tonplot
