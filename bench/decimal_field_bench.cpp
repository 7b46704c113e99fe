// The converter's reading of a field that is no plain decimal (a decimal comma, an exponent):
// its ParseDecimal on the decimal scanner it shares with the reader, the hand-written scanner
// that came before, and fast_float's from_chars_advanced with the file's decimal mark.
#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/convert/decimal_field.h"
#include "core/response/decimal_scan.h"
#include "core/response/number_text.h"

namespace {

// The scanner the converter used before: digits into a 64-bit mantissa, one exact operation when
// it fits, strtod on a copy with a point otherwise.
bool HandWrittenDecimal(const char* b, const char* e, bool decimalComma, double& value) {
  using tonplot::IsDigit;
  const char* p = b;
  const bool negative = p != e && *p == '-';
  if (p != e && (*p == '-' || *p == '+')) ++p;
  std::uint64_t mantissa = 0;
  int digits = 0, exponent = 0;
  for (; p != e && IsDigit(*p); ++p, ++digits) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  const char* point = nullptr;
  if (p != e && (*p == '.' || (decimalComma && *p == ','))) {
    point = p++;
    for (; p != e && IsDigit(*p); ++p, ++digits, --exponent) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  }
  if (digits == 0) return false;
  if (p != e && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negativePower = p != e && *p == '-';
    if (p != e && (*p == '-' || *p == '+')) ++p;
    if (p == e || !IsDigit(*p)) return false;
    int power = 0;
    for (; p != e && IsDigit(*p); ++p) power = std::min(power * 10 + (*p - '0'), 100000);
    exponent += negativePower ? -power : power;
  }
  if (p != e) return false;
  if (digits <= 19 && mantissa <= tonplot::decimal::kExactMantissaMax && exponent >= -22 && exponent <= 22) {
    const double magnitude = exponent < 0 ? static_cast<double>(mantissa) / tonplot::decimal::kPowersOfTen[-exponent]
                                          : static_cast<double>(mantissa) * tonplot::decimal::kPowersOfTen[exponent];
    value = negative ? -magnitude : magnitude;
    return true;
  }
  std::string text(b, e);
  if (point != nullptr) text[static_cast<std::size_t>(point - b)] = '.';
  value = tonplot::ReadNumber(text);
  return true;
}

// Fields as exports that take the general way write them: decimal commas, exponents, padding.
const std::vector<std::string>& Fields() {
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> f;
    for (int i = 0; i < 4096; ++i) {
      char text[64];
      const double v = (i * 7919 % 20000) / 16.0 - 600.0;
      switch (i % 4) {
        case 0:
          std::snprintf(text, sizeof text, "%.3f", v);
          break;
        case 1:
          std::snprintf(text, sizeof text, "%.6f", v * 3.7);
          break;
        case 2:
          std::snprintf(text, sizeof text, "%.4e", v);
          break;
        default:
          std::snprintf(text, sizeof text, "%+09.2f", v);
          break;
      }
      f.emplace_back(text);
    }
    return f;
  }();
  return fields;
}

// The same fields with a decimal comma where they have a point.
const std::vector<std::string>& CommaFields() {
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> f = Fields();
    for (std::string& s : f) std::replace(s.begin(), s.end(), '.', ',');
    return f;
  }();
  return fields;
}

template <typename Parse>
void Run(benchmark::State& state, const std::vector<std::string>& fields, Parse parse) {
  for (auto _ : state) {
    double sum = 0.0;
    for (const std::string& f : fields) {
      double v = 0.0;
      if (!parse(f.data(), f.data() + f.size(), v)) state.SkipWithError("a field did not read");
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fields.size()));
}

void BM_FieldHandWritten(benchmark::State& state) {
  const bool comma = state.range(0) != 0;
  Run(state, comma ? CommaFields() : Fields(),
      [&](const char* b, const char* e, double& v) { return HandWrittenDecimal(b, e, comma, v); });
}
BENCHMARK(BM_FieldHandWritten)->Arg(0)->Arg(1);

void BM_FieldFastFloat(benchmark::State& state) {
  const fast_float::parse_options options(fast_float::chars_format::general, state.range(0) != 0 ? ',' : '.');
  Run(state, state.range(0) != 0 ? CommaFields() : Fields(), [&](const char* b, const char* e, double& v) {
    if (*b == '+') ++b;  // this version of fast_float takes no '+'
    const fast_float::from_chars_result r = fast_float::from_chars_advanced(b, e, v, options);
    return r.ec == std::errc() && r.ptr == e;
  });
}
BENCHMARK(BM_FieldFastFloat)->Arg(0)->Arg(1);

void BM_FieldParseDecimal(benchmark::State& state) {
  const char mark = state.range(0) != 0 ? ',' : '.';
  Run(state, state.range(0) != 0 ? CommaFields() : Fields(),
      [&](const char* b, const char* e, double& v) { return tonplot::ParseDecimal(b, e, mark, v); });
}
BENCHMARK(BM_FieldParseDecimal)->Arg(0)->Arg(1);

}  // namespace
