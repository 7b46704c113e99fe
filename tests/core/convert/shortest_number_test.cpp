/*
 * Checks two number writers against std::to_chars, whose shortest text that reads back to the same
 * double is the measure for both. One starts from a double and must always agree; the other starts
 * from decimal text and may decline with nullptr, but whatever it does write must agree too.
 * Tables pin the chosen edge cases, and loops with fixed seeds cover a wide spread of values.
 */
#include "core/convert/shortest_number.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace tonplot {
namespace {

std::string Shortest(double v) {
  // The writer adds no terminator and returns the end of its text, so the string is built from the
  // two pointers.
  char text[kShortestNumberMax];
  return std::string(text, WriteShortest(text, v));
}

std::string Standard(double v) {
  char text[kShortestNumberMax];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

TEST(WriteShortest, WritesWhatToCharsWrites) {
  struct Case {
    double value;
    const char* text;
  };
  // The shorter of the plain and exponent forms wins, and the plain one wins a tie: 100000 loses
  // to 1e+05, while 0.001 and 1e-03 are equally long. The last literal is 2^53 + 1, which already
  // rounds to the even neighbour in the source.
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {5.0, "5"},
      {20.1444, "20.1444"},
      {-103.668, "-103.668"},
      {0.0001, "1e-04"},
      {0.001, "0.001"},
      {1e5, "1e+05"},
      {123456.0, "123456"},
      {1.23e8, "1.23e+08"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e100, "1e+100"},
      {5e-324, "5e-324"},
      {9007199254740993.0, "9007199254740992"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << c.text;
}

TEST(WriteShortest, AgreesWithToCharsOnDecimalsAndRandomBits) {
  std::mt19937_64 random(19);
  for (int i = 0; i < 200000; ++i) {
    // Decimals of 1 to 17 digits across the range measurement files use, and any bit pattern.
    const std::string digits = std::to_string(random() % 100000000000000000ULL).substr(0, 1 + random() % 17);
    const int exponent = static_cast<int>(random() % 60) - 30;
    double decimal = 0.0;
    const std::string text = digits + "e" + std::to_string(exponent);
    std::from_chars(text.data(), text.data() + text.size(), decimal);
    if (random() & 1) decimal = -decimal;
    ASSERT_EQ(Shortest(decimal), Standard(decimal)) << text;
    const std::uint64_t bits = random();
    double any = 0.0;
    // Any bit pattern includes infinities, NaN and subnormal numbers. Comparing texts keeps NaN
    // testable, as it never equals itself.
    std::memcpy(&any, &bits, sizeof any);
    ASSERT_EQ(Shortest(any), Standard(any)) << bits;
  }
}

TEST(WritePlainShortest, WritesWhatWriteShortestWritesOrNothing) {
  struct Case {
    const char* decimal;
    const char* text;  // nullptr: left to WriteShortest
  };
  // Declined are zeros, values whose shortest form has an exponent, such as 100000, and the number
  // of 16 digits, where the one of 15 is still written.
  const Case cases[] = {
      {"5.0000", "5"},
      {"-084.1230", "-84.123"},
      {"+0.5", "0.5"},
      {"0,25", "0.25"},
      {"1000.", "1000"},
      {"10000", "10000"},
      {"100000", nullptr},
      {"0.0001", nullptr},
      {"0.001", "0.001"},
      {"-0.000", nullptr},
      {"0", nullptr},
      {"1234567890.12345", "1234567890.12345"},
      {"1234567890.123456", nullptr},
  };
  for (const Case& c : cases) {
    char text[kShortestNumberMax];
    const char* end = WritePlainShortest(text, c.decimal);
    if (c.text == nullptr) {
      EXPECT_EQ(end, nullptr) << c.decimal;
    } else {
      ASSERT_NE(end, nullptr) << c.decimal;
      EXPECT_EQ(std::string(static_cast<const char*>(text), end), c.text);
    }
  }
  std::mt19937_64 random(20);
  for (int i = 0; i < 200000; ++i) {
    // Fixed-point numbers as measurement programs print them, with and without padding zeros.
    const int decimals = static_cast<int>(random() % 9);
    char decimal[64];
    std::snprintf(decimal, sizeof decimal, "%0*.*f", static_cast<int>(random() % 12), decimals,
                  static_cast<double>(random() % 100000000000ULL) / static_cast<double>(1 + random() % 100000));
    char text[kShortestNumberMax];
    const char* end = WritePlainShortest(text, decimal);
    // Declining is allowed here, so only written texts are compared; the table above holds numbers
    // that must be written.
    if (end == nullptr) continue;
    double value = 0.0;
    std::from_chars(decimal, decimal + std::strlen(decimal), value);
    ASSERT_EQ(std::string(static_cast<const char*>(text), end), Standard(value)) << decimal;
  }
}

}  // namespace
}  // namespace tonplot
