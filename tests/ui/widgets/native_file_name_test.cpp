#include "ui/widgets/native_file_name.h"

#include <gtest/gtest.h>

#include <QFile>

#include <random>
#include <string>

namespace tonplot {
namespace {

using namespace std::string_literals;

bool IsUtf8(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8().toStdString() == bytes;
}

TEST(NativeFileName, NamesComeBackByteForByte) {
  const std::string names[] = {
      "",
      "plain.frd",
      "/home/user/Messungen/Box 1.frd",
      "Вуфер Ω.zma",                           // two-byte sequences
      "\xe2\x82\xac 20 \xf0\x9f\x94\x8a.frd",  // three and four bytes
      "\xff\xfe bad.png",                      // never UTF-8
      "caf\xe9.frd",                           // Latin-1
      "\xe2\x82",                              // a sequence cut short
      "\xc0\xaf.frd",                          // an overlong '/'
      "\xed\xb2\x80",                          // a surrogate written as UTF-8
      "\xf4\x90\x80\x80",                      // above U+10FFFF
      "\xf0\x9f\x94\x8a\xff\xed\xb3\xbf",      // a pair of surrogates before and after an escaped byte
      "a\0b"s,
      "\xef\xbb\xbf"
      "bom.frd",  // a byte-order mark, which QFile::decodeName drops
  };
  for (const std::string& name : names) {
    const QString qt = FileNameToQt(name);
    EXPECT_EQ(NativeFileName(qt), name) << name;
    if (IsUtf8(name)) {
      // UTF-8 names convert as Qt's own file names do.
      EXPECT_EQ(qt, QFile::decodeName(QByteArray::fromStdString(name))) << name;
      EXPECT_EQ(NativeFileName(qt), QFile::encodeName(qt).toStdString()) << name;
    } else {
      const QByteArray bytes = QByteArray::fromStdString(name);
      EXPECT_NE(QFile::encodeName(QFile::decodeName(bytes)), bytes) << "Qt alone would keep " << name;
    }
  }
}

TEST(NativeFileName, EveryShortNameRoundTrips) {
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      const std::string name{static_cast<char>(a), static_cast<char>(b)};
      ASSERT_EQ(NativeFileName(FileNameToQt(name)), name) << a << " " << b;
    }
  std::mt19937 random(12);
  std::uniform_int_distribution<int> byte(0, 255), length(3, 9);
  for (int i = 0; i < 200000; ++i) {
    std::string name(static_cast<std::size_t>(length(random)), '\0');
    for (char& c : name) c = static_cast<char>(byte(random));
    ASSERT_EQ(NativeFileName(FileNameToQt(name)), name) << i;
  }
}

}  // namespace
}  // namespace tonplot
