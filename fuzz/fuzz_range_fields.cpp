// A random sequence of typed texts, arrow keys and Enter in the main window's range fields and
// the settings window's fields: every value stays finite and within its limits, Fmin stays below
// Fmax, a rejected text changes nothing and an accepted one shows the value now in force.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/interaction/tonplot_state.h"
#include "core/rangecalc/range_fields.h"
#include "core/response/frequency_grid.h"
#include "core/response/number_text.h"
#include "fuzz_support.h"

namespace {

using namespace tonplot;

bool Within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

void CheckState(const TonplotState& s) {
  FUZZ_REQUIRE(Within(s.ViewFreqMin, GridFreqMin, GridFreqMax));
  FUZZ_REQUIRE(Within(s.ViewFreqMax, GridFreqMin, GridFreqMax));
  FUZZ_REQUIRE(s.ViewFreqMin < s.ViewFreqMax);
  FUZZ_REQUIRE(Within(s.DbRange, DbRangeLow, DbRangeHigh));
  FUZZ_REQUIRE(Within(s.ZMax, ZMaxLow, ZMaxHigh));
}

// The slot's limits are tested against the other field's text, which may hold any rejected
// number, so only their own bound is certain.
void CheckSlot(const ResponseSlot& slot) {
  FUZZ_REQUIRE(std::isfinite(slot.Fmin) && slot.Fmin >= GridFreqMin);
  FUZZ_REQUIRE(std::isfinite(slot.Fmax) && slot.Fmax <= GridFreqMax);
  FUZZ_REQUIRE(Within(slot.OffsetDb, OffsetLow, OffsetHigh));
}

const char* MessageOf(RangeField field) {
  switch (field) {
    case RangeField::FreqMin:
      return "Out of Range: 5Hz - Fmax";
    case RangeField::FreqMax:
      return "Out of Range: Fmin - 50kHz";
    case RangeField::DbRange:
      return "Out of Range: 1dB - 100dB";
    case RangeField::ZMax:
      return "Out of Range: 1Ohm - 300Ohm";
  }
  return "";
}

double ValueOf(const TonplotState& s, RangeField field) {
  switch (field) {
    case RangeField::FreqMin:
      return s.ViewFreqMin;
    case RangeField::FreqMax:
      return s.ViewFreqMax;
    case RangeField::DbRange:
      return s.DbRange;
    case RangeField::ZMax:
      return s.ZMax;
  }
  return 0.0;
}

// The shown text of an accepted field reads back to the value in force (frequencies exactly,
// the dB span and ohm maximum to the nearest whole number they are shown with).
void CheckAccepted(const TonplotState& s, RangeField field, const FieldResult& r) {
  FUZZ_REQUIRE(r.message.empty());
  const double shown = ReadNumber(r.text);
  const double value = ValueOf(s, field);
  if (field == RangeField::FreqMin || field == RangeField::FreqMax) {
    FUZZ_REQUIRE(shown == value);
  } else {
    FUZZ_REQUIRE(std::fabs(shown - value) <= 0.5);
  }
}

void CheckStepped(const std::optional<std::string>& text) {
  if (text) FUZZ_REQUIRE(std::isfinite(ReadNumber(*text)));
}

// One settings-window field: perhaps a typed text, perhaps an arrow key, then leaving the field;
// the text persists between actions as the real field's does. An accepted value is what the
// field now shows (within `tolerance`); a rejected one leaves the value and gives `message`.
void SlotField(std::string& text, const std::string& typed, bool type,
               const std::function<std::optional<std::string>(const std::string&)>& step,
               const std::function<FieldResult(const std::string&)>& apply, const double& value, const char* message,
               double tolerance) {
  if (type) text = typed;
  if (const auto s = step(text)) {
    CheckStepped(s);
    text = *s;
  }
  const double before = value;
  const FieldResult r = apply(text);
  if (r.accepted) {
    text = r.text;
    FUZZ_REQUIRE(r.message.empty());
    FUZZ_REQUIRE(std::fabs(value - ReadNumber(r.text)) <= tolerance);
  } else {
    FUZZ_REQUIRE(r.message == message && value == before);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  TonplotState state;
  ResponseSlot slot;
  slot.Fmin = 20.0;
  slot.Fmax = 20000.0;
  // The settings window's three field texts, which persist between actions like the real fields.
  std::string fminText = "20", fmaxText = "20000", offsetText = "0.0";

  while (in.remaining_bytes() > 0) {
    const int action = in.ConsumeIntegralInRange(0, 5);
    const auto field = static_cast<RangeField>(in.ConsumeIntegralInRange(0, 3));
    const bool up = in.ConsumeBool();
    const std::string typed = in.ConsumeRandomLengthString(40);
    switch (action) {
      case 0: {  // type a text and press Enter
        const TonplotState before = state;
        const FieldResult r = ApplyRangeField(state, field, typed);
        if (r.accepted) {
          CheckAccepted(state, field, r);
        } else {
          FUZZ_REQUIRE(r.message == MessageOf(field));
          FUZZ_REQUIRE(ValueOf(state, field) == ValueOf(before, field));
        }
        break;
      }
      case 1: {  // type a text, press an arrow key, then Enter on what the field shows
        const std::optional<std::string> stepped = StepRangeField(state, field, typed, up);
        CheckStepped(stepped);
        const FieldResult r = ApplyRangeField(state, field, stepped ? *stepped : typed);
        if (r.accepted) CheckAccepted(state, field, r);
        break;
      }
      case 2:  // settings window: lower limit
        SlotField(
            fminText, typed, in.ConsumeBool(), [&](const std::string& t) { return StepSlotFmin(t, fmaxText, up); },
            [&](const std::string& t) { return ApplySlotFmin(slot, t, fmaxText); }, slot.Fmin,
            "Out of Range: 5Hz - Fmax", 0.0);
        break;
      case 3:  // settings window: upper limit
        SlotField(
            fmaxText, typed, in.ConsumeBool(), [&](const std::string& t) { return StepSlotFmax(t, fminText, up); },
            [&](const std::string& t) { return ApplySlotFmax(slot, t, fminText); }, slot.Fmax,
            "Out of Range: Fmin - 50kHz", 0.0);
        break;
      case 4:  // settings window: level offset, shown with one decimal
        SlotField(
            offsetText, typed, in.ConsumeBool(), [&](const std::string& t) { return StepSlotOffset(t, up); },
            [&](const std::string& t) { return ApplySlotOffset(slot, t); }, slot.OffsetDb,
            "Out of Range: -100dB - 100dB", 0.05 + 1e-9);
        break;
      default: {  // an arrow key alone changes no value in force
        const TonplotState before = state;
        CheckStepped(StepRangeField(state, field, typed, up));
        FUZZ_REQUIRE(ValueOf(state, field) == ValueOf(before, field));
        break;
      }
    }
    CheckState(state);
    CheckSlot(slot);
  }
  return 0;
}
