/*
 * Checks what the slot buttons and the calculator's "=" change in the state and what they tell the
 * window to show. Each action works on a TonplotState and returns an ActionShown with the message,
 * the indicator colour, the switch to tick and whether to redraw. Loads and imports read sample
 * files, and the calculator test builds on slots loaded just before. Failures matter as much as
 * successes: some leave the slot as it was, others empty it.
 */
#include "core/interaction/slot_actions.h"

#include <gtest/gtest.h>

#include "core/interaction/calculator_action.h"
#include "core/interaction/comment_labels.h"
#include "core/response/response_reader.h"
#include "support/fake_text_renderer.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

const std::string kReal = TONPLOT_TEST_DATA "/real/";

TEST(LoadSlot, ALoadShowsTheFileNameAndTicksItsKindsLabelSwitch) {
  struct Case {
    int slot;
    std::string file;
    int tickedSwitch;
  };
  const Case cases[] = {{1, "F144OB.frd", kDbLabelSwitch}, {6, "F144W.zma", kZLabelSwitch}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TonplotState state;
    // Both switches start off, so a tick after the load can only come from the load itself.
    state.Switches.DbLabelOn = 0;
    state.Switches.ZLabelOn = 0;
    std::vector<std::string> recorded;
    const ActionShown shown =
        LoadSlot(state, c.slot, kReal + c.file, [&](const std::string& path) { recorded.push_back(path); });
    EXPECT_TRUE(shown.ok);
    EXPECT_TRUE(shown.message.empty());
    EXPECT_EQ(shown.indicator, clLime);
    EXPECT_TRUE(shown.labelChanged);
    EXPECT_EQ(shown.tickSwitch, c.tickedSwitch);
    EXPECT_TRUE(shown.redraw);
    EXPECT_EQ(state.Switches[c.tickedSwitch], 1);
    EXPECT_EQ(state.Labels[static_cast<std::size_t>(c.slot)].Caption, c.file);
    EXPECT_TRUE(state.Labels[static_cast<std::size_t>(c.slot)].Visible);
    // The callback gets the full path, once for the load, while the label's caption holds the file
    // name alone.
    EXPECT_EQ(recorded, std::vector<std::string>{kReal + c.file});
  }
}

TEST(LoadSlot, AFailedLoadShowsItsMessageAndAnEmptiedSlotAsClearDoes) {
  testing::TempDir dir;
  const std::string bad = dir.File("bad.frd");
  // Unlike the missing file, this one opens and then fails on its contents, which is the case
  // where the slot's earlier response is lost.
  testing::WriteBytes(bad, "Freq Mag Phase\n100 -3 10\n20,5 -3 10\n");
  TonplotState state;
  // The slot needs a response and a visible label first; otherwise the kept slot and the emptied
  // one would look alike.
  ASSERT_TRUE(LoadSlot(state, 0, kReal + "F144OB.frd").ok);
  state.Switches.DbLabelOn = 0;

  // An unset indicator means that the window leaves its colour alone, which differs from the grey
  // shown for an emptied slot.
  const ActionShown missing = LoadSlot(state, 0, dir.File("missing.frd"));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.message, kMsgCannotOpenFile.russian);
  EXPECT_FALSE(missing.indicator);
  EXPECT_FALSE(missing.labelChanged);
  EXPECT_FALSE(missing.redraw);
  EXPECT_TRUE(state.Labels[0].Visible) << "an unopened file leaves the slot and its label alone";

  // The first response is still loaded at this point, so the hidden label and grey indicator below
  // come from this call. The caption is not reported as changed, only the label.
  const ActionShown lineError = LoadSlot(state, 0, bad);
  EXPECT_FALSE(lineError.ok);
  EXPECT_EQ(lineError.message, LineErrorMessage(2));
  EXPECT_EQ(lineError.indicator, clGray);
  EXPECT_TRUE(lineError.labelChanged);
  EXPECT_FALSE(lineError.captionChanged);
  EXPECT_TRUE(lineError.redraw);
  EXPECT_FALSE(lineError.tickSwitch);
  EXPECT_EQ(state.Switches.DbLabelOn, 0) << "a failed load turns no switch on";
  EXPECT_FALSE(state.Labels[0].Visible) << "the emptied slot's label is hidden";
}

// An import shows what the converter left out or why it refused the file; a ZMA slot takes the
// impedance column the titles name.
TEST(ImportSlot, ShowsTheConvertersWarningOrRefusalAndReadsTheSlotsKind) {
  const std::string exports = TONPLOT_TEST_DATA "/convert/";
  struct Case {
    int slot;
    std::string file;
    bool loaded;
    std::string warning;
  };
  const Case cases[] = {
      {0, "spinorama_pairs.txt", true,
       "3 curves; took curve 1 \"On Axis\" (frequency column 1, level column 2, no phase); --curve N picks another"},
      {4, "box_simulator.txt", true,
       "16 columns; took frequency column 1 \"Freq (hertz)\", level column 6 \"Ze (ohms)\", phase column 16 "
       "\"ZePhase (deg)\"; --columns F,L[,P] picks others"},
      {0, "numeric_dump.dat", false, "no frequency column: 17 numbers a line and the first column does not rise"},
      {0, "rew_star_header.txt", true, ""},
  };
  for (const Case& c : cases) {
    TonplotState state;
    const ActionShown shown = ImportSlot(state, c.slot, exports + c.file);
    EXPECT_EQ(shown.ok, c.loaded) << c.file;
    EXPECT_EQ(state.Slots[static_cast<std::size_t>(c.slot)].Loaded, c.loaded) << c.file;
    // The file name goes in front only when there is something to say, so a plain import gives an
    // empty string, not "name: ". A refusal puts its reason in the same field.
    EXPECT_EQ(shown.warning, c.warning.empty() ? "" : c.file + ": " + c.warning);
  }
}

TEST(ClearSlot, EmptiesTheSlotHidesItsLabelAndStopsEditing) {
  TonplotState state;
  ASSERT_TRUE(LoadSlot(state, 3, kReal + "F144OB.frd").ok);
  // The reference stays bound to slot 3, so the checks after ClearSlot see the emptied slot
  // through it.
  ResponseSlot& slot = state.Slots[3];
  // These values differ from the cleared ones, so the checks below would notice a field that
  // ClearSlot left alone.
  slot.SmoothingIndex = 4;
  slot.EditMag = true;
  slot.EditPhase = true;
  state.EditMode = true;

  const ActionShown shown = ClearSlot(state, 3);
  EXPECT_TRUE(shown.ok);
  EXPECT_TRUE(shown.message.empty());
  EXPECT_EQ(shown.indicator, clGray);
  EXPECT_TRUE(shown.labelChanged);
  EXPECT_TRUE(shown.redraw);
  EXPECT_FALSE(slot.Loaded);
  EXPECT_TRUE(slot.Magnitudes.empty());
  EXPECT_FALSE(state.Labels[3].Visible);
  EXPECT_EQ(slot.SmoothingIndex, 0);
  EXPECT_FALSE(slot.EditMag);
  EXPECT_FALSE(slot.EditPhase);
  EXPECT_FALSE(state.EditMode);
}

TEST(CalculatorEquals, TheResultIsNamedFromTheOperandsCaptionsAndPaintedWithThem) {
  TonplotState state;
  ASSERT_TRUE(LoadSlot(state, 0, kReal + "F144OB.frd").ok);
  ASSERT_TRUE(LoadSlot(state, 2, kReal + "F144OB.frd").ok);
  state.Labels[2].Caption = "Tweeter";
  // A hidden label still lends its caption to the result's name; it only drops out of the
  // painting.
  state.Labels[2].Visible = false;
  state.Switches.DbLabelOn = 0;
  // The panels form groups of four: 0 to 3 pick the first operand's slot, 4 to 7 the operation, 8
  // to 11 the second operand's slot. Lit here are slot 0, the minus at 4 + 1, and slot 2.
  state.Calc.PanelLit = {};
  for (int panel : {0, 4 + 1, 8 + 2}) state.Calc.PanelLit[static_cast<std::size_t>(panel)] = true;

  const ActionShown shown = CalculatorEquals(state);
  ASSERT_TRUE(shown.ok) << shown.message;
  EXPECT_EQ(shown.indicator, clLime);
  EXPECT_EQ(shown.tickSwitch, kDbLabelSwitch);
  EXPECT_EQ(state.Switches.DbLabelOn, 1);
  EXPECT_EQ(state.Labels[ResultSlot].Caption, "F144OB.frd - Tweeter");

  // A label's own X is painted unchanged, whereas the expected y below is the label's place less
  // the top of the diagram image.
  state.Labels[0].X = 123;
  testing::FakeTextRenderer text;
  DiagramCanvas canvas(629, 301, text);
  const std::vector<PaintedLabel> painted = VisibleCommentLabels(state.Labels, state.Slots, canvas);
  // Has to stop the test on a wrong count, because the lines below index both entries.
  ASSERT_EQ(painted.size(), 2u) << "the hidden second operand is not painted";
  EXPECT_EQ(painted[0].caption, "F144OB.frd");
  EXPECT_EQ(painted[0].x, 123);
  EXPECT_EQ(painted[0].color, state.Slots[0].MagColor);
  EXPECT_EQ(painted[1].caption, "F144OB.frd - Tweeter");
  EXPECT_EQ(painted[1].y, kCommentLabelTop + kCommentLabelSpacing * ResultSlot - kDiagramImageTop);

  // Moves the second operand from slot 2 to the empty slot 3. The message counts slots from 1, so
  // index 3 is named slot 4.
  state.Calc.PanelLit[8 + 2] = false;
  state.Calc.PanelLit[8 + 3] = true;
  const ActionShown refused = CalculatorEquals(state);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, "Data in slot 4 not loaded");
  EXPECT_FALSE(refused.labelChanged) << "a refused \"=\" keeps the earlier result and its label";
  EXPECT_TRUE(state.Labels[ResultSlot].Visible);
}

}  // namespace
}  // namespace tonplot
