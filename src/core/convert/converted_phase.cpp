/*
 * Parses the converted text back into points, replaces their phases and writes the whole text
 * anew, assigning it only once no early return is left.
 */
#include "core/convert/converted_phase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/convert/export_reader.h"
#include "core/response/minimum_phase.h"
#include "core/response/smoothing.h"

namespace tonplot {

PhaseOutcome ChoosePhase(ConvertedExport& done, PhaseChoice choice, bool force, bool ohms) {
  if (choice == PhaseChoice::Keep || (choice == PhaseChoice::Zero && !force)) return PhaseOutcome::Written;
  // The converted text reads back to the very points it was written from.
  std::vector<ExportPoint> points = ReadExportPoints(done.text).points;
  const bool ownPhase = std::any_of(points.begin(), points.end(), [](const ExportPoint& p) { return p.phase != 0.0; });
  if (ownPhase && !force) return PhaseOutcome::OwnKept;
  if (choice == PhaseChoice::Zero) {
    for (ExportPoint& p : points) p.phase = 0.0;
  } else {
    std::vector<double> freqs, levels;
    for (const ExportPoint& p : points) {
      freqs.push_back(p.freq);
      // 1 ohm becomes 0 dB and 10 ohms 20 dB; 0 gives minus infinity and a negative level NaN.
      levels.push_back(ohms ? 20.0 * std::log10(p.level) : p.level);
    }
    const std::vector<double> phases = MinimumPhase(freqs, levels);
    // The loop below indexes the phases by point, so a result of any other length has to stop
    // here.
    if (phases.size() != points.size()) return PhaseOutcome::NoMinimum;
    for (std::size_t i = 0; i < points.size(); ++i) points[i].phase = WrapPhase(phases[i]);
  }
  done.text = ConvertedText(points);
  return PhaseOutcome::Written;
}

}  // namespace tonplot
