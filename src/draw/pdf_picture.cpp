#include "draw/pdf_picture.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <charconv>

#include "draw/vector_painter.h"

namespace tonplot {

namespace {

// The byte offsets that the cross-reference table and `startxref` give for everything after
// `from` are moved back by `removed` bytes; false when the table is not where Qt writes it.
bool ShiftOffsets(QByteArray& pdf, qsizetype from, qsizetype removed) {
  const qsizetype table = pdf.lastIndexOf("\nxref\n");
  const qsizetype start = pdf.lastIndexOf("\nstartxref\n");
  if (table < 0 || start < table) return false;
  // One section "0 N", then N entries of 20 bytes each: "0000000015 00000 n \n".
  if (!pdf.mid(table + 6).startsWith("0 ")) return false;
  const qsizetype countAt = table + 8;
  const qsizetype countEnd = pdf.indexOf('\n', countAt);
  long long count = 0;
  std::from_chars(pdf.constData() + countAt, pdf.constData() + countEnd, count);
  const qsizetype first = countEnd + 1;
  if (countEnd < 0 || first + 20 * count > start) return false;
  for (qsizetype entry = first; entry < first + 20 * count; entry += 20) {
    long long offset = 0;
    std::from_chars(pdf.constData() + entry, pdf.constData() + entry + 10, offset);
    if (pdf.at(entry + 17) != 'n' || offset <= from) continue;
    char digits[24];
    std::snprintf(digits, sizeof digits, "%010lld", offset - removed);
    pdf.replace(entry, 10, digits, 10);
  }
  const qsizetype number = start + 11;
  const qsizetype numberEnd = pdf.indexOf(' ', number) < 0 ? pdf.indexOf('\n', number) : pdf.indexOf(' ', number);
  long long offset = 0;
  std::from_chars(pdf.constData() + number, pdf.constData() + numberEnd, offset);
  pdf.replace(number, numberEnd - number, QByteArray::number(offset - removed));
  return true;
}

// QPdfWriter stamps the document information with the local time of writing, whose length
// depends on the time zone, and has no call to set or omit it; the entry is taken out and the
// offsets the file lists after it are moved back to match.
void RemoveCreationDate(QByteArray& pdf) {
  const QByteArray key("/CreationDate (");
  const qsizetype start = pdf.indexOf(key);
  if (start < 0) return;
  const qsizetype end = pdf.indexOf(')', start + key.size());
  if (end < 0) return;
  const qsizetype removed = end + 1 - start;
  QByteArray shortened = pdf;
  shortened.remove(start, removed);
  if (ShiftOffsets(shortened, start, removed)) {
    pdf = std::move(shortened);
    return;
  }
  // A layout this code does not know keeps its offsets: the date is blanked in place instead.
  pdf.replace(start, removed, QByteArray(removed, ' '));
}

}  // namespace

QByteArray PdfPicture(const DisplayList& list, int width, int height, const QFont& font, int scale) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  writer.setPageSize(
      QPageSize(QSizeF(width * scale, height * scale), QPageSize::Point, QString(), QPageSize::ExactMatch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setCreator(QStringLiteral("Tonplot"));
  writer.setTitle(QStringLiteral("Tonplot diagram"));
  QPainter painter(&writer);
  painter.scale(scale, scale);
  PaintDisplayList(painter, list, font);
  painter.end();
  QByteArray pdf = buffer.data();
  RemoveCreationDate(pdf);
  return pdf;
}

}  // namespace tonplot
