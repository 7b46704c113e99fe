#include "response/response_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "response/frequency_grid.h"
#include "response/number_text.h"
#include "response/smoothing.h"

namespace tonplot {

std::string LineErrorMessage(int lineNumber) {
  return FormatInt(
      "Ошибка в %d-й строке\n"
      "                                     "
      "Файл имеет некорректный формат",
      lineNumber);
}

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kFirstLineMax = 49;
constexpr std::size_t kLineMax = 511;
constexpr char kEndOfFile = 0x1A;

// Splits a byte stream into text lines: carriage returns are dropped, a 0x1A byte ends the data
// and a line longer than the limit continues as the next line. Holds one chunk at a time.
class TextLineReader {
 public:
  explicit TextLineReader(ByteSource& in) : in_(in), buf_(kLineMax + 1 + kChunkSize) {}

  // The next line without its line feed, at most `maxLength` characters; false at the end.
  bool Next(std::size_t maxLength, std::string_view& line) {
    for (;;) {
      const std::size_t avail = end_ - begin_;
      const char* start = buf_.data() + begin_;
      const std::size_t window = std::min(avail, maxLength + 1);
      if (const void* lf = std::memchr(start, '\n', window)) {
        const std::size_t len = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
        line = std::string_view(start, len);
        begin_ += len + 1;
        return true;
      }
      if (avail > maxLength) {
        line = std::string_view(start, maxLength);
        begin_ += maxLength;
        return true;
      }
      if (!ended_ && Fill()) continue;
      if (end_ == begin_) return false;
      line = std::string_view(buf_.data() + begin_, end_ - begin_);
      begin_ = end_;
      return true;
    }
  }

 private:
  // Keeps the unfinished line at the front and appends the next chunk; false when none is left.
  bool Fill() {
    const std::size_t kept = end_ - begin_;
    if (kept > 0 && begin_ > 0) std::memmove(buf_.data(), buf_.data() + begin_, kept);
    begin_ = 0;
    end_ = kept;
    while (!ended_) {
      char* chunk = buf_.data() + end_;
      std::size_t n = in_.Read(chunk, buf_.size() - end_);
      if (n == 0) {
        ended_ = true;
        break;
      }
      if (const void* eof = std::memchr(chunk, kEndOfFile, n)) {
        n = static_cast<std::size_t>(static_cast<const char*>(eof) - chunk);
        ended_ = true;
      }
      n = DropCarriageReturns(chunk, n);
      end_ += n;
      if (n > 0) return true;
    }
    return false;
  }

  static std::size_t DropCarriageReturns(char* data, std::size_t n) {
    char* cr = static_cast<char*>(std::memchr(data, '\r', n));
    if (cr == nullptr) return n;
    char* out = cr;
    for (const char* p = cr + 1; p != data + n; ++p) {
      if (*p != '\r') *out++ = *p;
    }
    return static_cast<std::size_t>(out - data);
  }

  ByteSource& in_;
  std::vector<char> buf_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};

// 1: opens or extends a number ('+', '-', digits); 2: only extends one ('.', 'E', 'e').
constexpr std::array<unsigned char, 256> MakeTokenClasses() {
  std::array<unsigned char, 256> classes{};
  for (int c = '0'; c <= '9'; ++c) classes[c] = 1;
  classes['+'] = classes['-'] = 1;
  classes['.'] = classes['E'] = classes['e'] = 2;
  return classes;
}
constexpr std::array<unsigned char, 256> kTokenClasses = MakeTokenClasses();

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Converts a token by its longest decimal prefix, as strtod would; false when the number is too
// large for a double. Most measurement numbers have few digits: a mantissa below 2^53 scaled by
// an exact power of ten up to 1e22 is one correctly rounded operation, the same result strtod
// gives, and everything else goes through the general conversion.
bool ConvertToken(std::string_view token, double& value) {
  const char* s = token.data();
  const std::size_t n = token.size();
  std::size_t i = 0;
  const bool negative = s[0] == '-';
  if (s[0] == '+' || s[0] == '-') ++i;
  std::uint64_t mantissa = 0;
  int digits = 0;
  int scale = 0;
  for (; i < n && IsDigit(s[i]); ++i, ++digits) mantissa = mantissa * 10 + static_cast<unsigned>(s[i] - '0');
  if (i < n && s[i] == '.') {
    for (++i; i < n && IsDigit(s[i]); ++i, ++digits, --scale) {
      mantissa = mantissa * 10 + static_cast<unsigned>(s[i] - '0');
    }
  }
  const bool exponent = i + 1 < n && (s[i] == 'e' || s[i] == 'E');
  if (digits == 0) {
    value = 0.0;
    return true;
  }
  if (!exponent && digits <= 19 && mantissa <= (std::uint64_t{1} << 53) && scale >= -22) {
    const double magnitude = static_cast<double>(mantissa) / kPowersOfTen[-scale];
    value = negative ? -magnitude : magnitude;
    return true;
  }
  value = ReadNumber(token);
  return std::isfinite(value);
}

// The column state of one load and the resampling of each point onto the grid.
class PointResampler {
 public:
  explicit PointResampler(ResponseSlot& slot)
      : freqs_(slot.Freqs), mags_(slot.Magnitudes), phases_(slot.Phases), n_(freqs_.size()), logFreqs_(n_) {
    // A file can make every point cover the whole grid; the grid's logarithms are worked out once.
    for (std::size_t i = 0; i < n_; ++i) logFreqs_[i] = std::log10(freqs_[i]);
  }

  // Takes the k-th number (0-based) of a line into its column.
  void TakeNumber(int k, double value) {
    prev_[k] = cur_[k];
    cur_[k] = value;
  }

  // Draws the segment from the previous column values to the current ones.
  void ProcessPoint() {
    if (!seenPoint_) {
      prev_[1] = cur_[1];
      prev_[2] = cur_[2];
      seenPoint_ = true;
    }
    const double p0 = prev_[0], p1 = prev_[1], p2 = prev_[2];
    const double c0 = cur_[0], c1 = cur_[1];
    double& c2 = cur_[2];

    // Grid points with f <= c0 are [0, hi); of those, the ones with f >= p0 are [lo, hi).
    const std::size_t lo = LowerBound(p0);
    const std::size_t hi = UpperBound(c0);

    fillStart_ = hi;
    if (lo >= hi) return;

    const double logP0 = std::log10(p0);
    const double span = std::log10(c0) - logP0;
    // Without a slope (a frequency at or below 0 Hz, or two equal ones) the later point holds.
    const bool sloped = p0 > 0.0 && c0 > 0.0 && span != 0.0 && std::isfinite(span);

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

  // Holds the column values from the last point's segment to the top of the grid.
  void FillTail() {
    for (std::size_t i = fillStart_; i < n_; ++i) {
      mags_[i] = cur_[1];
      phases_[i] = cur_[2];
    }
  }

 private:
  // First grid index whose frequency is above x; starts from the last answer, which is right
  // for most points of a dense ascending file.
  std::size_t UpperBound(double x) {
    const std::size_t h = hint_;
    if ((h == 0 || freqs_[h - 1] <= x) && (h == n_ || freqs_[h] > x)) return h;
    hint_ = static_cast<std::size_t>(std::upper_bound(freqs_.begin(), freqs_.end(), x) - freqs_.begin());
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
};

// Scans one line for numbers; false when the line is in error (a fourth number, or a number
// too large for a double).
bool ScanLine(std::string_view line, PointResampler& points) {
  const char* text = line.data();
  const std::size_t n = line.size();
  int k = 0;
  std::size_t i = 0;
  while (i < n) {
    if (kTokenClasses[static_cast<unsigned char>(text[i])] != 1) {
      ++i;
      continue;
    }
    const std::size_t start = i++;
    while (i < n && kTokenClasses[static_cast<unsigned char>(text[i])] != 0) ++i;
    double value;
    if (!ConvertToken(std::string_view(text + start, i - start), value) || k == 3) return false;
    points.TakeNumber(k, value);
    ++k;
    if (k == 3) points.ProcessPoint();
  }
  return true;
}

}  // namespace

ReadResult ReadResponseStream(ByteSource& in, char kind, ResponseSlot& slot,
                              const std::function<void()>& afterFirstLine) {
  slot.Magnitudes.resize(slot.Freqs.size());
  slot.Phases.resize(slot.Freqs.size());

  TextLineReader lines(in);
  std::string_view line;
  lines.Next(kFirstLineMax, line);
  if (afterFirstLine) afterFirstLine();

  PointResampler points(slot);
  int lineNumber = 0;
  while (lines.Next(kLineMax, line)) {
    if (!ScanLine(line, points)) return ReadResult{false, lineNumber + 1};
    if (lineNumber < std::numeric_limits<int>::max() - 1) ++lineNumber;
  }
  points.FillTail();

  slot.Peak = PeakLevel(slot.Magnitudes, kind == KindZma ? 0.0 : -100.0);
  return ReadResult{};
}

}  // namespace tonplot
