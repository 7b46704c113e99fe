#include "draw/qt_text_renderer.h"

#include <algorithm>

#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>

#include "core/response/number_text.h"
#include "draw/qt_color.h"

namespace tonplot {

namespace {

QFont DiagramFont() {
  // Condensed at 11 px has the 13-pixel line height the layout expects and fits "100.0" left of the plot.
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  font.setPixelSize(11);
  // Full hinting rounds advances and makes "100.0" 27 px; vertical hinting keeps crisp rows and true widths.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The characters of scale numbers, units and the footer: no pair of them forms a ligature, so their
// glyphs follow one another by kerned advances exactly as Qt's shaping places them.
bool ScaleText(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return IsDigit(c) || std::string_view("-.BHOVadeghkmorsz").find(c) != std::string_view::npos;
  });
}

}  // namespace

QtTextRenderer::QtTextRenderer() : font_(DiagramFont()), metrics_(font_) {}

int QtTextRenderer::TextWidth(std::string_view text) const {
  if (!picture_) return metrics_.horizontalAdvance(ToQString(text));
  return Shape(text).width;
}

const QtTextRenderer::Shaped& QtTextRenderer::Shape(std::string_view text) const {
  // Within one picture every label is shaped once, however often the layout asks and draws it.
  auto [entry, fresh] = picture_->labels.try_emplace(std::string(text));
  Shaped& shaped = entry->second;
  if (!fresh) return shaped;
  const QString s = ToQString(text);
  const QList<quint32> glyphs = ScaleText(text) ? picture_->raw.glyphIndexesForString(s) : QList<quint32>();
  if (glyphs.isEmpty() || glyphs.contains(0u)) {
    shaped.width = metrics_.horizontalAdvance(s);
    return shaped;
  }
  // Advances are whole 64ths of a pixel, so these sums are exact, as in Qt's own layout.
  const QList<QPointF> advances = picture_->raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
  QList<QPointF> positions(glyphs.size());
  double pen = 0.0;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    positions[i] = QPointF(pen, 0.0);
    pen += advances[i].x();
  }
  shaped.width = qRound(pen);
  shaped.glyphs.setRawFont(picture_->raw);
  shaped.glyphs.setGlyphIndexes(glyphs);
  shaped.glyphs.setPositions(positions);
  return shaped;
}

void QtTextRenderer::BeginPicture(DiagramCanvas& canvas) {
  picture_ = std::make_unique<Picture>();
  picture_->canvas = &canvas;
  picture_->raw = QRawFont::fromFont(font_);
  if (canvas.Width() == 0 || canvas.Height() == 0) return;
  // TColor's byte order in memory (R, G, B, 0) is QImage's RGBX8888.
  picture_->image = QImage(reinterpret_cast<uchar*>(canvas.Raster().data()), canvas.Width(), canvas.Height(),
                           canvas.Width() * 4, QImage::Format_RGBX8888);
  picture_->painter = std::make_unique<QPainter>(&picture_->image);
  picture_->painter->setFont(font_);
  picture_->strip = QImage(canvas.Width(), metrics_.height(), QImage::Format_RGBX8888);
  picture_->stripPainter = std::make_unique<QPainter>(&picture_->strip);
}

void QtTextRenderer::EndPicture() {
  if (picture_ && picture_->painter) picture_->painter->end();
  if (picture_ && picture_->stripPainter) picture_->stripPainter->end();
  picture_.reset();
}

int QtTextRenderer::TextHeight(std::string_view) const { return metrics_.height(); }

void QtTextRenderer::Paint(QPainter& painter, int x, int y, int w, int h, const QString& s, const Shaped* shaped,
                           TColor color, TColor background) {
  // Glyphs that overhang their advance stay inside the box, so the text never reaches the plot.
  painter.setClipRect(x, y, w, h);
  painter.fillRect(x, y, w, h, ToQColor(background));
  painter.setPen(ToQColor(color));
  const QPointF baseline(x, y + metrics_.ascent());
  if (shaped && !shaped->glyphs.isEmpty()) {
    painter.drawGlyphRun(baseline, shaped->glyphs);
  } else {
    painter.drawText(baseline, s);
  }
}

// The same pixels as Paint with its clip rectangle: the strip starts at the box's left edge and is
// the box's height, and only the box's columns are copied; Qt blends clipped and unclipped glyph
// pixels alike, but a clip rectangle costs it a table of the whole image's rows per label.
void QtTextRenderer::PaintOnStrip(DiagramCanvas& canvas, int x, int y, int w, const Shaped& shaped, TColor color,
                                  TColor background) {
  QPainter& painter = *picture_->stripPainter;
  const int h = picture_->strip.height();
  painter.fillRect(0, 0, w, h, ToQColor(background));
  painter.setPen(ToQColor(color));
  painter.drawGlyphRun(QPointF(0, metrics_.ascent()), shaped.glyphs);
  const int x0 = std::max(0, x), x1 = std::min(canvas.Width(), x + w);
  const int y0 = std::max(0, y), y1 = std::min(canvas.Height(), y + h);
  auto& raster = canvas.Raster();
  const auto width = static_cast<std::size_t>(canvas.Width());
  for (int py = y0; py < y1; ++py) {
    const auto* from = reinterpret_cast<const TColor*>(picture_->strip.constScanLine(py - y)) + (x0 - x);
    TColor* to = raster.data() + static_cast<std::size_t>(py) * width + static_cast<std::size_t>(x0);
    // Qt writes 0xFF into the unused byte; TColor keeps it 0.
    for (int px = x0; px < x1; ++px) *to++ = *from++ & 0x00FFFFFF;
  }
}

void QtTextRenderer::DrawText(DiagramCanvas& canvas, int x, int y, std::string_view text, TColor color,
                              TColor background) {
  const bool inPicture = picture_ && picture_->canvas == &canvas && picture_->painter;
  const Shaped* shaped = inPicture ? &Shape(text) : nullptr;
  const int w = shaped ? shaped->width : TextWidth(text);
  const int h = metrics_.height();
  // A box wholly off the raster draws nothing (and keeps Qt's int coordinates from overflowing).
  if (x >= canvas.Width() || y >= canvas.Height() || 0LL + x + w <= 0 || 0LL + y + h <= 0) return;
  if (inPicture && !shaped->glyphs.isEmpty() && w <= picture_->strip.width()) {
    PaintOnStrip(canvas, x, y, w, *shaped, color, background);
    return;
  }
  const QString s = shaped && !shaped->glyphs.isEmpty() ? QString() : ToQString(text);
  if (inPicture) {
    Paint(*picture_->painter, x, y, w, h, s, shaped, color, background);
  } else {
    // TColor's byte order in memory (R, G, B, 0) is QImage's RGBX8888.
    QImage image(reinterpret_cast<uchar*>(canvas.Raster().data()), canvas.Width(), canvas.Height(), canvas.Width() * 4,
                 QImage::Format_RGBX8888);
    QPainter painter(&image);
    painter.setFont(font_);
    Paint(painter, x, y, w, h, s, nullptr, color, background);
  }
  // Qt writes 0xFF into the unused byte; TColor keeps it 0.
  const int x0 = std::max(0, x), x1 = std::min(canvas.Width(), x + w);
  const int y0 = std::max(0, y), y1 = std::min(canvas.Height(), y + h);
  auto& raster = canvas.Raster();
  const auto width = static_cast<std::size_t>(canvas.Width());
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px)
      raster[static_cast<std::size_t>(py) * width + static_cast<std::size_t>(px)] &= 0x00FFFFFF;
}

}  // namespace tonplot
