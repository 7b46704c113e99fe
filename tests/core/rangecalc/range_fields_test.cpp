/*
 * Checks the number fields that set the visible ranges and a response slot's limits and offset.
 * The Apply functions read a typed text and either store the value and return the tidied text, or
 * return the text unchanged with a message. The Step functions turn an arrow key into the next
 * text, or into none if the step is not allowed, and store nothing. The main frequency fields are
 * checked against the other limit in the ViewRange, the slot fields against the other field's
 * text.
 */
#include "core/rangecalc/range_fields.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tonplot {
namespace {

// The step up is the decade of the value: 1, 10, 100 and so on up to 10000. Snapping cuts toward
// zero to a multiple of it, and the step down follows from the snapped value: 150 snaps to 100,
// from where a step of 10 leads to 90. From 100000 on there is no step up, while the step down
// stays 10000.
TEST(ArrowStep, DecadeStepsAndSnapping) {
  struct Case {
    double v, up, snapped, down;
  };
  const Case cases[] = {
      {-3.5, 1, -3, 0},
      {0, 1, 0, 0},
      {1, 1, 1, 0},
      {2, 1, 2, 1},
      {9.9, 1, 9, 1},
      {10, 10, 10, 1},
      {20.5, 10, 20, 10},
      {99, 10, 90, 10},
      {100, 100, 100, 10},
      {150, 100, 100, 10},
      {1000, 1000, 1000, 100},
      {1234.5, 1000, 1000, 100},
      {10000, 10000, 10000, 1000},
      {12345, 10000, 10000, 1000},
      {99999, 10000, 90000, 10000},
      {100000, 0, 100000, 10000},
      {1e99, 0, 1e99, 10000},
  };
  for (const Case& c : cases) {
    const ArrowSteps s = ArrowStep(c.v);
    EXPECT_EQ(s.up, c.up) << c.v;
    EXPECT_EQ(s.snapped, c.snapped) << c.v;
    EXPECT_EQ(s.down, c.down) << c.v;
  }
}

// Compared as nullopt itself: a disengaged optional string constant made GCC's optimiser warn about
// a string comparison that never runs.
constexpr std::nullopt_t kStays = std::nullopt;

// A step tests only the limit it moves toward, so Fmin goes down from 1e15 although that is far
// above Fmax. Fmin steps from the snapped value, 150 to 200 or 90, while Fmax adds to the value as
// it is, 150 to 250 or 140. The dB range and Z max move by 1. Text without a number counts as 0,
// so "abc" goes up to 1 in Z max.
TEST(StepRangeField, ArrowKeysInTheMainFields) {
  struct Case {
    RangeField field;
    const char* text;
    bool up;
    std::optional<std::string> result;
  };
  // The two frequency limits must stay strictly apart: Fmin 10000 would step to 20000, which
  // equals Fmax, and is refused.
  const Case cases[] = {
      {RangeField::FreqMin, "20", true, "30"},
      {RangeField::FreqMin, "20", false, "10"},
      {RangeField::FreqMin, "10", true, "20"},
      {RangeField::FreqMin, "10", false, "9"},
      {RangeField::FreqMin, "9", true, "10"},
      {RangeField::FreqMin, "5", false, kStays},
      {RangeField::FreqMin, "10000", true, kStays},
      {RangeField::FreqMin, "150", true, "200"},
      {RangeField::FreqMin, "150", false, "90"},
      {RangeField::FreqMin, "100", false, "90"},
      {RangeField::FreqMax, "20000", true, "30000"},
      {RangeField::FreqMax, "20000", false, "10000"},
      {RangeField::FreqMax, "10000", false, "9000"},
      {RangeField::FreqMax, "50000", true, kStays},
      {RangeField::FreqMax, "25", false, kStays},
      {RangeField::FreqMax, "150", true, "250"},
      {RangeField::FreqMax, "150", false, "140"},
      {RangeField::FreqMax, "20000.7", true, "30001"},
      {RangeField::DbRange, "100", true, kStays},
      {RangeField::DbRange, "1", false, kStays},
      {RangeField::DbRange, "40", true, "41"},
      {RangeField::DbRange, "40", false, "39"},
      {RangeField::DbRange, "41", true, "42"},
      {RangeField::ZMax, "300", true, kStays},
      {RangeField::ZMax, "1", false, kStays},
      {RangeField::ZMax, "40", true, "41"},
      {RangeField::ZMax, "299.5", true, kStays},
      {RangeField::ZMax, "abc", true, "1"},
      // Exponent texts are stepped like any number and printed in full, never as "inf".
      {RangeField::FreqMin, "1e3", true, "2000"},
      {RangeField::FreqMin, "1e15", false, "999999999990000"},
      {RangeField::FreqMin, "1e999", false, kStays},
      {RangeField::DbRange, "-1e999", true, kStays},
      // Range and Z max print at most eleven characters.
      {RangeField::ZMax, "1e5", false, "99999"},
      {RangeField::DbRange, "-1e5", true, "-99999"},
      {RangeField::DbRange, "-9e9", true, "-8999999999"},
      {RangeField::DbRange, "-9e10", true, kStays},
  };
  const ViewRange state;  // 20 ... 20000 Hz
  for (const Case& c : cases) {
    EXPECT_EQ(StepRangeField(state, c.field, c.text, c.up), c.result)
        << static_cast<int>(c.field) << " " << c.text << (c.up ? " Up" : " Down");
  }
}

// The four frequency steppers share the length limit. Near 1e19 neighbouring doubles lie 2048
// apart, so 1e19 - 10000 prints as 9999999999999989760 rather than as a round number.
TEST(StepRangeField, AFrequencyStepKeepsItsTextWithinNineteenCharacters) {
  const ViewRange state;  // 20 ... 20000 Hz
  struct Case {
    const char* text;
    std::optional<std::string> result;
  };
  // Down from 1e19 still prints 19 digits; from 1.1e19 it would print 20, and from 1e99 a hundred.
  const Case cases[] = {{"1e19", "9999999999999989760"}, {"1.1e19", kStays}, {"1e99", kStays}};
  for (const Case& c : cases) {
    EXPECT_EQ(StepRangeField(state, RangeField::FreqMin, c.text, false), c.result) << "Fmin " << c.text;
    EXPECT_EQ(StepRangeField(state, RangeField::FreqMax, c.text, false), c.result) << "Fmax " << c.text;
    EXPECT_EQ(StepSlotFmin(c.text, "20000", false), c.result) << "slot Fmin " << c.text;
    EXPECT_EQ(StepSlotFmax(c.text, "20", false), c.result) << "slot Fmax " << c.text;
  }
}

// The text is stepped, not the stored value, and the opposite limit comes from the state: Fmin
// 2000 would reach 3000, above the 2500 in force. For Fmax, 2001 may drop by 1000 since 1001 is
// still above 1000.
TEST(StepRangeField, FrequencyStepsTestAgainstTheOtherValueInForce) {
  ViewRange state;
  state.ViewFreqMin = 1000;
  state.ViewFreqMax = 2500;
  EXPECT_EQ(StepRangeField(state, RangeField::FreqMin, "2000", true), kStays);
  EXPECT_EQ(StepRangeField(state, RangeField::FreqMin, "1000", true), "2000");
  EXPECT_EQ(StepRangeField(state, RangeField::FreqMax, "2000", false), kStays);  // 1000 is not above 1000
  EXPECT_EQ(StepRangeField(state, RangeField::FreqMax, "2001", false), "1001");
}

// Frequencies are rounded before the check, so 19999.6 counts as 20000 and is refused as equal to
// Fmax. The dB range and Z max are checked unrounded, so 0.9 is refused although it would print as
// 1. Reading stops at the first character that fits no number: 123abc is 123, and abc is 0, which
// is out of range.
TEST(ApplyRangeField, AcceptsOrRejectsWithItsMessage) {
  struct Case {
    RangeField field;
    const char* text;
    bool accepted;
    const char* shown;  // the field's text afterwards
    const char* message;
  };
  const Case cases[] = {
      {RangeField::FreqMin, "3", false, "3", "Out of Range: 5Hz - Fmax"},
      {RangeField::FreqMin, "5", true, "5", ""},
      {RangeField::FreqMin, "20000", false, "20000", "Out of Range: 5Hz - Fmax"},
      {RangeField::FreqMin, "19999.6", false, "19999.6", "Out of Range: 5Hz - Fmax"},  // rounds to Fmax
      {RangeField::FreqMin, "19999.4", true, "19999", ""},
      {RangeField::FreqMin, "123abc", true, "123", ""},
      {RangeField::FreqMin, "abc", false, "abc", "Out of Range: 5Hz - Fmax"},
      {RangeField::FreqMax, "20", false, "20", "Out of Range: Fmin - 50kHz"},
      {RangeField::FreqMax, "20.4", false, "20.4", "Out of Range: Fmin - 50kHz"},  // rounds to Fmin
      {RangeField::FreqMax, "20.6", true, "21", ""},
      {RangeField::FreqMax, "50000", true, "50000", ""},
      {RangeField::FreqMax, "50001", false, "50001", "Out of Range: Fmin - 50kHz"},
      {RangeField::FreqMax, "1e999", false, "1e999", "Out of Range: Fmin - 50kHz"},
      {RangeField::DbRange, "40.6", true, "41", ""},
      {RangeField::DbRange, "0.9", false, "0.9", "Out of Range: 1dB - 100dB"},
      {RangeField::DbRange, "100.1", false, "100.1", "Out of Range: 1dB - 100dB"},
      {RangeField::ZMax, "300", true, "300", ""},
      {RangeField::ZMax, "301", false, "301", "Out of Range: 1Ohm - 300Ohm"},
      {RangeField::ZMax, "0", false, "0", "Out of Range: 1Ohm - 300Ohm"},
  };
  for (const Case& c : cases) {
    ViewRange state;
    const FieldResult r = ApplyRangeField(state, c.field, c.text);
    EXPECT_EQ(r.accepted, c.accepted) << c.text;
    EXPECT_EQ(r.text, c.shown) << c.text;
    EXPECT_EQ(r.message, c.message) << c.text;
    if (!c.accepted) {
      const ViewRange untouched;
      EXPECT_EQ(state.ViewFreqMin, untouched.ViewFreqMin) << c.text;
      EXPECT_EQ(state.ViewFreqMax, untouched.ViewFreqMax) << c.text;
      EXPECT_EQ(state.DbRange, untouched.DbRange) << c.text;
      EXPECT_EQ(state.ZMax, untouched.ZMax) << c.text;
    }
  }
}

// For the dB range and Z max the shown text and the stored value part ways: 40.6 is shown as 41
// but stored as 40.6. Leading blanks are skipped.
TEST(ApplyRangeField, StoresWholeHertzButKeepsFractionsOfRanges) {
  ViewRange state;
  ASSERT_TRUE(ApplyRangeField(state, RangeField::FreqMin, " 19.6").accepted);
  EXPECT_EQ(state.ViewFreqMin, 20.0);
  ASSERT_TRUE(ApplyRangeField(state, RangeField::FreqMax, "1234.5xyz").accepted);
  EXPECT_EQ(state.ViewFreqMax, 1234.0);  // printf rounds the tie to even
  ASSERT_TRUE(ApplyRangeField(state, RangeField::DbRange, "40.6").accepted);
  EXPECT_EQ(state.DbRange, 40.6);
  ASSERT_TRUE(ApplyRangeField(state, RangeField::ZMax, "12.25").accepted);
  EXPECT_EQ(state.ZMax, 12.25);
}

// The other limit is read from the text passed in, not from the slot, so the slot's own Fmax of 0
// plays no part when Fmin is applied.
TEST(SlotFields, ApplyFrequencyLimitsAgainstTheOtherFieldsText) {
  struct Case {
    bool isMin;
    const char* text;
    const char* other;
    bool accepted;
    const char* shown;
    double stored;
  };
  const Case cases[] = {
      {true, "3", "20000", false, "3", 0},          {true, "5", "20000", true, "5", 5},
      {true, "20000", "20000", false, "20000", 0},  {true, "19.6", "20000", true, "20", 20},
      {true, "100", "50001", true, "100", 100},  // the rejected text still counts as the bound
      {false, "50000", "20", true, "50000", 50000}, {false, "50001", "20", false, "50001", 0},
      {false, "20", "20", false, "20", 0},          {false, "19999.6", "100", true, "20000", 20000},
  };
  for (const Case& c : cases) {
    ResponseSlot slot;
    const FieldResult r = c.isMin ? ApplySlotFmin(slot, c.text, c.other) : ApplySlotFmax(slot, c.text, c.other);
    EXPECT_EQ(r.accepted, c.accepted) << c.text;
    EXPECT_EQ(r.text, c.shown) << c.text;
    EXPECT_EQ(c.isMin ? slot.Fmin : slot.Fmax, c.stored) << c.text;
    EXPECT_EQ(r.message, c.accepted ? "" : (c.isMin ? "Out of Range: 5Hz - Fmax" : "Out of Range: Fmin - 50kHz"));
  }
}

// The limits are tested on the unrounded number: 100.01 is refused although one decimal would
// print it as 100.0. A text without a number reads as 0, which is in range here, so it is
// accepted, unlike in the frequency fields. 1.25 is stored in full but shown as 1.2, the tie going
// to the even digit.
TEST(SlotFields, ApplyOffset) {
  struct Case {
    const char* text;
    bool accepted;
    const char* shown;
    double stored;
  };
  const Case cases[] = {
      {"abc", true, "0.0", 0.0},     {"1.25", true, "1.2", 1.25},      {"-100", true, "-100.0", -100.0},
      {"100.0", true, "100.0", 100}, {"100.01", false, "100.01", 7.0}, {"-101", false, "-101", 7.0},
  };
  for (const Case& c : cases) {
    ResponseSlot slot;
    // Differs from the values that accepted cases store, so a refused text shows as 7 left in
    // place.
    slot.OffsetDb = 7.0;
    const FieldResult r = ApplySlotOffset(slot, c.text);
    EXPECT_EQ(r.accepted, c.accepted) << c.text;
    EXPECT_EQ(r.text, c.shown) << c.text;
    EXPECT_EQ(slot.OffsetDb, c.stored) << c.text;
    EXPECT_EQ(r.message, c.accepted ? "" : "Out of Range: -100dB - 100dB") << c.text;
  }
}

// Follows the arrow key from `start` until the text stops changing.
std::vector<std::string> Walk(std::string text,
                              const std::function<std::optional<std::string>(const std::string&)>& step) {
  std::vector<std::string> seen;
  // The cap ends the walk if a step never refuses; the longest walk below takes nine steps.
  for (int i = 0; i < 20; ++i) {
    const auto next = step(text);
    if (!next) break;
    text = *next;
    seen.push_back(text);
  }
  return seen;
}

TEST(SlotFields, ArrowKeysStepFromTheSnappedValue) {
  using V = std::vector<std::string>;
  // From 10 downward the step shrinks from 10 to 1, and the walk ends at 5 because 4 lies under
  // the lowest allowed frequency.
  EXPECT_EQ(Walk("20", [](const std::string& t) { return StepSlotFmin(t, "20000", false); }),
            (V{"10", "9", "8", "7", "6", "5"}));
  EXPECT_EQ(Walk("20", [](const std::string& t) { return StepSlotFmin(t, "250", true); }),
            (V{"30", "40", "50", "60", "70", "80", "90", "100", "200"}));
  EXPECT_EQ(Walk("20000", [](const std::string& t) { return StepSlotFmax(t, "20", true); }),
            (V{"30000", "40000", "50000"}));
  EXPECT_EQ(StepSlotFmax("20000", "20", false), "10000");
  EXPECT_EQ(StepSlotFmax("10000", "20", false), "9000");
  EXPECT_EQ(StepSlotFmax("25", "20", false), kStays);

  struct Case {
    bool isMin;
    const char* text;
    bool up;
    std::optional<std::string> result;
  };
  // Unlike the main Fmax field, a slot's Fmax also steps from the snapped value: 20000.7 goes to
  // 30000 here and to 30001 there. Going down, 1234.5 snaps to 1000 and loses 100, which gives
  // 900.
  const Case cases[] = {
      {true, "1234.5", true, "2000"},    {true, "1234.5", false, "900"}, {false, "1234.5", true, "2000"},
      {false, "1234.5", false, "900"},   {true, "23", true, "30"},       {true, "23", false, "10"},
      {false, "20000.7", true, "30000"},
  };
  for (const Case& c : cases) {
    const auto r = c.isMin ? StepSlotFmin(c.text, "20000", c.up) : StepSlotFmax(c.text, "20", c.up);
    EXPECT_EQ(r, c.result) << c.text << (c.up ? " Up" : " Down");
  }
}

TEST(SlotFields, OffsetArrowsAddHalfADecibel) {
  struct Case {
    const char* text;
    bool up;
    std::optional<std::string> result;
  };
  const Case cases[] = {
      {"1.2", true, "1.7"},    {"1.2", false, "0.7"},   {"100.0", true, kStays}, {"-100.0", false, kStays},
      {"99.5", true, "100.0"}, {"-99", false, "-99.5"}, {"abc", true, "0.5"},    {"1e999", false, kStays},
  };
  for (const Case& c : cases) EXPECT_EQ(StepSlotOffset(c.text, c.up), c.result) << c.text;
}

}  // namespace
}  // namespace tonplot
