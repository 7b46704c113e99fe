/*
 * Checks, stores and steps the numbers typed into the fields for the diagram's ranges and for a
 * single slot. The Apply functions parse a text and store its value only when it passes the
 * limits; the Step functions just propose the next text and leave the model untouched. Frequencies
 * are stored as the whole-hertz number the field shows, while the other quantities keep the value
 * as typed.
 */
#include "core/rangecalc/range_fields.h"

#include <cmath>

#include "core/response/frequency_grid.h"
#include "core/response/number_text.h"

namespace tonplot {

namespace {

constexpr const char* kMsgFreqMin = "Out of Range: 5Hz - Fmax";
constexpr const char* kMsgFreqMax = "Out of Range: Fmin - 50kHz";
constexpr const char* kMsgDbRange = "Out of Range: 1dB - 100dB";
constexpr const char* kMsgZMax = "Out of Range: 1Ohm - 300Ohm";
constexpr const char* kMsgOffset = "Out of Range: -100dB - 100dB";

std::string WholeText(double v) { return FormatNumber("%-.0f", v); }
std::string TenthText(double v) { return FormatNumber("%-.1f", v); }

FieldResult Accepted(std::string text) { return FieldResult{true, std::move(text), std::string()}; }
// The typed text goes back unchanged, so the caller still has it next to the message.
FieldResult Rejected(std::string_view text, const char* message) {
  return FieldResult{false, std::string(text), message};
}

// Every bound test is written so that a NaN fails it; an infinite step result fails as well, so
// a field never shows "inf".
bool AtLeast(double w, double low) { return std::isfinite(w) && w >= low; }
bool AtMost(double w, double high) { return std::isfinite(w) && w <= high; }
bool Above(double w, double low) { return std::isfinite(w) && w > low; }
bool Below(double w, double high) { return std::isfinite(w) && w < high; }

// An empty optional means that no step is possible; `print` runs only for a value that passed.
std::optional<std::string> StepIf(bool passes, double w, std::string (*print)(double)) {
  if (!passes) return std::nullopt;
  return print(w);
}

// A frequency field's step text is kept within the 19 characters the field is made for; a value
// typed in exponent notation could otherwise step to a hundred digits.
constexpr std::size_t kFreqStepTextMax = 19;
std::optional<std::string> StepWithin(std::size_t maxLength, bool passes, double w) {
  std::optional<std::string> text = StepIf(passes, w, WholeText);
  // For example, 1e30 stepped down still lies above the lower limit but would print 31 digits, so
  // no step is offered.
  if (text && text->size() > maxLength) return std::nullopt;
  return text;
}
std::optional<std::string> FreqStepIf(bool passes, double w) { return StepWithin(kFreqStepTextMax, passes, w); }

// An accepted frequency is stored as its whole-hertz text, so the limit test applies to the
// rounded value too, which keeps a lower limit strictly below an upper one.
bool FreqMinAccepted(double v, double upper) {
  // With an upper limit of 100, 99.7 passes the first comparison but rounds to 100 and is refused.
  return AtLeast(v, GridFreqMin) && Below(v, upper) && Below(RoundTrip("%-.0f", v), upper);
}
bool FreqMaxAccepted(double v, double lower) {
  return Above(v, lower) && AtMost(v, GridFreqMax) && Above(RoundTrip("%-.0f", v), lower);
}

// A frequency is stored as the whole-hertz text the field then shows.
FieldResult StoreWholeHertz(bool accepted, double v, double& target, std::string_view text, const char* message) {
  if (!accepted) return Rejected(text, message);
  std::string shown = WholeText(v);
  // Read back from the text and not taken from v, so field and model agree: 123.4 shows and stores
  // 123.
  target = ReadNumber(shown);
  return Accepted(std::move(shown));
}

}  // namespace

// Chooses the up step from the value's size, snaps the value down to a multiple of it, then
// chooses the down step from the snapped value. For 150 the up step is 100, the snapped value 100
// and the down step 10, so the arrows lead to 200 and 90.
ArrowSteps ArrowStep(double v) {
  ArrowSteps s;
  // Truncated as a double, so that a value far beyond any integer type is still classified.
  const double n = std::trunc(v);
  if (n < 10.0) {
    s.up = 1.0;
  } else if (n < 100.0) {
    s.up = 10.0;
  } else if (n < 1000.0) {
    s.up = 100.0;
  } else if (n < 10000.0) {
    s.up = 1000.0;
  } else if (n < 100000.0) {
    s.up = 10000.0;
  } else {
    // Reached from 100000 upwards, and by NaN, which fails every comparison above; neither has an
    // up step.
    s.up = 0.0;
  }
  // fmod with a divisor of 0 gives NaN, so without an up step the value is left unsnapped.
  s.snapped = s.up == 0.0 ? v : v - std::fmod(v, s.up);
  const double snappedWhole = std::trunc(s.snapped);
  // The bounds are inclusive here, unlike above, so an exact power of ten steps down by the
  // smaller unit: 1000 goes to 900, where a step of 1000 would land on 0.
  if (snappedWhole <= 1.0) {
    s.down = 0.0;
  } else if (snappedWhole <= 10.0) {
    s.down = 1.0;
  } else if (snappedWhole <= 100.0) {
    s.down = 10.0;
  } else if (snappedWhole <= 1000.0) {
    s.down = 100.0;
  } else if (snappedWhole <= 10000.0) {
    s.down = 1000.0;
  } else {
    s.down = 10000.0;
  }
  return s;
}

FieldResult ApplyRangeField(ViewRange& view, RangeField field, std::string_view text) {
  const double v = ReadNumber(text);
  switch (field) {
    case RangeField::FreqMin:
      // Each frequency limit is tested against the other one in the view, which keeps the minimum
      // strictly below the maximum.
      return StoreWholeHertz(FreqMinAccepted(v, view.ViewFreqMax), v, view.ViewFreqMin, text, kMsgFreqMin);
    case RangeField::FreqMax:
      return StoreWholeHertz(FreqMaxAccepted(v, view.ViewFreqMin), v, view.ViewFreqMax, text, kMsgFreqMax);
    case RangeField::DbRange:
      if (!(AtLeast(v, DbRangeLow) && AtMost(v, DbRangeHigh))) return Rejected(text, kMsgDbRange);
      // Stored with its fraction although the field shows it rounded: 45.6 is kept and 46 is
      // shown.
      view.DbRange = v;
      return Accepted(WholeText(v));
    case RangeField::ZMax:
      if (!(AtLeast(v, ZMaxLow) && AtMost(v, ZMaxHigh))) return Rejected(text, kMsgZMax);
      view.ZMax = v;
      return Accepted(WholeText(v));
  }
  return Rejected(text, "");
}

std::string RangeFieldText(const ViewRange& view, RangeField field) {
  switch (field) {
    case RangeField::FreqMin:
      return WholeText(view.ViewFreqMin);
    case RangeField::FreqMax:
      return WholeText(view.ViewFreqMax);
    case RangeField::DbRange:
      return WholeText(view.DbRange);
    case RangeField::ZMax:
      return WholeText(view.ZMax);
  }
  return std::string();
}

// Starts from the text in the field, applied or not, and tests only the limit that lies in the
// direction of the step. A value beyond the opposite limit can thus still be stepped back towards
// the range.
std::optional<std::string> StepRangeField(const ViewRange& view, RangeField field, std::string_view text, bool up) {
  const double v = ReadNumber(text);
  switch (field) {
    case RangeField::FreqMin: {
      const ArrowSteps s = ArrowStep(v);
      const double w = up ? s.snapped + s.up : s.snapped - s.down;
      // Stepping up must stay strictly below the view's maximum, whereas stepping down may land
      // exactly on the grid's lowest frequency.
      return FreqStepIf(up ? Below(w, view.ViewFreqMax) : AtLeast(w, GridFreqMin), w);
    }
    case RangeField::FreqMax: {
      const ArrowSteps s = ArrowStep(v);
      // Edit2 alone steps from the value as typed, not the snapped one, as the program always has:
      // 150 goes to 250 and 140 here where Edit1 gives 200 and 90.
      const double w = up ? v + s.up : v - s.down;
      return FreqStepIf(up ? AtMost(w, GridFreqMax) : Above(w, view.ViewFreqMin), w);
    }
    case RangeField::DbRange: {
      // The fraction takes part in the step and is rounded only in the text: 45.6 goes up to 46.6,
      // shown as 47.
      const double w = up ? v + 1.0 : v - 1.0;
      return StepWithin(kSmallFieldStepTextMax, up ? AtMost(w, DbRangeHigh) : AtLeast(w, DbRangeLow), w);
    }
    case RangeField::ZMax: {
      const double w = up ? v + 1.0 : v - 1.0;
      return StepWithin(kSmallFieldStepTextMax, up ? AtMost(w, ZMaxHigh) : AtLeast(w, ZMaxLow), w);
    }
  }
  return std::nullopt;
}

// The upper bound comes from the other field's text and not from slot.Fmax, so a number typed
// there counts before it has been applied.
FieldResult ApplySlotFmin(ResponseSlot& slot, std::string_view fminText, std::string_view fmaxText) {
  const double v = ReadNumber(fminText);
  const double m = ReadNumber(fmaxText);
  return StoreWholeHertz(AtLeast(v, GridFreqMin) && Below(v, m), v, slot.Fmin, fminText, kMsgFreqMin);
}

FieldResult ApplySlotFmax(ResponseSlot& slot, std::string_view fmaxText, std::string_view fminText) {
  const double v = ReadNumber(fmaxText);
  const double n = ReadNumber(fminText);
  return StoreWholeHertz(Above(v, n) && AtMost(v, GridFreqMax), v, slot.Fmax, fmaxText, kMsgFreqMax);
}

FieldResult ApplySlotOffset(ResponseSlot& slot, std::string_view text) {
  const double v = ReadNumber(text);
  if (!(AtLeast(v, OffsetLow) && AtMost(v, OffsetHigh))) return Rejected(text, kMsgOffset);
  // Kept in full although the field shows one decimal: 2.34 is stored and 2.3 is shown.
  slot.OffsetDb = v;
  return Accepted(TenthText(v));
}

std::string SlotFminText(const ResponseSlot& slot) { return WholeText(slot.Fmin); }
std::string SlotFmaxText(const ResponseSlot& slot) { return WholeText(slot.Fmax); }
std::string SlotOffsetText(const ResponseSlot& slot) { return TenthText(slot.OffsetDb); }

std::optional<std::string> StepSlotFmin(std::string_view fminText, std::string_view fmaxText, bool up) {
  const ArrowSteps s = ArrowStep(ReadNumber(fminText));
  const double w = up ? s.snapped + s.up : s.snapped - s.down;
  return FreqStepIf(up ? Below(w, ReadNumber(fmaxText)) : AtLeast(w, GridFreqMin), w);
}

std::optional<std::string> StepSlotFmax(std::string_view fmaxText, std::string_view fminText, bool up) {
  const ArrowSteps s = ArrowStep(ReadNumber(fmaxText));
  // Snapped first, unlike the view's upper frequency: 150 goes to 200 or 90 when the other limit
  // allows it.
  const double w = up ? s.snapped + s.up : s.snapped - s.down;
  return FreqStepIf(up ? AtMost(w, GridFreqMax) : Above(w, ReadNumber(fminText)), w);
}

std::optional<std::string> StepSlotOffset(std::string_view text, bool up) {
  const double v = ReadNumber(text);
  // Half-decibel steps from the value as typed, without snapping: 2.3 goes to 2.8 or 1.8.
  const double w = up ? v + 0.5 : v - 0.5;
  return StepIf(up ? AtMost(w, OffsetHigh) : AtLeast(w, OffsetLow), w, TenthText);
}

}  // namespace tonplot
