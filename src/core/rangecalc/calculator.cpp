/*
 * Combines two slots' responses point by point: sums and differences as complex numbers, products
 * and quotients directly in dB and degrees. CalcPanelClick keeps at most one panel lit in the
 * clicked row; RunCalculator later turns the lights into a selection, checks it and has
 * ComputeResponse fill the result slot. A missing operand or operator is refused before the old
 * result's arrays are released, so after the checks only a failed allocation leaves the slot
 * empty.
 */
#include "core/rangecalc/calculator.h"

#include <cmath>
#include <limits>
#include <new>
#include <numbers>

#include "core/response/frequency_grid.h"
#include "core/response/number_text.h"
#include "core/response/response_reader.h"
#include "core/response/smoothing.h"

namespace tonplot {

namespace {

// A panel's index is row * 4 + column: panel 9 is row 2, column 1, which selects slot 1 as second
// operand.
constexpr int kRowSize = 4;
constexpr int kOperatorRow = 1;
constexpr int kSecondRow = 2;
constexpr double kPi = std::numbers::pi;

void ClearRowSelection(CalculatorSelection& selection, int row) {
  if (row == 0) selection.CalcFirstOperand = -1;
  else if (row == kOperatorRow) selection.CalcOperator = CalcOp::None;
  else selection.CalcSecondOperand = -1;
}

// The lit panel of a row reads an operand slot; a slot without data stops the press.
bool ReadOperand(const SlotArray& slots, const CalcPanelsLit& lit, int row, int& operand, CalcOutcome& outcome) {
  // A row with nothing lit leaves `operand` as it was, so a value of -1 survives to the "Select"
  // checks in RunCalculator.
  for (int i = 0; i < kRowSize; ++i) {
    if (!lit[static_cast<std::size_t>(row * kRowSize + i)]) continue;
    if (slots[static_cast<std::size_t>(i)].Loaded) {
      operand = i;
    } else {
      operand = -1;
      // Messages count slots from 1, so index 2 is reported as slot 3.
      outcome.message = FormatInt("Data in slot %d not loaded", i + 1);
      return false;
    }
  }
  return true;
}

// Past the end of an array the value is 0, so a slot without phases is computed as 0 degrees
// throughout.
double At(const std::vector<double>& values, int k) {
  return static_cast<std::size_t>(k) < values.size() ? values[static_cast<std::size_t>(k)] : 0.0;
}

// Phase of re + j im in degrees by the signs of its parts; a zero real part gives +-90.
double ComplexPhase(double re, double im) {
  if (re > 0.0) return std::atan(im / re) * 180.0 / kPi;
  // atan only covers -90 to 90 degrees, so the left half-plane is shifted by half a turn: (-1, 1)
  // gives -45 + 180 = 135, and (-1, -1) gives 45 - 180 = -135.
  if (re < 0.0) {
    if (im >= 0.0) return (std::atan(im / re) + kPi) * 180.0 / kPi;
    return (std::atan(im / re) - kPi) * 180.0 / kPi;
  }
  return im >= 0.0 ? 90.0 : -90.0;
}

// A sum or difference of zero, or an overflow, has no finite level in dB.
double FiniteLevel(double db) {
  if (std::isfinite(db)) return db;
  // NaN fails this test and ends at the floor, as -infinity does: two equal signals subtracted
  // leave 0, whose logarithm is -infinity, stored as -300 dB.
  if (db > 0.0) return std::numeric_limits<double>::max();
  return kCalcFloorDb;
}

// Products and quotients can run past half a turn, as 170 - (-170) = 340 does, hence the wrapping.
double FinitePhase(double degrees) { return std::isfinite(degrees) ? WrapPhase(degrees) : 0.0; }

}  // namespace

void CalcPanelClick(CalcPanelsLit& lit, CalculatorSelection& selection, int index) {
  if (index < 0 || index >= static_cast<int>(lit.size())) return;
  const int row = index / kRowSize;
  // Read before the row is cleared, because the old state decides whether the click lights the
  // panel or switches it off.
  const bool wasLit = lit[static_cast<std::size_t>(index)];
  for (int i = 0; i < kRowSize; ++i) lit[static_cast<std::size_t>(row * kRowSize + i)] = false;
  if (wasLit) {
    ClearRowSelection(selection, row);
  } else {
    // Lighting a panel does not set the selection; RunCalculator derives it from the lights.
    lit[static_cast<std::size_t>(index)] = true;
  }
}

CalcOutcome RunCalculator(SlotModel& model, CalculatorSelection& sel, const CalcPanelsLit& lit) {
  CalcOutcome outcome;
  ResponseSlot& result = model.Slots[ResultSlot];
  result.Kind = kKindFrd;
  if (!ReadOperand(model.Slots, lit, 0, sel.CalcFirstOperand, outcome)) return outcome;
  if (!ReadOperand(model.Slots, lit, kSecondRow, sel.CalcSecondOperand, outcome)) return outcome;
  for (int k = 0; k < kRowSize; ++k) {
    // The CalcOp values 0..3 follow the panel columns, so the column casts directly: column 2 is
    // Divide.
    if (lit[static_cast<std::size_t>(kOperatorRow * kRowSize + k)]) sel.CalcOperator = static_cast<CalcOp>(k);
  }
  if (sel.CalcFirstOperand == -1) {
    outcome.message = "Select the First Operand";
    return outcome;
  }
  if (sel.CalcSecondOperand == -1) {
    outcome.message = "Select the Second Operand";
    return outcome;
  }
  if (sel.CalcOperator == CalcOp::None) {
    outcome.message = "Select the Operator";
    return outcome;
  }

  ReleaseArrays(result);
  double ratio = 0.0;
  // The working arrays inside ComputeResponse are allocated under this try as well, so a failure
  // at any point ends with an emptied slot and not a half-filled one.
  try {
    result.Freqs.assign(kGridPoints, 0.0);
    result.Magnitudes.assign(kGridPoints, 0.0);
    result.Phases.assign(kGridPoints, 0.0);
    ratio = ComputeResponse(model.Slots[static_cast<std::size_t>(sel.CalcFirstOperand)],
                            model.Slots[static_cast<std::size_t>(sel.CalcSecondOperand)], sel.CalcOperator, result);
  } catch (const std::bad_alloc&) {
    // The old result is gone already; an empty slot is never drawn from.
    ReleaseArrays(result);
    result.Loaded = false;
    outcome.message = MessageText(kMsgOutOfMemory);
    return outcome;
  }
  // Held in a local until the computation is through, so a failed allocation leaves the model's
  // GridRatio alone.
  model.GridRatio = ratio;
  result.Loaded = true;
  result.MagHidden = false;
  result.PhaseHidden = false;
  result.OffsetDb = 0.0;
  result.Fmin = GridFreqMin;
  result.Fmax = GridFreqMax;
  outcome.ok = true;
  return outcome;
}

double ComputeResponse(const ResponseSlot& a, const ResponseSlot& b, CalcOp op, ResponseSlot& result) {
  // Computed aside first, so that `result` may also be one of the operands.
  std::vector<double> mags(kGridPoints, 0.0);
  std::vector<double> phases(kGridPoints, 0.0);
  for (int k = 0; k < kGridPoints; ++k) {
    const double L1 = At(a.Magnitudes, k);
    const double P1 = At(a.Phases, k);
    const double L2 = At(b.Magnitudes, k);
    const double P2 = At(b.Phases, k);
    double level = 0.0;
    double phase = 0.0;
    // CalcOp::None matches no branch and would give 0 dB and 0 degrees; RunCalculator refuses it
    // beforehand.
    if (op == CalcOp::Plus || op == CalcOp::Minus) {
      // Undoes 20 * log10, as 0.05 * L is L / 20: 20 dB becomes 10 and 0 dB becomes 1. Two 0 dB
      // signals in phase therefore add up to 2, about 6.02 dB.
      const double a1 = std::pow(10.0, 0.05 * L1);
      const double a2 = std::pow(10.0, 0.05 * L2);
      const double t1 = P1 * kPi * (1.0 / 180.0);
      const double t2 = P2 * kPi * (1.0 / 180.0);
      const double sign = op == CalcOp::Plus ? 1.0 : -1.0;
      const double re = a1 * std::cos(t1) + sign * a2 * std::cos(t2);
      const double im = a1 * std::sin(t1) + sign * a2 * std::sin(t2);
      level = 20.0 * std::log10(std::sqrt(re * re + im * im));
      phase = ComplexPhase(re, im);
    } else if (op == CalcOp::Divide) {
      // Levels are logarithms, so dividing subtracts them: 90 dB over 84 dB is 6 dB.
      level = L1 - L2;
      phase = P1 - P2;
    } else if (op == CalcOp::Times) {
      level = L1 + L2;
      phase = P1 + P2;
    }
    mags[static_cast<std::size_t>(k)] = FiniteLevel(level);
    phases[static_cast<std::size_t>(k)] = FinitePhase(phase);
  }
  const double ratio = BuildFrequencyGrid(result.Freqs);
  result.Magnitudes = std::move(mags);
  result.Phases = std::move(phases);
  // Every level is finite here (FiniteLevel), so no NaN can take the peak.
  result.Peak = PeakLevel(result.Magnitudes, -100.0);
  return ratio;
}

std::string ResultLabelText(std::string_view first, std::string_view second, CalcOp op) {
  static constexpr const char* kSigns[] = {" + ", " - ", " / ", " x "};
  std::string text(first);
  // None is -1 and would index before the table, so it is handled apart. With Divide, "A" and "B"
  // give "A / B".
  text += op == CalcOp::None ? " " : kSigns[static_cast<int>(op)];
  text += second;
  return text;
}

}  // namespace tonplot
