#include "core/convert/converted_text.h"

#include <algorithm>
#include <cstring>

#include "core/convert/plain_line.h"
#include "core/convert/shortest_number.h"

namespace tonplot {

namespace {

constexpr std::size_t kLineMax = 3 * kShortestNumberMax + 3;
constexpr std::size_t kChunk = 64 << 10;
constexpr std::size_t kPadding = 16;
constexpr std::size_t kFirstOutput = 4 << 20;

char* WriteTitle(char* out) {
  out = std::copy_n(kConvertedTitle, std::strlen(kConvertedTitle), out);
  *out++ = '\n';
  return out;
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

namespace {

// The text of an export a chunk at a time: carriage returns dropped, ended at 0x1A, complete lines
// handed on and the rest kept for the next chunk.
class ChunkReader {
 public:
  explicit ChunkReader(ByteSource& in) : in_(in), buffer_(kChunk) {}

  // The next run of complete lines (the last may lack its line feed), followed in memory by a
  // line feed and kPadding readable bytes; false at the end, `failed` on a read error.
  bool Next(std::string_view& lines, bool& failed) {
    Restore();
    if (last_) return false;
    // Bytes stay free after the data: the line feed the line walk stops at, and room for copies
    // of a fixed size.
    if (kept_ + 1 + kPadding >= buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a long line
    const std::size_t n = in_.Read(buffer_.data() + kept_, buffer_.size() - kept_ - 1 - kPadding);
    failed = n == 0 && in_.Failed();
    last_ = n == 0;
    char* const from = buffer_.data() + kept_;
    std::size_t size = kept_ + n;
    if (const void* eof = std::memchr(from, '\x1a', n)) {
      size = static_cast<std::size_t>(static_cast<const char*>(eof) - buffer_.data());
      last_ = true;
    }
    if (std::memchr(from, '\r', size - kept_) != nullptr)
      size = kept_ + static_cast<std::size_t>(std::remove(from, buffer_.data() + size, '\r') - from);
    const std::size_t lastLineEnd = std::string_view(buffer_.data(), size).rfind('\n');
    complete_ = last_ ? size : (lastLineEnd == std::string_view::npos ? 0 : lastLineEnd + 1);
    size_ = size;
    saved_ = buffer_[complete_];
    buffer_[complete_] = '\n';
    lines = std::string_view(buffer_.data(), complete_);
    return !failed;
  }

 private:
  // Puts back the byte the line feed stood on and moves the incomplete line to the front.
  void Restore() {
    if (size_ == 0 && complete_ == 0 && kept_ == 0) return;
    buffer_[complete_] = saved_;
    kept_ = size_ - complete_;
    std::memmove(buffer_.data(), buffer_.data() + complete_, kept_);
    size_ = complete_ = 0;
  }

  ByteSource& in_;
  std::vector<char> buffer_;
  std::size_t kept_ = 0, size_ = 0, complete_ = 0;
  char saved_ = '\0';
  bool last_ = false;
};

// The conversion of one export: in file order while its points rise, then as sorted points.
class StreamConversion {
 public:
  explicit StreamConversion(std::size_t sizeHint) : writer_(sizeHint > 0 ? sizeHint : kFirstOutput) {}

  void Lines(std::string_view lines) {
    for (const char *p = lines.data(), *e = p + lines.size(); p != e;) {
      if (ordered_ && TakePlain(p, e)) continue;
      ExportFields fields;
      bool data = false;
      p = ReadExportLine(p, e, fields, data);
      if (data) Take(fields);
    }
  }

  void Finish(ConvertedExport& result) {
    result.dataLines = dataLines_;
    if (ordered_) {
      result.points = writer_.Points();
      result.text = writer_.Finish();
      return;
    }
    OrderPoints(points_);
    result.points = points_.size();
    result.text = ConvertedText(points_);
  }

 private:
  // A plain line, read and written in one walk; false sends it the general way.
  bool TakePlain(const char*& p, const char* e) {
    const char* next = nullptr;
    ExportPoint point;
    const OrderedWriter::Plain taken = writer_.TakePlain(p, e, next, point);
    if (taken == OrderedWriter::Plain::NotPlain) return false;
    dataLines_ += taken != OrderedWriter::Plain::NotData;
    if (taken == OrderedWriter::Plain::Falls) Unordered(point);
    p = next;
    return true;
  }

  void Take(const ExportFields& fields) {
    ++dataLines_;
    if (!IsUsable(fields.point)) return;
    if (ordered_ && writer_.Take(fields)) return;
    if (ordered_) return Unordered(fields.point);
    points_.push_back(fields.point);
  }

  // A point fell below the last: the text so far reads back to exactly its points, and from now
  // on points are gathered to be sorted.
  void Unordered(const ExportPoint& point) {
    ordered_ = false;
    points_ = ReadExportPoints(writer_.Body()).points;
    points_.push_back(point);
  }

  OrderedWriter writer_;
  std::vector<ExportPoint> points_;
  std::size_t dataLines_ = 0;
  bool ordered_ = true;
};

}  // namespace

bool ConvertExportStream(ByteSource& in, ConvertedExport& result, std::size_t sizeHint) {
  // Fresh memory costs more than the text written into it: the output is sized for a text as
  // long as the input, which a converted text seldom passes (it drops headers and padding zeros).
  StreamConversion conversion(sizeHint);
  ChunkReader reader(in);
  std::string_view lines;
  bool failed = false;
  while (reader.Next(lines, failed)) conversion.Lines(lines);
  if (failed) return false;
  conversion.Finish(result);
  return true;
}

ConvertedExport ConvertExport(std::string_view text) {
  MemorySource in(text);
  ConvertedExport result;
  ConvertExportStream(in, result, text.size());
  return result;
}

}  // namespace tonplot
