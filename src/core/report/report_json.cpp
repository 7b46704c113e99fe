#include "core/report/report_json.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/report/utf8_text.h"

namespace tonplot {

namespace {

using Json = nlohmann::ordered_json;

// Hundredths are finer than the diagram can show and keep the numbers short; adding zero turns
// the negative zero of a value that rounds to nothing from below into 0.
Json Rounded(double value) { return std::round(value * 100.0) / 100.0 + 0.0; }

Json Optional(const std::optional<double>& value) { return value ? Rounded(*value) : Json(nullptr); }

void Put(Json& object, const char* valueKey, const char* hzKey, const std::optional<FrequencyValue>& point) {
  object[valueKey] = point ? Rounded(point->value) : Json(nullptr);
  object[hzKey] = point ? Rounded(point->hz) : Json(nullptr);
}

Json SlotObject(const TonplotState& state, const SlotFigures& f) {
  const ResponseSlot& slot = state.Slots[static_cast<std::size_t>(f.slot)];
  const bool zma = f.kind == kKindZma;
  Json o;
  o["slot"] = SlotName(f.slot);
  o["kind"] = zma ? "ZMA" : "FRD";
  o["caption"] = ValidUtf8(state.Labels[static_cast<std::size_t>(f.slot)].Caption);
  o["fmin_hz"] = Rounded(slot.Fmin);
  o["fmax_hz"] = Rounded(slot.Fmax);
  if (zma) {
    Put(o, "peak_ohm", "peak_hz", f.peak);
    Put(o, "first_peak_ohm", "first_peak_hz", f.firstPeak);
    Put(o, "min_above_peak_ohm", "min_above_peak_hz", f.minAbovePeak);
    return o;
  }
  Put(o, "peak_db", "peak_hz", f.peak);
  o["band_low_hz"] = Rounded(f.bandLow);
  o["band_high_hz"] = Rounded(f.bandHigh);
  o["band_mean_db"] = Optional(f.bandMean);
  o["minus3_low_hz"] = Optional(f.minus3Low);
  o["minus3_high_hz"] = Optional(f.minus3High);
  o["minus6_low_hz"] = Optional(f.minus6Low);
  o["minus6_high_hz"] = Optional(f.minus6High);
  Put(o, "max_deviation_db", "max_deviation_hz", f.maxDeviation);
  return o;
}

}  // namespace

std::string ReportJsonText(const TonplotState& state, const std::vector<SlotFigures>& figures) {
  Json slots = Json::array();
  for (const SlotFigures& f : figures) slots.push_back(SlotObject(state, f));
  Json document;
  document["slots"] = std::move(slots);
  // Captions are made valid UTF-8 above, as the CSV makes them; the handler is a second guard.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tonplot
