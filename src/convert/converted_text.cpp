#include "convert/converted_text.h"

#include <algorithm>
#include <cstring>

#include "convert/plain_line.h"
#include "convert/shortest_number.h"

namespace tonplot {

namespace {

constexpr std::size_t kLineMax = 3 * kShortestNumberMax + 3;
constexpr std::size_t kChunk = 64 << 10;
constexpr std::size_t kPadding = 16;
constexpr std::size_t kFirstOutput = 4 << 20;

char* WriteTitle(char* out) {
  const std::size_t length = std::strlen(kConvertedTitle);
  std::memcpy(out, kConvertedTitle, length);
  out[length] = '\n';
  return out + length + 1;
}

char* WriteField(char* out, const ExportFields& fields, int i, double value) {
  const std::string_view shortest = fields.shortest[i];
  if (!shortest.empty()) {
    std::memcpy(out, shortest.data(), shortest.size());
    return out + shortest.size();
  }
  const std::string_view text = fields.text[i];
  if (fields.plain[i]) {
    if (char* end = WritePlainShortest(out, text)) return end;
  }
  return WriteShortest(out, value);
}

// Writes a number of a plain line; its text lies in the read buffer, which has kPadding bytes
// to spare after the data, and `out` has a line's room.
char* WritePlain(char* out, const plain::PlainNumber& number) {
  const std::size_t n = number.shortest.size();
  if (n != 0) {
    // A copy of fixed size is a single move; the bytes beyond the number are written over next.
    if (n <= kPadding) {
      std::memcpy(out, number.shortest.data(), kPadding);
    } else {
      std::memcpy(out, number.shortest.data(), n);
    }
    return out + n;
  }
  if (char* end = WritePlainShortest(out, number.text)) return end;
  return WriteShortest(out, number.value);
}

// Writes the points of an export in file order while they rise; false at the first that falls.
class OrderedWriter {
 public:
  explicit OrderedWriter(std::size_t sizeHint) : text_(sizeHint + kLineMax + 64, '\0') {
    pos_ = static_cast<std::size_t>(WriteTitle(text_.data()) - text_.data());
  }

  bool Take(const ExportFields& f) {
    const ExportPoint& p = f.point;
    if (points_ > 0 && p.freq < lastFreq_) return false;
    if (points_ > 0 && p.freq == lastFreq_) {
      pos_ = lastLine_;  // the later of equal frequencies stays
      --points_;
    }
    Reserve();
    lastLine_ = pos_;
    char* out = text_.data() + pos_;
    out = WriteField(out, f, 0, p.freq);
    *out++ = '\t';
    out = WriteField(out, f, 1, p.level);
    *out++ = '\t';
    out = WriteField(out, f, 2, p.phase);
    *out++ = '\n';
    pos_ = static_cast<std::size_t>(out - text_.data());
    lastFreq_ = p.freq;
    ++points_;
    return true;
  }

  enum class Plain { NotPlain, NotData, Unusable, Written, Falls };

  // Reads the line at p when it is of plain decimals and writes it in the same walk; `next` is
  // then where the next line starts, and `point` the line's point when it falls below the last.
  Plain TakePlain(const char* p, const char* end, const char*& next, ExportPoint& point) {
    Reserve();
    char* const start = text_.data() + pos_;
    char* out = start;
    double values[3] = {0.0, 0.0, 0.0};
    int count = 0;
    // Written after the text so far, and kept only once the whole line turns out a point.
    const char* lineEnd = plain::WalkPlainLine(p, [&](const plain::PlainNumber& number) {
      if (count < 3) {
        values[count] = number.value;
        out = WritePlain(out, number);
        *out++ = '\t';
      }
      ++count;
    });
    if (lineEnd == nullptr) return Plain::NotPlain;
    next = lineEnd == end ? end : lineEnd + 1;
    if (count < 2) return Plain::NotData;
    if (count == 2) *out++ = '0', *out++ = '\t';
    out[-1] = '\n';
    const double freq = values[0];
    if (!(freq > 0.0)) return Plain::Unusable;
    if (points_ > 0 && freq < lastFreq_) {
      point = {values[0], values[1], values[2]};
      return Plain::Falls;
    }
    const std::size_t length = static_cast<std::size_t>(out - start);
    if (points_ > 0 && freq == lastFreq_) {
      std::memmove(text_.data() + lastLine_, start, length);  // the later of equal frequencies stays
      pos_ = lastLine_ + length;
      return Plain::Written;
    }
    lastLine_ = pos_;
    pos_ += length;
    lastFreq_ = freq;
    ++points_;
    return Plain::Written;
  }

  // Room for one more line: a text that outgrows its estimate grows by a quarter at a time.
  void Reserve() {
    if (text_.size() - pos_ < kLineMax) text_.resize(text_.size() + text_.size() / 4 + kLineMax);
  }

  // The point lines written so far.
  std::string_view Body() const {
    const std::size_t title = std::strlen(kConvertedTitle) + 1;
    return std::string_view(text_).substr(title, pos_ - title);
  }

  std::string Finish() {
    text_.resize(pos_);
    return std::move(text_);
  }
  std::size_t Points() const { return points_; }

 private:
  std::string text_;
  std::size_t pos_ = 0;
  std::size_t lastLine_ = 0;
  std::size_t points_ = 0;
  double lastFreq_ = 0.0;
};

}  // namespace

std::string ConvertedText(const std::vector<ExportPoint>& points) {
  std::string text(std::strlen(kConvertedTitle) + 1 + points.size() * kLineMax, '\0');
  char* out = WriteTitle(text.data());
  for (const ExportPoint& p : points) {
    out = WriteShortest(out, p.freq);
    *out++ = '\t';
    out = WriteShortest(out, p.level);
    *out++ = '\t';
    out = WriteShortest(out, p.phase);
    *out++ = '\n';
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

bool ConvertExportStream(ByteSource& in, ConvertedExport& result, std::size_t sizeHint) {
  // Fresh memory costs more than the text written into it: the output is sized for a text as
  // long as the input, which a converted text seldom passes (it drops headers and padding zeros).
  OrderedWriter writer(sizeHint > 0 ? sizeHint : kFirstOutput);
  std::vector<ExportPoint> points;  // once a point falls: every usable point, in file order
  bool ordered = true;
  auto onLine = [&](const ExportFields& fields) {
    ++result.dataLines;
    if (!IsUsable(fields.point)) return;
    if (ordered) {
      if (writer.Take(fields)) return;
      // The text so far reads back to exactly its points.
      ordered = false;
      points = ReadExportPoints(writer.Body()).points;
    }
    points.push_back(fields.point);
  };
  std::vector<char> buffer(kChunk);
  std::size_t kept = 0;
  for (bool last = false; !last;) {
    // Bytes stay free after the data: the line feed the line walk stops at, and room for copies
    // of a fixed size.
    if (kept + 1 + kPadding >= buffer.size()) buffer.resize(buffer.size() * 2);  // a line longer than the buffer
    const std::size_t n = in.Read(buffer.data() + kept, buffer.size() - kept - 1 - kPadding);
    if (n == 0 && in.Failed()) return false;
    last = n == 0;
    const std::string_view fresh(buffer.data() + kept, n);
    std::size_t size = kept + n;
    const std::size_t eof = fresh.find('\x1a');
    if (eof != std::string_view::npos) {
      size = kept + eof;
      last = true;
    }
    char* const from = buffer.data() + kept;
    if (std::memchr(from, '\r', size - kept) != nullptr)
      size = kept + static_cast<std::size_t>(std::remove(from, buffer.data() + size, '\r') - from);
    const std::string_view text(buffer.data(), size);
    const std::size_t lastLineEnd = text.rfind('\n');
    const std::size_t complete = last ? size : (lastLineEnd == std::string_view::npos ? 0 : lastLineEnd + 1);
    // The line walk stops at a line feed: one stands after the complete lines while they are read.
    const char saved = buffer[complete];
    buffer[complete] = '\n';
    for (const char *p = buffer.data(), *e = p + complete; p != e;) {
      if (ordered) {
        const char* next = nullptr;
        ExportPoint point;
        const OrderedWriter::Plain taken = writer.TakePlain(p, e, next, point);
        if (taken != OrderedWriter::Plain::NotPlain) {
          result.dataLines += taken != OrderedWriter::Plain::NotData;
          if (taken == OrderedWriter::Plain::Falls) {
            ordered = false;
            points = ReadExportPoints(writer.Body()).points;
            points.push_back(point);
          }
          p = next;
          continue;
        }
      }
      ExportFields fields;
      bool data = false;
      p = ReadExportLine(p, e, fields, data);
      if (data) onLine(fields);
    }
    buffer[complete] = saved;
    kept = size - complete;
    std::memmove(buffer.data(), buffer.data() + complete, kept);
  }
  if (ordered) {
    result.points = writer.Points();
    result.text = writer.Finish();
  } else {
    OrderPoints(points);
    result.points = points.size();
    result.text = ConvertedText(points);
  }
  return true;
}

ConvertedExport ConvertExport(std::string_view text) {
  MemorySource in(text);
  ConvertedExport result;
  ConvertExportStream(in, result, text.size());
  return result;
}

}  // namespace tonplot
