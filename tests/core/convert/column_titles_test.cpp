// Which columns a header line names, as exports title them.
#include "core/convert/column_titles.h"

#include <gtest/gtest.h>

namespace tonplot {
namespace {

// Each header is split by ColumnNames and read by ReadTitles together with the number of fields in
// a data line, so a title row must also fit the data's width.
TEST(ReadTitles, NamesTheLevelAndThePhaseOrNone) {
  struct Case {
    const char* line;
    int fields;
    bool impedance;
    bool titles;
    // Columns count from 0 and -1 means none: "Freq Phase Mag" has its level in 2 and its phase in
    // 1. The last number is how many frequency columns there are, 2 for "X,Y,X,Y".
    int level, phase, frequencies;
  };
  // Some headers appear twice to show the effect of the impedance flag: the same four titles give
  // level 1 without it, and level 2 with phase 3 when it is set.
  const Case cases[] = {
      {"* Freq(Hz) SPL(dB) Phase(degrees)", 3, false, true, 1, 2, 1},
      {"Frequency [Hz]  Magnitude [dB]  Phase [deg]", 3, false, true, 1, 2, 1},
      {"\"Frequency (Hz)\",\"SPL (dB)\",\"Phase (degrees)\"", 3, false, true, 1, 2, 1},
      {"# freq_Hz\tSPL_dB", 2, false, true, 1, -1, 1},
      {"Freq Phase Mag", 3, false, true, 2, 1, 1},
      {"Freq Hz dB deg", 3, false, true, 1, 2, 1},
      {"Freq, dB, Group Delay (sec)", 3, false, true, 1, -1, 1},
      {"frequency,raw,error,smoothed,error_smoothed", 5, false, true, 1, -1, 1},
      {"Freq, Real, Imag", 3, true, true, 1, -1, 1},
      {"Freq(Hz) Impedance(Ohm) Phase(Deg)", 3, true, true, 1, 2, 1},
      {"Freq (hertz)  SPL (dB)  Ze (ohms)  ZePhase (deg)", 4, false, true, 1, -1, 1},
      {"Freq (hertz)  SPL (dB)  Ze (ohms)  ZePhase (deg)", 4, true, true, 2, 3, 1},
      {"* Data: db(Response), Group Delay (sec)", 3, false, true, 1, -1, 1},
      {"Frequency, SPL, Phase, Impedance, Impedance Phase", 5, false, true, 1, 2, 1},
      {"Frequency, SPL, Phase, Impedance, Impedance Phase", 5, true, true, 3, 4, 1},
      {"Frequency\tSPL\tFrequency\tSPL", 4, false, true, 1, -1, 2},
      {"X,Y,X,Y", 4, false, true, 1, -1, 2},
      {"* Measurement data measured by REW V5.18", 3, false, false, 0, 0, 0},
      {"Freq SPL Phase", 5, false, false, 0, 0, 0},
      {"SPL Freq Phase", 3, false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = ColumnNames(c.line);
    TitledColumns columns;
    ASSERT_EQ(ReadTitles(names, c.fields, c.impedance, columns), c.titles) << c.line;
    // For a line that is no title row the zeros in the table are not compared.
    if (!c.titles) continue;
    EXPECT_EQ(columns.level, c.level) << c.line;
    EXPECT_EQ(columns.phase, c.phase) << c.line;
    EXPECT_EQ(columns.frequencies.size(), static_cast<std::size_t>(c.frequencies)) << c.line;
  }
}

}  // namespace
}  // namespace tonplot
