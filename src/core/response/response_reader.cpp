#include "core/response/response_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "core/response/decimal_scan.h"
#include "core/response/frequency_grid.h"
#include "core/response/number_text.h"
#include "core/response/smoothing.h"

namespace tonplot {

std::string LineErrorMessage(int lineNumber, std::string_view fileName) {
  return MessageText(kMsgLineError, fileName, lineNumber);
}

std::string NoPointsMessage(std::string_view fileName) { return MessageText(kMsgNoPoints, fileName); }

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kFirstLineMax = 49;
constexpr std::size_t kLineMax = 511;
// The byte after the data, always 0x1A, which stops a scan for separators.
constexpr std::size_t kPadding = 1;
constexpr char kEndOfFileByte = 0x1A;

// What each byte means to the walk over a chunk.
enum ByteClass : unsigned char {
  kSeparator,  // anything that cannot belong to a number
  kExtends,    // '.', 'E', 'e': only extends an open number, a separator elsewhere
  kOpens,      // '+', '-', '0'..'9': opens a number or extends one
  kReturn,     // dropped wherever it stands
  kLineFeed,
  kEndOfFile,  // 0x1A: the text ends here
};

constexpr std::array<ByteClass, 256> MakeByteClasses() {
  std::array<ByteClass, 256> classes{};
  for (unsigned char c = '0'; c <= '9'; ++c) classes[c] = kOpens;
  classes['+'] = classes['-'] = kOpens;
  classes['.'] = classes['E'] = classes['e'] = kExtends;
  classes['\n'] = kLineFeed;
  classes['\r'] = kReturn;
  classes[static_cast<unsigned char>(kEndOfFileByte)] = kEndOfFile;
  return classes;
}
constexpr std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

ByteClass ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }
bool InToken(char c) { return ClassOf(c) == kOpens || ClassOf(c) == kExtends; }
// A byte that ends a number token where it stands (a carriage return may not: it is dropped).
bool EndsToken(char c) { return ClassOf(c) == kSeparator || ClassOf(c) >= kLineFeed; }
// Holds the bytes of the file a chunk at a time. A refill keeps the bytes of a number that
// runs past the end, so that every number lies whole in the buffer when it is converted. The
// byte after the data is always 0x1A, which stops a scan for separators.
class ChunkBuffer {
 public:
  explicit ChunkBuffer(ByteSource& in) : in_(in), buf_(kLineMax + kChunkSize + kPadding) { buf_[0] = kEndOfFileByte; }

  const char* begin() const { return buf_.data(); }
  const char* end() const { return buf_.data() + size_; }
  bool exhausted() const { return exhausted_; }

  // Moves the bytes from `keep` to the end to the front, without their carriage returns, and
  // reads until the buffer is full or the source has nothing more. Returns where `keep` went.
  const char* Refill(const char* keep) {
    std::size_t kept = 0;
    for (const char* p = keep; p != end(); ++p) {
      if (*p != '\r') buf_[kept++] = *p;
    }
    size_ = kept;
    const std::size_t capacity = buf_.size() - kPadding;
    while (!exhausted_ && size_ < capacity) {
      const std::size_t n = in_.Read(buf_.data() + size_, capacity - size_);
      if (n == 0) exhausted_ = true;
      size_ += n;
    }
    buf_[size_] = kEndOfFileByte;
    return buf_.data();
  }

 private:
  ByteSource& in_;
  std::vector<char> buf_;
  std::size_t size_ = 0;
  bool exhausted_ = false;
};

// A token the general way: its extent (carriage returns dropped, the line limit moved on by
// them), then its characters converted by the longest decimal prefix.
struct GatheredToken {
  bool needsMoreBytes = false;
  const char* end = nullptr;
  const char* lineLimit = nullptr;
  double value = 0.0;
};

[[gnu::noinline]] void GatherToken(const char* s, const char* end, const char* lineLimit, bool exhausted,
                                   GatheredToken& token) {
  std::array<char, kLineMax> text;
  std::size_t n = 0;
  token.end = s;
  token.lineLimit = lineLimit;
  for (const char* p = s;;) {
    if (p == end) {
      // At the line limit a token always ends: what follows is a line feed or the next line.
      if (!exhausted && p != lineLimit) {
        token.needsMoreBytes = true;
        return;
      }
      break;
    }
    if (*p == '\r') {
      ++p;
      ++lineLimit;
      continue;
    }
    // A line holds at most 511 characters, so the text always fits.
    if (p == lineLimit || !InToken(*p) || n == text.size()) break;
    text[n++] = *p++;
    token.end = p;
    token.lineLimit = lineLimit;
  }
  token.value = ReadNumber(std::string_view(text.data(), n));
}

// Converts the token opening at `s` in the same walk that finds its end, when it is a plain
// decimal number ending before `stop` (the end of the data or of the line) that converts
// exactly; false sends it the general way. The walk is written out here rather than through
// decimal::ScanDigits, which measured a few percent slower in this loop.
inline bool ScanPlainToken(const char* s, const char* stop, const char*& tokenEnd, double& value) {
  const char* p = s;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;

  std::uint64_t mantissa = 0;
  const char* digitsStart = p;
  p = decimal::ReadDigits(p, mantissa);
  std::size_t digits = static_cast<std::size_t>(p - digitsStart);
  int exponent = 0;
  if (*p == '.') {
    const char* fractionStart = ++p;
    p = decimal::ReadDigits(p, mantissa);
    exponent = -static_cast<int>(p - fractionStart);
    digits += static_cast<std::size_t>(p - fractionStart);
  }
  if (digits == 0 || digits > 19 || mantissa > decimal::kExactMantissaMax) return false;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    const bool negativePower = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    std::uint64_t power = 0;
    const char* powerStart = q;
    q = decimal::ReadDigits(q, power);
    if (q == powerStart || q - powerStart > 2) return false;
    exponent += negativePower ? -static_cast<int>(power) : static_cast<int>(power);
    p = q;
  }
  // The walk may have run past the line's end; the token must end here, where a carriage
  // return before a line feed is dropped.
  if (exponent < -decimal::kExactPowerMax || exponent > decimal::kExactPowerMax || p >= stop) return false;
  if (!EndsToken(*p) && (*p != '\r' || p + 1 == stop || !EndsToken(p[1]))) return false;
  const double magnitude = decimal::ScaledExactly(mantissa, exponent);
  value = negative ? -magnitude : magnitude;
  tokenEnd = p;
  return true;
}

// The column state of one load and the resampling of each point onto the grid.
class PointResampler {
 public:
  explicit PointResampler(ResponseSlot& slot)
      : freqs_(slot.Freqs), mags_(slot.Magnitudes), phases_(slot.Phases), n_(freqs_.size()), logFreqs_(n_) {
    // A file can make every point cover the whole grid; the grid's logarithms are worked out once.
    for (std::size_t i = 0; i < n_; ++i) logFreqs_[i] = std::log10(freqs_[i]);
    SetHint(0);
  }

  // Takes the k-th number (0-based) of a line into its column.
  void TakeNumber(int k, double value) {
    prev_[k] = cur_[k];
    cur_[k] = value;
  }

  // Draws the segment from the previous column values to the current ones.
  void ProcessPoint() {
    // Most points of a dense file lie, with the point before, between the same two grid
    // frequencies: no grid point to fill, and the tail starts where it did.
    if (seenPoint_ && below_ <= cur_[0] && cur_[0] < above_ && below_ < prev_[0]) {
      fillStart_ = hint_;
      return;
    }
    DrawSegment();
  }

  bool SawPoint() const { return seenPoint_; }

  // Holds the column values from the last point's segment to the top of the grid.
  void FillTail() {
    for (std::size_t i = fillStart_; i < n_; ++i) {
      mags_[i] = cur_[1];
      phases_[i] = cur_[2];
    }
  }

 private:
  [[gnu::noinline]] void DrawSegment() {
    if (!seenPoint_) {
      prev_[1] = cur_[1];
      prev_[2] = cur_[2];
      seenPoint_ = true;
    }
    const double p0 = prev_[0], c0 = cur_[0];

    // Grid points with f <= c0 are [0, hi); of those, the ones with f >= p0 are [lo, hi).
    const std::size_t lo = LowerBound(p0);
    const std::size_t hi = UpperBound(c0);

    fillStart_ = hi;
    if (lo >= hi) return;

    // The later frequency's logarithm is kept: it is the next segment's earlier one.
    const double logP0 = p0 == logArg_ ? logValue_ : std::log10(p0);
    const double logC0 = std::log10(c0);
    logArg_ = c0;
    logValue_ = logC0;
    const double span = logC0 - logP0;
    // Without a slope (a frequency at or below 0 Hz, or two equal ones) the later point holds.
    const bool sloped = p0 > 0.0 && c0 > 0.0 && span != 0.0 && std::isfinite(span);
    FillSegment(lo, hi, logP0, span, sloped);
  }

  // Writes grid points [lo, hi) on the lines from the previous column values to the current ones.
  void FillSegment(std::size_t lo, std::size_t hi, double logP0, double span, bool sloped) {
    const double p1 = prev_[1], p2 = prev_[2];
    const double c1 = cur_[1];
    double& c2 = cur_[2];
    // The parts of each line's equation that do not depend on f are worked out once, the
    // phase's again only when the unwrap turns the later phase.
    const double s = sloped ? (c1 - p1) / span : 0.0;
    const double magBase = p1 - s * logP0;
    double t = sloped ? (c2 - p2) / span : 0.0;
    double phaseBase = p2 - t * logP0;

    for (std::size_t i = lo; i < hi; ++i) {
      const double logF = logFreqs_[i];
      double mag = c1;
      if (sloped) {
        mag = magBase + s * logF;
        if (!std::isfinite(mag)) mag = c1;
      }
      mags_[i] = mag;

      const double d = p2 - c2;
      int w = 0;
      if (std::fabs(d + 360.0) < std::fabs(d)) w = 1;
      if (std::fabs(d - 360.0) < std::fabs(d)) w = w - 1;
      if (w != 0) {
        c2 = c2 - 360.0 * w;
        if (sloped) {
          t = (c2 - p2) / span;
          phaseBase = p2 - t * logP0;
        }
      }

      double phase = c2;
      if (sloped) {
        phase = phaseBase + t * logF;
        if (!std::isfinite(phase)) phase = c2;
      }
      phases_[i] = WrapPhase(phase);
    }
  }

  // Remembers h as the answer of the last search, with the grid frequencies on either side.
  void SetHint(std::size_t h) {
    hint_ = h;
    below_ = h == 0 ? -std::numeric_limits<double>::infinity() : freqs_[h - 1];
    above_ = h == n_ ? std::numeric_limits<double>::infinity() : freqs_[h];
  }

  // First grid index whose frequency is above x; starts from the last answer, which is right
  // for most points of a dense ascending file.
  std::size_t UpperBound(double x) {
    if (below_ <= x && x < above_) return hint_;
    SetHint(static_cast<std::size_t>(std::upper_bound(freqs_.begin(), freqs_.end(), x) - freqs_.begin()));
    return hint_;
  }

  // First grid index whose frequency is not below x.
  std::size_t LowerBound(double x) {
    std::size_t i = UpperBound(x);
    while (i > 0 && freqs_[i - 1] >= x) --i;
    return i;
  }

  const std::vector<double>& freqs_;
  std::vector<double>& mags_;
  std::vector<double>& phases_;
  const std::size_t n_;
  std::vector<double> logFreqs_;
  double cur_[3] = {GridFreqMin, 0.0, 0.0};
  double prev_[3] = {0.0, 0.0, 0.0};
  bool seenPoint_ = false;
  std::size_t fillStart_ = 0;
  std::size_t hint_ = 0;
  double below_ = 0.0;  // the grid frequency below hint_, or -inf
  double above_ = 0.0;  // the grid frequency at hint_, or +inf
  double logArg_ = std::numeric_limits<double>::quiet_NaN();
  double logValue_ = 0.0;
};

// The first line is a header: at most its first 49 characters are read, and ignored. Returns
// where the numbers begin; `ended` is set when a 0x1A byte ends the text inside the header.
const char* SkipHeader(ChunkBuffer& buffer, bool& ended) {
  const char* p = buffer.Refill(buffer.end());
  const char* end = buffer.end();
  for (std::size_t length = 0;;) {
    if (p == end) {
      if (buffer.exhausted()) break;
      p = buffer.Refill(end);
      end = buffer.end();
      continue;
    }
    const ByteClass c = ClassOf(*p);
    if (c == kEndOfFile) {
      ended = true;
      break;
    }
    if (c == kReturn) {
      ++p;
      continue;
    }
    if (c == kLineFeed) {
      ++p;
      break;
    }
    if (length == kFirstLineMax) break;
    ++length;
    ++p;
  }
  return p;
}

// The walk over the numbers after the header: each is taken into its column, every third
// completes a point, and the lines are counted for the error message.
class NumberScanner {
 public:
  NumberScanner(ChunkBuffer& buffer, const char* p, PointResampler& points)
      : buffer_(buffer), points_(points), p_(p), end_(buffer.end()), lineLimit_(p + kLineMax) {}

  // Reads to the end of the text, or to the first line with a fourth number or one too large
  // for a double.
  ReadResult Scan() {
    for (;;) {
      // Separators need nothing but the line count; the 0x1A after the data stops this scan.
      while (ClassOf(*p_) < kOpens) ++p_;
      if (p_ >= lineLimit_) CrossLineLimit();
      const ByteClass c = ClassOf(*p_);
      if (c == kOpens) {
        if (!TakeNumber()) return ReadResult{false, lineNumber_ + 1};
      } else if (!StepOver(c)) {
        return ReadResult{};
      }
    }
  }

 private:
  void NewLine() {
    k_ = 0;
    if (lineNumber_ < std::numeric_limits<int>::max() - 1) ++lineNumber_;
  }

  void CrossLineLimit() {
    while (p_ > lineLimit_) {
      // The line was full inside the separators: the rest is read as the next line.
      NewLine();
      lineLimit_ += kLineMax;
    }
    if (p_ == lineLimit_ && *p_ != '\n' && *p_ != '\r' && p_ != end_) {
      NewLine();
      lineLimit_ = p_ + kLineMax;
    }
  }

  // Keeps the bytes from p_ on and reads more behind them.
  void Refill() {
    const char* moved = buffer_.Refill(p_);
    lineLimit_ = moved + (lineLimit_ - p_);
    p_ = moved;
    end_ = buffer_.end();
  }

  // Steps over a line feed, a carriage return or a 0x1A byte; false when the text has ended.
  bool StepOver(ByteClass c) {
    if (c == kLineFeed) {
      ++p_;
      NewLine();
      lineLimit_ = p_ + kLineMax;
      return true;
    }
    if (c == kReturn) {
      ++p_;
      ++lineLimit_;
      return true;
    }
    // A 0x1A byte inside the data ends the text; the one after the data asks for more bytes.
    if (p_ != end_ || buffer_.exhausted()) return false;
    Refill();
    return true;
  }

  // Takes the number opening at p_; false when it is a line error.
  bool TakeNumber() {
    double value;
    const char* tokenEnd;
    if (ScanPlainToken(p_, std::min(end_, lineLimit_), tokenEnd, value)) {
      if (k_ == 3) return false;  // a fourth number
      p_ = tokenEnd;
    } else {
      GatheredToken token;
      GatherToken(p_, end_, lineLimit_, buffer_.exhausted(), token);
      if (token.needsMoreBytes) {
        Refill();
        return true;
      }
      // A fourth number, or one too large for a double, is a line error.
      if (k_ == 3 || !std::isfinite(token.value)) return false;
      value = token.value;
      p_ = token.end;
      lineLimit_ = token.lineLimit;
    }
    points_.TakeNumber(k_, value);
    if (++k_ == 3) points_.ProcessPoint();
    return true;
  }

  ChunkBuffer& buffer_;
  PointResampler& points_;
  const char* p_;
  const char* end_;
  // Where the current line is full: 511 characters on, moved on by each carriage return.
  const char* lineLimit_;
  int lineNumber_ = 0;  // lines finished after the first one
  int k_ = 0;           // numbers completed on the current line
};

}  // namespace

ReadResult ReadResponseStream(ByteSource& in, char kind, ResponseSlot& slot,
                              const std::function<void()>& afterFirstLine) {
  slot.Magnitudes.resize(slot.Freqs.size());
  slot.Phases.resize(slot.Freqs.size());

  ChunkBuffer buffer(in);
  bool ended = false;  // a 0x1A byte was met
  const char* p = SkipHeader(buffer, ended);
  if (afterFirstLine) afterFirstLine();

  PointResampler points(slot);
  if (!ended) {
    const ReadResult numbers = NumberScanner(buffer, p, points).Scan();
    if (!numbers.ok) return numbers;
  }
  if (!points.SawPoint()) return ReadResult{false, 0, true};
  points.FillTail();

  slot.Peak = PeakLevel(slot.Magnitudes, kind == kKindZma ? 0.0 : -100.0);
  return ReadResult{};
}

}  // namespace tonplot
