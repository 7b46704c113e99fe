#pragma once

#include <span>
#include <vector>

namespace tonplot {

// The minimum phase, in degrees and not wrapped, at each frequency of `at` (Hz, above 0) of the
// response whose level in dB is `levelsDb` at `freqs` (rising, above 0 Hz, finite levels). The
// level is read as the reader reads a file, linear in log frequency between the points, and goes
// on beyond the first and the last point with the least-squares slope of the data's first and
// last octave (of all of it when it spans less). Empty when the points or `at` are not so.
std::vector<double> MinimumPhaseAt(std::span<const double> freqs, std::span<const double> levelsDb,
                                   std::span<const double> at);

// The same at the response's own frequencies.
std::vector<double> MinimumPhase(std::span<const double> freqs, std::span<const double> levelsDb);

}  // namespace tonplot
