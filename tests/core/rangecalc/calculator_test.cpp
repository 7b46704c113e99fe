/*
 * Checks the calculator that combines two responses into the result slot. Clicks change the lit
 * panels; RunCalculator turns these into two operands and an operator, stops at the first check
 * that fails, and otherwise fills the result slot. ComputeResponse is also called directly, with
 * synthetic operands whose result is known in advance. Multiplying adds dB levels and phases in
 * degrees and dividing subtracts them, while plus and minus work on the complex amplitudes.
 */
#include "core/rangecalc/calculator.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "core/response/frequency_grid.h"
#include "core/response/smoothing.h"

namespace tonplot {
namespace {

// The part of the main window's state that the calculator reads and writes.
struct CalcState : SlotModel {
  CalculatorSelection Calc;
};

constexpr CalcOp kPlus = CalcOp::Plus, kMinus = CalcOp::Minus, kDivide = CalcOp::Divide, kTimes = CalcOp::Times;

// Names an operator in a failure message.
int Index(CalcOp op) { return static_cast<int>(op); }

// A loaded FRD slot whose level and phase at grid index k are given by the two functions.
ResponseSlot MakeFrd(const std::function<double(int)>& level, const std::function<double(int)>& phase) {
  ResponseSlot slot;
  slot.Kind = kKindFrd;
  slot.Loaded = 1;
  BuildFrequencyGrid(slot.Freqs);
  for (int k = 0; k < kGridPoints; ++k) {
    slot.Magnitudes.push_back(level(k));
    slot.Phases.push_back(phase(k));
  }
  return slot;
}

ResponseSlot Constant(double level, double phase) {
  return MakeFrd([=](int) { return level; }, [=](int) { return phase; });
}

// A measurement-like response: levels from 60 to 95 dB and phases sweeping through all angles.
ResponseSlot Sweep() {
  return MakeFrd([](int k) { return 60.0 + 35.0 * std::sin(k * 0.01); },
                 [](int k) { return WrapPhase(-0.9 * k + 170.0); });
}

// Panels 0 to 3 choose the first operand, 4 to 7 the operator and 8 to 11 the second operand, so
// {0, 7, 8} means slot 1 times slot 1. The index is not checked here, so a panel number must be in
// that range.
CalcPanelsLit Lit(std::initializer_list<int> panels) {
  CalcPanelsLit lit{};
  for (int p : panels) lit[static_cast<std::size_t>(p)] = true;
  return lit;
}

// Lighting a panel leaves the selection values alone; switching one off writes -1 for an operand
// row or None for the operator row. In {0, 6, 11, 6} the second click on 6 clears the operator,
// while 0 and 11 stay lit.
TEST(CalcPanelClick, RowsSelectMoveAndDeselectIndependently) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    std::vector<int> lit;
    CalculatorSelection selection;  // starting from 2 / 1 / 3
  };
  const Case cases[] = {
      {"one click lights the panel, integer untouched", {1}, {1}, {2, 3, kMinus}},
      {"another panel of the row moves the light", {1, 3}, {3}, {2, 3, kMinus}},
      {"a second click deselects and clears the row", {1, 1}, {}, {-1, 3, kMinus}},
      {"operator row clears CalcOperator", {5, 5}, {}, {2, 3, CalcOp::None}},
      {"second-operand row clears CalcSecondOperand", {8, 8}, {}, {2, -1, kMinus}},
      {"rows do not affect each other", {0, 6, 11, 6}, {0, 11}, {2, 3, CalcOp::None}},
      {"panels outside the twelve are ignored", {12, -1}, {}, {2, 3, kMinus}},
  };
  for (const Case& c : cases) {
    CalcPanelsLit lit{};
    // None of these values equals a cleared one, so a case can tell an untouched value from a
    // cleared one.
    CalculatorSelection sel{2, 3, kMinus};
    for (int click : c.clicks) CalcPanelClick(lit, sel, click);
    CalcPanelsLit expected{};
    for (int p : c.lit) expected[static_cast<std::size_t>(p)] = true;
    EXPECT_EQ(lit, expected) << c.name;
    EXPECT_EQ(sel.CalcFirstOperand, c.selection.CalcFirstOperand) << c.name;
    EXPECT_EQ(sel.CalcSecondOperand, c.selection.CalcSecondOperand) << c.name;
    EXPECT_EQ(Index(sel.CalcOperator), Index(c.selection.CalcOperator)) << c.name;
  }
}

// The order is first operand selected, its slot loaded, second operand selected, its slot loaded,
// operator selected. Each operand's integer is written once its own slot has passed: with {1, 10,
// 4} the first becomes 1, then the empty slot 3 stops the run and the second remains -1.
TEST(RunCalculator, ChecksInOrderAndLeavesTheResultAlone) {
  struct Case {
    CalcPanelsLit lit;
    const char* message;
    int first, second;  // selection integers afterwards
  };
  // Slots 1 and 2 are loaded; slots 3 and 4 are empty.
  const Case cases[] = {
      {Lit({}), "Select the First Operand", -1, -1},
      {Lit({0}), "Select the Second Operand", 0, -1},
      {Lit({0, 9}), "Select the Operator", 0, 1},
      {Lit({2}), "Data in slot 3 not loaded", -1, -1},
      {Lit({3, 4, 8}), "Data in slot 4 not loaded", -1, -1},
      {Lit({2, 11, 4}), "Data in slot 3 not loaded", -1, -1},  // only the first operand's message
      {Lit({1, 10, 4}), "Data in slot 3 not loaded", 1, -1},
      {Lit({0, 8}), "Select the Operator", 0, 0},  // the same slot may be both operands
  };
  for (const Case& c : cases) {
    CalcState state;
    state.Slots[0] = Sweep();
    state.Slots[1] = Constant(80, 0);
    // A Peak set beforehand shows that a refused run does not even reset the result slot.
    state.Slots[ResultSlot].Peak = 12.5;
    const CalcOutcome out = RunCalculator(state, state.Calc, c.lit);
    EXPECT_FALSE(out.ok) << c.message;
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(state.Calc.CalcFirstOperand, c.first) << c.message;
    EXPECT_EQ(state.Calc.CalcSecondOperand, c.second) << c.message;
    EXPECT_EQ(state.Slots[ResultSlot].Loaded, 0) << c.message;
    EXPECT_EQ(state.Slots[ResultSlot].Peak, 12.5) << c.message;
    EXPECT_EQ(state.GridRatio, 0.0) << c.message;
  }
}

TEST(RunCalculator, FillsTheWholeGridIntoTheResultSlot) {
  CalcState state;
  state.Slots[0] = Sweep();
  state.Slots[0].Fmin = 20;  // the operands' own ranges do not limit the result
  state.Slots[0].Fmax = 20000;
  state.Slots[0].OffsetDb = 30;  // nor do their offsets and smoothing
  state.Slots[0].SmoothingIndex = 6;
  ResponseSlot& result = state.Slots[ResultSlot];
  result.MagHidden = 1;
  result.PhaseHidden = 1;
  result.OffsetDb = 5;
  result.SmoothingIndex = 3;
  result.EditMag = 1;
  const TColor mag = result.MagColor;

  const CalcOutcome out = RunCalculator(state, state.Calc, Lit({0, 7, 8}));
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(result.Kind, kKindFrd);
  EXPECT_EQ(result.Loaded, 1);
  // The run unhides both curves, zeroes the offset and opens the range to 5 to 50000 Hz, but
  // smoothing, edit flag and colour survive it.
  EXPECT_EQ(result.MagHidden, 0);
  EXPECT_EQ(result.PhaseHidden, 0);
  EXPECT_EQ(result.OffsetDb, 0.0);
  EXPECT_EQ(result.Fmin, 5.0);
  EXPECT_EQ(result.Fmax, 50000.0);
  EXPECT_EQ(result.SmoothingIndex, 3);
  EXPECT_EQ(result.EditMag, 1);
  EXPECT_EQ(result.MagColor, mag);
  EXPECT_EQ(state.GridRatio, ComputeGridRatio());
  std::vector<double> grid;
  BuildFrequencyGrid(grid);
  EXPECT_EQ(result.Freqs, grid);
  ASSERT_EQ(result.Magnitudes.size(), 1000u);
  ASSERT_EQ(result.Phases.size(), 1000u);
  for (std::size_t k = 0; k < kGridPoints; ++k) {
    // Times adds the dB levels, and doubling a double rounds nothing, so no tolerance is needed.
    EXPECT_EQ(result.Magnitudes[k], 2 * state.Slots[0].Magnitudes[k]) << k;
    EXPECT_EQ(result.Phases[k], WrapPhase(2 * state.Slots[0].Phases[k])) << k;
  }
  EXPECT_EQ(Index(state.Calc.CalcOperator), Index(kTimes));

  // A second press with nothing changed gives the same result.
  const ResponseSlot first = result;
  ASSERT_TRUE(RunCalculator(state, state.Calc, Lit({0, 7, 8})).ok);
  EXPECT_EQ(result.Magnitudes, first.Magnitudes);
  EXPECT_EQ(result.Phases, first.Phases);
  EXPECT_EQ(result.Peak, first.Peak);
}

// Adding a response to itself doubles the amplitude, which is 20 log10(2), about 6.02 dB, at an
// unchanged phase. Dividing subtracts equal numbers, so both results are exactly 0.
TEST(ComputeResponse, SameOperandIdentities) {
  const ResponseSlot f1 = Sweep();
  ResponseSlot sum, quotient;
  ComputeResponse(f1, f1, kPlus, sum);
  ComputeResponse(f1, f1, kDivide, quotient);
  const double sixDb = 20.0 * std::log10(2.0);
  for (std::size_t k = 0; k < kGridPoints; ++k) {
    EXPECT_NEAR(sum.Magnitudes[k], f1.Magnitudes[k] + sixDb, 1e-9) << k;
    // 180 and -180 are the same angle; compare on the circle.
    EXPECT_NEAR(std::remainder(sum.Phases[k] - f1.Phases[k], 360.0), 0.0, 1e-9) << k;
    EXPECT_EQ(quotient.Magnitudes[k], 0.0) << k;
    EXPECT_EQ(quotient.Phases[k], 0.0) << k;
  }
  EXPECT_NEAR(sum.Peak, 95.0 + sixDb, 1e-3);
}

TEST(ComputeResponse, PhasesByOperatorAndSign) {
  struct Case {
    const char* name;
    double L1, P1, L2, P2;
    CalcOp op;
    double level, phase;
  };
  // Wrapping keeps both ends of the range: 540 becomes 180 and -540 becomes -180. A second operand
  // at -400 dB has an amplitude of 1e-20, too small to move the sum, so the first operand's phase
  // must come back from whichever quadrant it lies in. In the last case the second operand is
  // -0.5, and 1 - (-0.5) = 1.5 is 3.52 dB.
  const Case cases[] = {
      {"170 x 20 wraps to -170", 3, 170, 4, 20, kTimes, 7, -170},
      {"-170 / 20 wraps to 170", 3, -170, 4, 20, kDivide, -1, 170},
      {"-90 / 90 stays -180", 0, -90, 0, 90, kDivide, 0, -180},
      {"90 x 90 stays 180", 0, 90, 0, 90, kTimes, 0, 180},
      {"360 x 180 = 540 gives 180", 0, 360, 0, 180, kTimes, 0, 180},
      {"-360 x -180 = -540 gives -180", 0, -360, 0, -180, kTimes, 0, -180},
      {"re > 0", 0, 30, -400, 0, kPlus, 0, 30},
      {"re < 0, im >= 0", 0, 150, -400, 0, kPlus, 0, 150},
      {"re < 0, im < 0", 0, -150, -400, 0, kPlus, 0, -150},
      // Both phases 0 leave an imaginary part of exactly 0: a negative real part is +180, never -180.
      {"re < 0, im exactly 0", 0, 0, 6, 0, kMinus, -0.041248798566006994, 180},
      {"difference: first minus second", 0, 0, -6.020599913279624, 180, kMinus, 3.5218251811136247, 0},
  };
  for (const Case& c : cases) {
    ResponseSlot result;
    ComputeResponse(Constant(c.L1, c.P1), Constant(c.L2, c.P2), c.op, result);
    EXPECT_NEAR(result.Magnitudes[500], c.level, 1e-9) << c.name;
    EXPECT_NEAR(result.Phases[500], c.phase, 1e-9) << c.name;
    // Quotients and products only add or subtract degrees, so their phases must match exactly. The
    // comparison depends on the order of the CalcOp enumerators.
    if (c.op >= kDivide) {
      EXPECT_EQ(result.Phases[500], c.phase) << c.name;
    }
  }
}

TEST(ComputeResponse, ZeroRealPartGivesPlusOrMinusNinety) {
  // Equal levels half a turn apart: the cosines cancel exactly, the sines leave a tiny residue.
  struct Case {
    double P2;
    double phase;
  };
  // At 80 dB the amplitude is 1e4 and the sine of 180 degrees comes out near 1.2e-16, so about
  // 1.2e-12 is left, roughly -238 dB. The sign of that residue decides between 90 and -90.
  for (const Case c : {Case{180, 90}, Case{-180, -90}}) {
    ResponseSlot result;
    ComputeResponse(Constant(80, 0), Constant(80, c.P2), kPlus, result);
    EXPECT_EQ(result.Phases[0], c.phase) << c.P2;
    EXPECT_TRUE(std::isfinite(result.Magnitudes[0]));
    EXPECT_LT(result.Magnitudes[0], -200.0);
  }
}

// Here nothing at all is left, and the logarithm of 0 would be minus infinity, so the floor is
// stored instead.
TEST(ComputeResponse, ExactCancellationStoresTheFloorAndNothingNonFinite) {
  const ResponseSlot f1 = Sweep();
  ResponseSlot diff;
  ComputeResponse(f1, f1, kMinus, diff);
  for (std::size_t k = 0; k < kGridPoints; ++k) {
    EXPECT_EQ(diff.Magnitudes[k], kCalcFloorDb) << k;
    EXPECT_EQ(diff.Phases[k], 90.0) << k;  // re and im both exactly zero
  }
  EXPECT_EQ(diff.Peak, -100.0);

  // Levels that overflow the amplitudes or the sum must not leave inf or NaN behind either.
  const ResponseSlot huge = Constant(1e308, 1e308);
  const ResponseSlot negHuge = Constant(-1e308, -1e308);
  for (CalcOp op : {kPlus, kMinus, kDivide, kTimes}) {
    for (const ResponseSlot* b : {&huge, &negHuge}) {
      ResponseSlot result;
      ComputeResponse(huge, *b, op, result);
      for (std::size_t k = 0; k < kGridPoints; k += 111) {
        EXPECT_TRUE(std::isfinite(result.Magnitudes[k])) << Index(op);
        // Both comparisons are false for NaN, so a NaN phase fails too.
        EXPECT_TRUE(result.Phases[k] >= -180.0 && result.Phases[k] <= 180.0) << Index(op) << " " << result.Phases[k];
      }
      EXPECT_TRUE(std::isfinite(result.Peak)) << Index(op);
    }
  }
}

// The limit applies to Peak alone: -70 and -80 dB multiply to -150, which stays in the magnitudes
// while Peak reads -100. With the sweep, 95 - 90 = 5 dB lies above the limit and is reported as it
// is.
TEST(ComputeResponse, PeakNeverBelowMinus100) {
  ResponseSlot result;
  ComputeResponse(Constant(-70, 0), Constant(-80, 0), kTimes, result);
  EXPECT_EQ(result.Magnitudes[0], -150.0);
  EXPECT_EQ(result.Peak, -100.0);
  ComputeResponse(Sweep(), Constant(-90, 0), kTimes, result);
  EXPECT_NEAR(result.Peak, 5.0, 1e-3);
}

TEST(ResultLabelText, FirstOperandBeforeTheSign) {
  EXPECT_EQ(ResultLabelText("woofer.frd", "tweeter.frd", kPlus), "woofer.frd + tweeter.frd");
  EXPECT_EQ(ResultLabelText("woofer.frd", "tweeter.frd", kMinus), "woofer.frd - tweeter.frd");
  EXPECT_EQ(ResultLabelText("a", "b", kDivide), "a / b");
  EXPECT_EQ(ResultLabelText("a", "b", kTimes), "a x b");
  // Label texts are user texts: no format directive in them is ever interpreted.
  EXPECT_EQ(ResultLabelText("%s%n", "%d", kPlus), "%s%n + %d");
  // Two texts of 400 characters plus the three of the sign and its blanks make 803, so neither
  // text is cut.
  const std::string longText(400, 'L');
  EXPECT_EQ(ResultLabelText(longText, longText, kMinus).size(), 803u);
}

}  // namespace
}  // namespace tonplot
