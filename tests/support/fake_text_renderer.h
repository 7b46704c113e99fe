#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/diagram/diagram_canvas.h"

namespace tonplot::testing {

// Fixed metrics (6 px per character, 13 px high) for core tests: it fills the text box with the
// background, paints the box's first column in the text colour and records every call.
class FakeTextRenderer : public TextRenderer {
 public:
  static constexpr int kCharWidth = 6;
  static constexpr int kHeight = 13;

  struct Drawn {
    int x;
    int y;
    std::string text;
    TColor color;
    TColor background;
  };

  int TextWidth(std::string_view text) const override { return kCharWidth * CharacterCount(text); }
  int TextHeight(std::string_view) const override { return kHeight; }

  void DrawText(DiagramCanvas& canvas, int x, int y, std::string_view text, TColor color, TColor background) override {
    const int w = TextWidth(text);
    for (int py = y; py < y + kHeight; ++py)
      for (int px = x; px < x + w; ++px) canvas.SetPixel(px, py, px == x ? color : background);
    drawn.push_back({x, y, std::string(text), color, background});
  }

  // The recorded calls whose text is `text`.
  std::vector<Drawn> Find(std::string_view text) const {
    std::vector<Drawn> found;
    for (const Drawn& d : drawn)
      if (d.text == text) found.push_back(d);
    return found;
  }

  std::vector<Drawn> drawn;

 private:
  // UTF-8 continuation bytes do not start a character.
  static int CharacterCount(std::string_view text) {
    int n = 0;
    for (char c : text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
  }
};

}  // namespace tonplot::testing
