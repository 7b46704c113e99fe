#pragma once

#include <cstdint>

#include "core/response/response_slot.h"
#include "core/response/view_range.h"

namespace tonplot {

// Pixel layout of the diagram image; only the image size, MarginLeft and DbLabelRight change.
struct DiagramGeometry {
  int ImageHeight = 301;
  int ImageWidth = 629;
  int MarginLeft = 64;
  int MarginRight = 30;
  int MarginTop = 30;
  int MarginBottom = 39;
  int DbLabelRight = 60;
  int UnitCaptionTop = 6;
  int OhmLabelRight = 30;
  int DegLabelInset = 26;
  int FooterInset = 15;
  int MakerTextInset = 3;

  int PlotWidth() const { return ImageWidth - MarginLeft - MarginRight; }
  int PlotHeight() const { return ImageHeight - MarginTop - MarginBottom; }
};

// Which scales, labels and curves the diagram draws; index 0..7 is the settings dialog's
// check-box order (HzLabel, HzScale, dBLabel, dBScale, PhaseLabel, PhaseScale, ZLabel, ZScale).
struct DiagramSwitches {
  // The field of index i, for const and non-const access alike.
  template <typename Self>
  static auto& At(Self& s, int i) {
    decltype(&s.HzLabelOn) table[] = {&s.HzLabelOn,    &s.HzScaleOn,    &s.DbLabelOn, &s.DbScaleOn,
                                      &s.PhaseLabelOn, &s.PhaseScaleOn, &s.ZLabelOn,  &s.ZScaleOn};
    return *table[i];
  }

  bool HzLabelOn = true;
  bool HzScaleOn = true;
  bool DbLabelOn = true;
  bool DbScaleOn = true;
  bool PhaseLabelOn = true;
  bool PhaseScaleOn = false;
  bool ZLabelOn = false;
  bool ZScaleOn = false;
  bool PhasePixels = true;

  bool& operator[](int i) { return At(*this, i); }
  const bool& operator[](int i) const { return At(*this, i); }
};

// DiagramSwitches indices of the dB and ohm label switches, which a load or "=" turns on.
inline constexpr int kDbLabelSwitch = 2;
inline constexpr int kZLabelSwitch = 6;

// The five diagram colours; a default-constructed value is the setup dialog's Default.
struct DiagramColors {
  // The field of index i, for const and non-const access alike.
  template <typename Self>
  static auto& At(Self& c, int i) {
    decltype(&c.BackgroundColor) table[] = {&c.BackgroundColor, &c.DbGridColor, &c.TextLabelColor, &c.DegGridColor,
                                            &c.OhmGridColor};
    return *table[i];
  }

  TColor BackgroundColor = 0xFFFFFF;
  TColor DbGridColor = 0x808080;
  TColor OhmGridColor = 0x800080;
  TColor DegGridColor = 0x0000FF;
  TColor TextLabelColor = 0x000000;

  // Colour i in the setup dialog's panel order: background, dB grid, text label, degree grid, ohm grid.
  TColor& operator[](int i) { return At(*this, i); }
  const TColor& operator[](int i) const { return At(*this, i); }
};

inline constexpr int kDiagramColorCount = 5;

// What the user chooses for the diagram in the setup dialog.
struct DiagramState {
  DiagramColors Colors;
  DiagramSwitches Switches;
};

// What each redraw works out before painting: the image size and margins (chosen while frequency
// labels are on, kept otherwise) and the level at the top of the dB scale.
struct DiagramLayout {
  DiagramGeometry Geometry;
  double DbScaleTop = 0.0;
};

// The shown ranges on the laid-out image: all that a mapping between values and pixels reads.
struct PlotFrame : ViewRange, DiagramLayout {};

// All that one redraw reads: the slots, the shown ranges, the user's diagram choices and the
// layout. The layout step replaces its layout part; painting only reads.
struct PlotState : SlotModel, PlotFrame, DiagramState {
  const DiagramLayout& Layout() const { return *this; }
  void SetLayout(const DiagramLayout& layout) { static_cast<DiagramLayout&>(*this) = layout; }
};

}  // namespace tonplot
