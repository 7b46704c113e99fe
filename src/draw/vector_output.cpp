#include "draw/vector_output.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "draw/vector_painter.h"

namespace tonplot {

namespace {

// QPdfWriter stamps the document information with the time of writing and has no call to set or
// omit it; the entry is blanked with as many spaces, so every byte offset the file lists holds.
void BlankCreationDate(QByteArray& pdf) {
  const QByteArray key("/CreationDate (");
  const qsizetype start = pdf.indexOf(key);
  if (start < 0) return;
  const qsizetype end = pdf.indexOf(')', start + key.size());
  if (end < 0) return;
  pdf.replace(start, end + 1 - start, QByteArray(end + 1 - start, ' '));
}

// QSvgGenerator gives the size in rounded millimetres, which viewers turn into one pixel too many;
// the picture's own size in CSS pixels says exactly what the PNG is.
void SizeInPixels(QByteArray& svg, int width, int height) {
  const qsizetype start = svg.indexOf(" width=\"");
  const qsizetype end = start < 0 ? -1 : svg.indexOf('\n', start);
  if (end < 0) return;
  svg.replace(start, end - start, QStringLiteral(" width=\"%1\" height=\"%2\"").arg(width).arg(height).toUtf8());
}

// The painter's first font, which the SVG states before any text: the renderer's default, fixed
// here so that a picture does not change with a program's interface font.
QFont FirstFont() { return QFont(QStringLiteral("Sans Serif"), 9); }

}  // namespace

QByteArray SvgPicture(const DisplayList& list, int width, int height, const QFont& font) {
  QBuffer buffer;
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(width, height));
  generator.setViewBox(QRect(0, 0, width, height));
  generator.setResolution(96);
  generator.setTitle(QStringLiteral("Tonplot diagram"));
  QPainter painter(&generator);
  painter.setFont(FirstFont());
  PaintDisplayList(painter, list, font);
  painter.end();
  QByteArray svg = buffer.data();
  SizeInPixels(svg, width, height);
  return svg;
}

QByteArray PdfPicture(const DisplayList& list, int width, int height, const QFont& font) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  writer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setCreator(QStringLiteral("Tonplot"));
  writer.setTitle(QStringLiteral("Tonplot diagram"));
  QPainter painter(&writer);
  painter.setFont(FirstFont());
  PaintDisplayList(painter, list, font);
  painter.end();
  QByteArray pdf = buffer.data();
  BlankCreationDate(pdf);
  return pdf;
}

}  // namespace tonplot
