#include "core/report/slots_csv.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/report/report_figures.h"
#include "core/report/report_json.h"
#include "core/report/utf8_text.h"
#include "core/response/frequency_grid.h"

namespace tonplot {
namespace {

// A loaded slot on the grid with constant level and phase.
ResponseSlot ConstantSlot(char kind, double level, double phase) {
  ResponseSlot slot;
  slot.Kind = kind;
  slot.Loaded = true;
  slot.Fmin = 20.0;
  slot.Fmax = 20000.0;
  BuildFrequencyGrid(slot.Freqs);
  slot.Magnitudes.assign(kGridPoints, level);
  slot.Phases.assign(kGridPoints, phase);
  return slot;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text does not end with a complete CR LF line";
  return lines;
}

TEST(CsvField, QuotesOnlyWhatNeedsQuoting) {
  struct Case {
    const char* text;
    const char* field;
  };
  const Case cases[] = {{"plain text", "plain text"},     {"a,b", "\"a,b\""},   {"say \"hi\"", "\"say \"\"hi\"\"\""},
                        {"two\nlines", "\"two\nlines\""}, {"cr\r", "\"cr\r\""}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(SlotsCsvText, OneColumnPairPerSlotWithEmptyFieldsWhereNothingIsShown) {
  TonplotState state;
  state.Slots[1] = ConstantSlot(kKindFrd, -3.04, 200.0);  // phase shown wrapped, as saved
  state.Slots[1].OffsetDb = 1.0;
  state.Slots[1].Fmin = 1000.0;  // grid points 575 (1002.93 Hz) and 576 (1012.22 Hz)
  state.Slots[1].Fmax = 1020.0;
  state.Labels[1].Caption = "woofer, \"near\"";
  state.Slots[4] = ConstantSlot(kKindZma, 8.0, 10.0);
  state.Slots[4].PhaseHidden = true;
  state.Labels[4].Caption = "";
  state.Switches.ZLabelOn = true;  // as a ZMA load turns it on
  const std::vector<std::string> lines = Lines(SlotsCsvText(state));
  ASSERT_EQ(lines.size(), 1u + kGridPoints);
  EXPECT_EQ(lines[0], "Freq,\"f2 Mag (woofer, \"\"near\"\")\",\"f2 Phase (woofer, \"\"near\"\")\",z1 Mag,z1 Phase");
  EXPECT_EQ(lines[1], "5.00,,,,");  // below both slots' limits
  EXPECT_EQ(lines[1 + 574], "993.73,,,8.0,");
  EXPECT_EQ(lines[1 + 575], "1002.93,-2.0,-160.0,8.0,");
  EXPECT_EQ(lines[1 + 576], "1012.22,-2.0,-160.0,8.0,");
  EXPECT_EQ(lines[1 + 577], "1021.60,,,8.0,");
  // The dB label switch hides the levels of FRD slots, not the impedances.
  state.Switches.DbLabelOn = false;
  EXPECT_EQ(Lines(SlotsCsvText(state))[1 + 575], "1002.93,,-160.0,8.0,");
}

TEST(SlotsCsvText, WithoutResponsesOnlyTheFrequencies) {
  const std::vector<std::string> lines = Lines(SlotsCsvText(TonplotState{}));
  ASSERT_EQ(lines.size(), 1u + kGridPoints);
  EXPECT_EQ(lines[0], "Freq");
  EXPECT_EQ(lines[kGridPoints], "50000.00");
}

TEST(ValidUtf8, ReplacesEachByteThatBeginsNoCharacter) {
  struct Case {
    const char* text;
    const char* valid;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"Tieft\xC3\xB6ner \xCE\xA9 \xE2\x98\x91 \xF0\x9F\x8E\xB5",
       "Tieft\xC3\xB6ner \xCE\xA9 \xE2\x98\x91 \xF0\x9F\x8E\xB5"},
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},                                                                     // a byte of no sequence
      {"Latin-1 \xE9t\xE9", "Latin-1 \xEF\xBF\xBDt\xEF\xBF\xBD"},                // a lead byte without its tail
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // an overlong slash
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // beyond U+10FFFF
      {"end\xE2\x98", "end\xEF\xBF\xBD\xEF\xBF\xBD"},                            // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(ValidUtf8(c.text), c.valid) << c.text;
}

// A caption of another encoding is written the same way into the CSV and into the report.
TEST(SlotsCsvText, CaptionsThatAreNoUtf8AreReplacedAsInTheReport) {
  TonplotState state;
  state.Slots[0] = ConstantSlot(kKindFrd, 80.0, 0.0);
  state.Labels[0].Caption = "m\xE9ssung\xFF";
  const std::string valid = "m\xEF\xBF\xBDssung\xEF\xBF\xBD";
  EXPECT_EQ(Lines(SlotsCsvText(state))[0], "Freq,f1 Mag (" + valid + "),f1 Phase (" + valid + ")");
  const auto report = nlohmann::json::parse(ReportJsonText(state, ReportFigures(state, {})));
  EXPECT_EQ(report["slots"][0]["caption"], valid);
}

}  // namespace
}  // namespace tonplot
