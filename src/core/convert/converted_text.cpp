#include "core/convert/converted_text.h"

#include <algorithm>
#include <cstring>

#include "core/convert/export_text.h"
#include "core/convert/plain_line.h"
#include "core/convert/shortest_number.h"

namespace tonplot {

namespace {

constexpr std::size_t kLineMax = 3 * kShortestNumberMax + 3;
constexpr std::size_t kPadding = ExportChunkReader::kPadding;
constexpr std::size_t kFirstOutput = 4 << 20;
// The output is sized from the input's size up to this; a larger text grows as it is written.
constexpr std::size_t kOutputFromSizeMax = 64 << 20;

char* WriteTitle(char* out) {
  out = std::copy_n(kConvertedTitle, std::strlen(kConvertedTitle), out);
  *out++ = '\n';
  return out;
}

// Writes the value of a column from its own text where that is its shortest.
char* WriteField(char* out, const ExportFields& fields, int column, double value) {
  if (column < 0 || column >= fields.kept) return WriteShortest(out, value);
  const std::string_view shortest = fields.shortest[column].View();
  if (!shortest.empty()) {
    std::memcpy(out, shortest.data(), shortest.size());
    return out + shortest.size();
  }
  if (fields.plain[column]) {
    if (char* end = WritePlainShortest(out, fields.text[column].View())) return end;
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

// The points of a converted text's point lines, as they were written.
std::vector<ExportPoint> ReadPointsBack(std::string_view body) {
  std::vector<ExportPoint> points;
  for (std::size_t at = 0; at < body.size();) {
    std::size_t end = body.find('\n', at);
    if (end == std::string_view::npos) end = body.size();
    double v[3] = {0.0, 0.0, 0.0};
    const char* p = body.data() + at;
    for (double& value : v) {
      const char* field = p;
      while (p != body.data() + end && *p != '\t') ++p;
      ParseDecimal(field, p, '.', value);
      if (p != body.data() + end) ++p;
    }
    points.push_back({v[0], v[1], v[2]});
    at = end + 1;
  }
  return points;
}

// Writes the points of an export in file order while they rise; false at the first that falls.
class OrderedWriter {
 public:
  // The text is made at the first point, so that a file refused early takes no memory for it.
  explicit OrderedWriter(std::size_t sizeHint) : size_(std::min(sizeHint, kOutputFromSizeMax) + kLineMax + 64) {}

  // Writes the point of a line, each value from its column's text where it can.
  bool Take(const ExportFields& f, const int (&columns)[3], const ExportPoint& p) {
    if (points_ > 0 && p.freq < lastFreq_) return false;
    if (points_ > 0 && p.freq == lastFreq_) {
      pos_ = lastLine_;  // the later of equal frequencies stays
      --points_;
    }
    Reserve();
    lastLine_ = pos_;
    char* out = text_.data() + pos_;
    out = WriteField(out, f, columns[0], p.freq);
    *out++ = '\t';
    out = WriteField(out, f, columns[1], p.level);
    *out++ = '\t';
    out = WriteField(out, f, columns[2], p.phase);
    *out++ = '\n';
    pos_ = static_cast<std::size_t>(out - text_.data());
    lastFreq_ = p.freq;
    ++points_;
    return true;
  }

  enum class Plain { NotPlain, NotData, Unusable, Written, Falls, PairsEnded };

  // Reads the line at p when it is of plain decimals and writes it in the same walk; `next` is
  // then where the next line starts, and `point` the line's point when it falls below the last.
  Plain TakePlain(const char* p, const char* end, ExportLayout& layout, const char*& next, ExportPoint& point) {
    Reserve();
    char* const start = text_.data() + pos_;
    char* out = start;
    char* third = out;
    double values[3] = {0.0, 0.0, 0.0};
    int count = 0;
    // Written after the text so far, and kept only once the whole line turns out a point.
    const char* lineEnd = plain::WalkPlainLine(p, [&](const plain::PlainNumber& number) {
      if (count < 3) {
        values[count] = number.value;
        if (count == 2) third = out;
        out = WritePlain(out, number);
        *out++ = '\t';
      }
      ++count;
    });
    if (lineEnd == nullptr) return Plain::NotPlain;
    next = lineEnd == end ? end : lineEnd + 1;
    if (count < 2) return Plain::NotData;
    bool pairsEnded = false;
    layout.NotePlain(count, values[0], values[2], pairsEnded);
    if (pairsEnded) return Plain::PairsEnded;
    if (count == 2 || layout.PhaseIsZero()) {
      if (count > 2) out = third;
      *out++ = '0', *out++ = '\t';
      values[2] = 0.0;
    }
    out[-1] = '\n';
    const double freq = values[0];
    if (!(freq > 0.0)) return Plain::Unusable;
    if (points_ > 0 && freq < lastFreq_) {
      point = {values[0], values[1], values[2]};
      return Plain::Falls;
    }
    Commit(start, static_cast<std::size_t>(out - start), freq);
    return Plain::Written;
  }

  // The point lines written so far.
  std::string_view Body() const {
    if (text_.empty()) return {};
    const std::size_t title = std::strlen(kConvertedTitle) + 1;
    return std::string_view(text_).substr(title, pos_ - title);
  }

  std::string Finish() {
    Reserve();
    text_.resize(pos_);
    return std::move(text_);
  }
  std::size_t Points() const { return points_; }

  // Gives back the text's memory once its points are gathered elsewhere.
  void Release() { std::string().swap(text_); }

 private:
  void Commit(char* start, std::size_t length, double freq) {
    if (points_ > 0 && freq == lastFreq_) {
      std::memmove(text_.data() + lastLine_, start, length);  // the later of equal frequencies stays
      pos_ = lastLine_ + length;
      return;
    }
    lastLine_ = pos_;
    pos_ += length;
    lastFreq_ = freq;
    ++points_;
  }

  // Room for one more line: a text that outgrows its estimate grows by half at a time.
  void Reserve() {
    if (text_.empty()) {
      text_.resize(size_);
      pos_ = static_cast<std::size_t>(WriteTitle(text_.data()) - text_.data());
    }
    if (text_.size() - pos_ < kLineMax) text_.resize(text_.size() + text_.size() / 2 + kLineMax);
  }

  std::size_t size_;
  std::string text_;
  std::size_t pos_ = 0;
  std::size_t lastLine_ = 0;
  std::size_t points_ = 0;
  double lastFreq_ = 0.0;
};

}  // namespace

std::string ConvertedText(const std::vector<ExportPoint>& points) {
  std::string text;
  text.reserve(std::strlen(kConvertedTitle) + 1 + points.size() * 24);
  char line[kLineMax + 64];
  text.append(line, WriteTitle(line));
  for (const ExportPoint& p : points) {
    char* out = WriteShortest(line, p.freq);
    *out++ = '\t';
    out = WriteShortest(out, p.level);
    *out++ = '\t';
    out = WriteShortest(out, p.phase);
    *out++ = '\n';
    text.append(line, out);
  }
  return text;
}

namespace {

// The conversion of one export: in file order while its points rise, then as sorted points.
class StreamConversion {
 public:
  StreamConversion(const ExportRequest& request, std::size_t sizeHint)
      : layout_(request), writer_(sizeHint > 0 ? sizeHint : kFirstOutput) {}

  void Lines(std::string_view lines) {
    for (const char *p = lines.data(), *e = p + lines.size(); p != e;) {
      // Most lines of a large file are plain and written in one walk; the rest go the general way.
      if (Plain() && TakePlain(p, e)) {
        ++lines_;
        continue;
      }
      p = Line(p, e);
      if (mark_ != DecimalMark::Undecided && !pending_.empty()) Replay();
    }
  }

  void Finish(ConvertedExport& result);
  std::size_t LineCount() const { return lines_; }

  // Records every data line, read the general way, instead of writing the text.
  void Record(std::vector<ExportLine>* lines) { recorded_ = lines; }

 private:
  bool Plain() const {
    return recorded_ == nullptr && ordered_ && mark_ != DecimalMark::Undecided && layout_.Positional();
  }
  [[gnu::noinline]] const char* Line(const char* p, const char* e);
  const char* DecidedLine(const char* p, const char* e, std::size_t number);
  void Wait(const char* p, const char* next, std::size_t number);
  void Replay();
  void Emit(const ExportFields& f, bool data, const char* line, const char* next);
  bool TakePlain(const char*& p, const char* e);
  void Unordered(bool falls, const ExportPoint* point);
  void TakePoint(const ExportFields& f, const ExportPoint& point);

  ExportLayout layout_;
  OrderedWriter writer_;
  std::vector<ExportPoint> points_;
  std::string pending_;  // lines whose numbers wait for the file's decimal mark
  DecimalMark mark_ = DecimalMark::Undecided;
  std::size_t dataLines_ = 0, lines_ = 0, pendingFirst_ = 0;
  std::vector<ExportLine>* recorded_ = nullptr;
  ExportPoint lastPoint_;
  bool ordered_ = true, rises_ = false, falls_ = false;
};

// A line while the file's decimal mark is undecided waits for it when its numbers depend on it,
// or when lines before it wait.
const char* StreamConversion::Line(const char* p, const char* e) {
  const std::size_t number = ++lines_;
  if (mark_ != DecimalMark::Undecided) return DecidedLine(p, e, number);
  ExportFields f;
  bool data = false;
  const char* next = ReadExportLine(p, e, mark_, f, data);
  if (data && f.decides != DecimalMark::Undecided) {
    // The file's mark, decided by this line, which the lines that waited for it precede.
    mark_ = f.decides;
    if (pending_.empty()) return DecidedLine(p, e, number);
    Wait(p, next, number);
    return next;
  }
  if ((data && f.ambiguous) || !pending_.empty()) {
    Wait(p, next, number);
    return next;
  }
  Emit(f, data, p, next);
  if (data && recorded_ != nullptr) recorded_->push_back({number, lastPoint_, IsUsable(lastPoint_)});
  return next;
}

const char* StreamConversion::DecidedLine(const char* p, const char* e, std::size_t number) {
  if (Plain() && TakePlain(p, e)) return p;
  ExportFields f;
  bool data = false;
  const char* next = ReadExportLine(p, e, mark_, f, data);
  Emit(f, data, p, next);
  if (data && recorded_ != nullptr) recorded_->push_back({number, lastPoint_, IsUsable(lastPoint_)});
  return next;
}

void StreamConversion::Wait(const char* p, const char* next, std::size_t number) {
  if (pending_.empty()) pendingFirst_ = number;
  pending_.append(p, static_cast<std::size_t>(next - p));
  if (pending_.back() != '\n') pending_ += '\n';
}

// Reads the lines that waited, now that the mark is decided.
void StreamConversion::Replay() {
  if (pending_.empty()) return;
  std::string lines = std::move(pending_);
  pending_.clear();
  const std::size_t size = lines.size();
  lines.append(kPadding + 1, '\n');
  std::size_t number = pendingFirst_;
  for (const char *p = lines.data(), *e = p + size; p != e; ++number) p = DecidedLine(p, e, number);
}

void StreamConversion::Emit(const ExportFields& f, bool data, const char* line, const char* next) {
  if (!data) {
    if (!layout_.Started()) layout_.Header(std::string_view(line, static_cast<std::size_t>(next - line)));
    return;
  }
  ++dataLines_;
  bool pairsEnded = false;
  const ExportPoint point = layout_.PointOf(f, pairsEnded);
  lastPoint_ = point;
  if (pairsEnded) Unordered(false, nullptr);
  if (IsUsable(point)) TakePoint(f, point);
}

void StreamConversion::TakePoint(const ExportFields& f, const ExportPoint& point) {
  if (!ordered_) {
    const double last = points_.empty() ? point.freq : points_.back().freq;
    rises_ = rises_ || point.freq > last;
    falls_ = falls_ || point.freq < last;
    points_.push_back(point);
    return;
  }
  const int columns[3] = {layout_.FreqColumn(), layout_.LevelColumn(),
                          layout_.PhaseIsZero() ? -1 : layout_.PhaseColumn()};
  if (!writer_.Take(f, columns, point)) Unordered(true, &point);
}

// A plain line, read and written in one walk; false sends it the general way.
bool StreamConversion::TakePlain(const char*& p, const char* e) {
  const char* next = nullptr;
  ExportPoint point;
  const OrderedWriter::Plain taken = writer_.TakePlain(p, e, layout_, next, point);
  if (taken == OrderedWriter::Plain::NotPlain) return false;
  if (taken == OrderedWriter::Plain::PairsEnded) {
    Unordered(false, nullptr);
    return false;
  }
  dataLines_ += taken != OrderedWriter::Plain::NotData;
  if (taken == OrderedWriter::Plain::Falls) Unordered(true, &point);
  p = next;
  return true;
}

// A point fell below the last, or the pairs the lines looked like ended: the text so far reads
// back to exactly its points, and from now on points are gathered to be sorted.
void StreamConversion::Unordered(bool falls, const ExportPoint* point) {
  if (ordered_) {
    ordered_ = false;
    rises_ = writer_.Points() > 1;
    points_ = ReadPointsBack(writer_.Body());
    writer_.Release();
  }
  if (!falls) {
    // The lines so far held their frequency in the third field, which is their phase after all.
    for (ExportPoint& p : points_) p.phase = p.freq;
    if (recorded_ != nullptr)
      for (ExportLine& line : *recorded_) line.point.phase = line.point.freq;
    return;
  }
  falls_ = true;
  points_.push_back(*point);
}

void StreamConversion::Finish(ConvertedExport& result) {
  // No field decided the mark: the file has no point decimals, and its commas are decimal commas.
  if (mark_ == DecimalMark::Undecided) mark_ = DecimalMark::Comma;
  Replay();
  result.dataLines = dataLines_;
  // The usable frequencies in file order rise or fall throughout, as a frequency column does.
  const bool rises = ordered_ ? writer_.Points() > 1 : rises_;
  result.refusal = layout_.Refusal(rises != (!ordered_ && falls_));
  if (!result.refusal.empty()) return;
  result.warning = layout_.Warning();
  if (ordered_) {
    result.points = writer_.Points();
    result.text = writer_.Finish();
    return;
  }
  OrderPoints(points_);
  result.points = points_.size();
  result.text = ConvertedText(points_);
}

// Why a file whose reading found nothing to convert is refused.
std::string NothingToConvert(const ConvertedExport& result, std::size_t lines) {
  if (result.dataLines > 0) return kNoUsablePoint;
  if (lines == 0) return "no data lines (the file is empty)";
  return "no data lines (" + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
         ", none of two or more numbers alone)";
}

}  // namespace

namespace {

bool Convert(ByteSource& in, StreamConversion& conversion, ConvertedExport& result) {
  result = ConvertedExport();
  ExportTextSource text(in);
  ExportChunkReader reader(text);
  std::string_view lines;
  bool failed = false, tooLong = false;
  while (reader.Next(lines, failed, tooLong)) conversion.Lines(lines);
  const std::size_t lineCount = conversion.LineCount();
  if (text.Binary()) {
    result.refusal = "no data lines: the file holds NUL bytes (binary, or UTF-16 without a byte-order mark)";
    return true;
  }
  if (failed) return false;
  if (tooLong) {
    result.refusal = "line " + std::to_string(lineCount + 1) + " is longer than 1 MiB: refused";
    return true;
  }
  conversion.Finish(result);
  if (result.refusal.empty() && result.points == 0) result.refusal = NothingToConvert(result, lineCount);
  if (!result.refusal.empty()) result.text.clear();
  return true;
}

}  // namespace

bool ConvertExportStream(ByteSource& in, ConvertedExport& result, const ExportRequest& request, std::size_t sizeHint) {
  StreamConversion conversion(request, sizeHint);
  return Convert(in, conversion, result);
}

std::vector<ExportLine> ReadExportLines(std::string_view text, const ExportRequest& request) {
  MemorySource in(text);
  StreamConversion conversion(request, text.size());
  std::vector<ExportLine> lines;
  conversion.Record(&lines);
  ConvertedExport result;
  Convert(in, conversion, result);
  return lines;
}

std::vector<ExportPoint> ConvertedPoints(const ConvertedExport& converted) {
  const std::size_t title = std::strlen(kConvertedTitle) + 1;
  if (converted.text.size() <= title) return {};
  return ReadPointsBack(std::string_view(converted.text).substr(title));
}

ConvertedExport ConvertExport(std::string_view text, const ExportRequest& request) {
  MemorySource in(text);
  ConvertedExport result;
  ConvertExportStream(in, result, request, text.size());
  return result;
}

}  // namespace tonplot
