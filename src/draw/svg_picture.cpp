/*
 * Turns a recorded list of drawing operations into the text of an SVG document, appended piece by
 * piece to one string. SvgPicture writes the header with its open group, then walks the list in
 * order, so later shapes cover earlier ones. Lines and dots are taken in runs, and their helpers
 * return the first operation not consumed; rectangles and text are taken singly. The helpers lean
 * on the group's attributes, such as no fill and a stroke one unit wide.
 */
#include "draw/svg_picture.h"

#include <QFontMetricsF>

#include <map>
#include <vector>

#include "core/convert/shortest_number.h"
#include "core/report/utf8_text.h"
#include "draw/dot_runs.h"

namespace tonplot {

namespace {

using Ops = DisplayList::const_iterator;

// The gaps shut out surrogates, U+FFFE, U+FFFF and the controls below U+0020 other than tab, line
// feed and carriage return.
bool AllowedInXml(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
}

// The shortest text that reads back as `value`, whatever the locale.
void AppendNumber(std::string& out, double value) {
  char buffer[kShortestNumberMax];
  out.append(buffer, WriteShortest(buffer, value));
}

// A number of a path after the previous one: a minus sign separates it as well as a space does.
void AppendPathNumber(std::string& out, double value) {
  // A command letter separates too: after 'l', the numbers 2, 3, 2 and -2 become "l2 3 2-2".
  if (value >= 0 && !out.empty() && out.back() != 'M' && out.back() != 'l') out += ' ';
  AppendNumber(out, value);
}

void AppendColour(std::string& out, TColor c) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += '#';
  // Red sits in the lowest byte, so 0x0000FF comes out as #ff0000.
  for (const int shift : {0, 8, 16}) {
    const unsigned channel = c >> shift & 0xFF;
    out += kDigits[channel >> 4];
    out += kDigits[channel & 0xF];
  }
}

// ` name="`, for the value and its closing quote to follow.
void OpenAttribute(std::string& out, std::string_view name) {
  out += ' ';
  out += name;
  out += "=\"";
}

void AppendAttribute(std::string& out, std::string_view name, double value) {
  OpenAttribute(out, name);
  AppendNumber(out, value);
  out += '"';
}

void AppendColourAttribute(std::string& out, std::string_view name, TColor c) {
  OpenAttribute(out, name);
  AppendColour(out, c);
  out += '"';
}

// `paint` names the attribute that takes the colour; with "stroke" the inside stays open, because
// the group sets no fill.
void AppendRect(std::string& out, double x, double y, double w, double h, std::string_view paint, TColor c) {
  out += "<rect";
  AppendAttribute(out, "x", x);
  AppendAttribute(out, "y", y);
  AppendAttribute(out, "width", w);
  AppendAttribute(out, "height", h);
  AppendColourAttribute(out, paint, c);
  out += "/>\n";
}

// Lines that continue one another in one colour as one path through the pixel centres, each step
// relative to the last point; returns the end.
Ops AppendPolyline(std::string& out, Ops op, Ops end) {
  const TColor color = op->color;
  out += "<path";
  AppendColourAttribute(out, "stroke", color);
  std::string d = "M";
  AppendPathNumber(d, op->x0 + 0.5);
  AppendPathNumber(d, op->y0 + 0.5);
  d += 'l';
  int x = op->x0, y = op->y0;
  // The first pass always matches, since x and y begin at this line's own start, so the caller's
  // loop is sure to advance.
  for (; op != end && op->kind == DrawOp::Kind::Line && op->color == color && op->x0 == x && op->y0 == y; ++op) {
    AppendPathNumber(d, op->x1 - x);
    AppendPathNumber(d, op->y1 - y);
    x = op->x1;
    y = op->y1;
  }
  out += " d=\"" + d + "\"/>\n";
  return op;
}

// The dots of one colour: a dashed path for each spacing of their runs, one path of unit squares
// for the rest; returns the end.
Ops AppendDots(std::string& out, Ops op, Ops end) {
  const TColor color = op->color;
  std::vector<DotAt> dots;
  op = GatherDots(op, end, dots);
  std::map<int, std::string> lines;  // path data by the dots' spacing
  std::string squares;
  for (const DotRun& run : DotRuns(std::move(dots))) {
    if (run.count == 1) {
      squares += 'M';
      AppendNumber(squares, run.x);
      squares += ' ';
      AppendNumber(squares, run.y);
      // A filled square follows pixel edges, so its corner needs no half-pixel shift.
      squares += "h1v1h-1z";
      continue;
    }
    // A dashed line runs through the pixel centres, its dashes one pixel long.
    std::string& d = lines[run.step];
    d += 'M';
    // Only the coordinate across the line moves to the pixel centre; along it the path starts at
    // the pixel's edge, where the first dash begins.
    AppendNumber(d, run.vertical ? run.x + 0.5 : run.x);
    d += ' ';
    AppendNumber(d, run.vertical ? run.y : run.y + 0.5);
    d += run.vertical ? 'v' : 'h';
    // The length ends with the last dot: 4 dots at spacing 3 give 10, which dashes of 1 and gaps
    // of 2 mark at 0, 3, 6 and 9.
    AppendNumber(d, (run.count - 1) * run.step + 1);
  }
  for (const auto& [step, d] : lines) {
    out += "<path";
    AppendColourAttribute(out, "stroke", color);
    // Dots at spacing 1 touch, so their line stays solid.
    if (step > 1) out += " stroke-dasharray=\"1 " + std::to_string(step - 1) + '"';
    out += " d=\"" + d + "\"/>\n";
  }
  if (squares.empty()) return op;
  out += "<path";
  AppendColourAttribute(out, "fill", color);
  out += " d=\"" + squares + "\"/>\n";
  return op;
}

void AppendRectangle(std::string& out, const DrawOp& op) {
  const int w = op.x1 - op.x0, h = op.y1 - op.y0;
  AppendRect(out, op.x0, op.y0, w, h, "fill", op.fill);
  // The outline runs half a pixel inside the box, so its stroke covers just the outermost pixels:
  // a width of 10 from 0 is stroked from 0.5 to 9.5.
  if (op.color != op.fill) AppendRect(out, op.x0 + 0.5, op.y0 + 0.5, w - 1, h - 1, "stroke", op.color);
}

void AppendText(std::string& out, const DrawOp& op, double ascent) {
  AppendRect(out, op.x0, op.y0, op.x1 - op.x0, op.y1 - op.y0, "fill", op.fill);
  out += "<text";
  AppendAttribute(out, "x", op.x0);
  // SVG places text by its baseline, hence the ascent below the box's top.
  AppendAttribute(out, "y", op.y0 + ascent);
  AppendColourAttribute(out, "fill", op.color);
  out += '>';
  AppendXmlText(out, op.text);
  out += "</text>\n";
}

void AppendHeader(std::string& out, int width, int height, const QFont& font, int scale) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg";
  AppendAttribute(out, "width", width * scale);
  AppendAttribute(out, "height", height * scale);
  // The view box stays unscaled, so the shapes keep pixel coordinates whatever `scale` is.
  out += " viewBox=\"0 0 " + std::to_string(width) + ' ' + std::to_string(height) + '"';
  out += " xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\">\n<title>Tonplot diagram</title>\n";
  out += "<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"butt\" stroke-linejoin=\"bevel\" font-family=\"";
  AppendXmlText(out, font.family().toStdString());
  out += '"';
  // Qt reports a pixel size of -1 for a font sized in points, and the point size is used then.
  AppendAttribute(out, "font-size", font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF());
  out += " xml:space=\"preserve\">\n";
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view text) {
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = Utf8SequenceAt(text, code);
    if (length == 0 || !AllowedInXml(code)) {
      out += kUtf8Replacement;
      // Malformed input drops one byte at a time, so the loop always advances; a decoded but
      // disallowed character goes whole, for a single replacement.
      text.remove_prefix(length == 0 ? 1 : length);
      continue;
    }
    switch (code) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
}

std::string SvgPicture(const DisplayList& list, int width, int height, const QFont& font, int scale) {
  std::string out;
  AppendHeader(out, width, height, font, scale);
  const double ascent = QFontMetricsF(font).ascent();
  for (Ops op = list.begin(); op != list.end();) {
    switch (op->kind) {
      case DrawOp::Kind::Line:
        op = AppendPolyline(out, op, list.end());
        // The helper has already stepped past its run, so `continue` skips the increment below,
        // which would lose an operation.
        continue;
      case DrawOp::Kind::Dot:
        op = AppendDots(out, op, list.end());
        continue;
      case DrawOp::Kind::Rectangle:
        AppendRectangle(out, *op);
        break;
      case DrawOp::Kind::Text:
        AppendText(out, *op, ascent);
        break;
    }
    ++op;
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace tonplot
