#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tonplot {

// A colour laid out 0x00BBGGRR: red in the low byte.
using TColor = std::uint32_t;

inline constexpr int SlotCount = 9;
inline constexpr int ResultSlot = 8;
inline constexpr char kKindFrd = 'F';
inline constexpr char kKindZma = 'Z';

inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// The limits of a slot's dB offset.
inline constexpr double OffsetLow = -100.0;
inline constexpr double OffsetHigh = 100.0;

// One response: a loaded FRD or ZMA file, or the calculator's result.
struct ResponseSlot {
  char Kind = 0;
  bool Loaded = false;
  bool MagHidden = false;
  bool PhaseHidden = false;
  double Fmin = 0.0;
  double Fmax = 0.0;
  TColor MagColor = 0;
  TColor PhaseColor = 0;
  std::vector<double> Freqs;
  std::vector<double> Magnitudes;
  std::vector<double> Phases;
  double Peak = 0.0;
  double OffsetDb = 0.0;
  int SmoothingIndex = 0;
  bool EditMag = false;
  bool EditPhase = false;
};

using SlotArray = std::array<ResponseSlot, SlotCount>;

// The nine slots as they are right after start-up: empty, with their default colours.
SlotArray MakeSlots();

// The nine slots and the ratio of the frequency grid they share (set by every load and "=").
struct SlotModel {
  SlotArray Slots = MakeSlots();
  double GridRatio = 0.0;
};

// The kind a slot's load button writes ('F' for FRD slots and the result, 'Z' for ZMA slots).
char KindOfSlot(int index);

// The slot's short name: f1..f4, z1..z4, r.
std::string SlotName(int index);

// Frees a slot's three arrays; the slot then holds no response.
void ReleaseArrays(ResponseSlot& slot);

// The highest of `magnitudes`, and `floor` when none reaches it; the later of equal values wins.
double PeakLevel(const std::vector<double>& magnitudes, double floor);

// A slot's frequency limits Fmin ... Fmax, both included: only points within them are drawn and
// saved. A copy, so that a walk over the points need not read the slot again.
struct FrequencyLimits {
  double min = 0.0;
  double max = 0.0;
  bool Contains(double f) const { return min <= f && f <= max; }
};
inline FrequencyLimits LimitsOf(const ResponseSlot& slot) { return {slot.Fmin, slot.Fmax}; }

// Loaded, with all three arrays covering the whole grid: only such a slot is drawn, saved or edited.
bool HoldsResponse(const ResponseSlot& slot);

}  // namespace tonplot
