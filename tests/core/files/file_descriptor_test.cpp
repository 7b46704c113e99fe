// Every way of opening, reading and replacing a file gives back the descriptors it opened.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "core/files/byte_source.h"
#include "core/files/file_replace.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

using testing::EntryCount;
using testing::FileSizeLimit;
using testing::TempDir;
using testing::WriteBytes;

// Only the difference between two calls means anything: a descriptor that the listing itself needs
// would be counted both times and cancel out.
std::size_t OpenDescriptors() { return EntryCount("/proc/self/fd"); }

TEST(FileDescriptors, NoPathOfOpeningOrReplacingLeavesOneOpen) {
  struct Case {
    const char* name;
    // Returns void because the ASSERT macros need that. A failed one leaves only this function, so
    // the loop below still compares the counts and goes on to the next case.
    std::function<void(const TempDir&)> run;
  };
  const std::string big(4096, 'x');
  const Case cases[] = {
      {"open a missing file", [](const TempDir& d) { EXPECT_EQ(OpenRegularFile(d.File("none")), nullptr); }},
      {"open a directory", [](const TempDir& d) { EXPECT_EQ(OpenRegularFile(d.path()), nullptr); }},
      {"open a FIFO",
       [](const TempDir& d) {
         ASSERT_EQ(mkfifo(d.File("fifo").c_str(), 0644), 0);
         EXPECT_EQ(OpenRegularFile(d.File("fifo")), nullptr);
       }},
      {"read a file to its end",
       [](const TempDir& d) {
         WriteBytes(d.File("a.frd"), "20 1 2\n");
         auto source = OpenRegularFile(d.File("a.frd"));
         ASSERT_NE(source, nullptr);
         char buffer[64];
         // A return of 0 ends the loop. The source is destroyed when the lambda returns, before
         // the second count, so a descriptor it failed to close would show there.
         while (source->Read(buffer, sizeof buffer) > 0) {
         }
       }},
      {"replace a new file",
       [](const TempDir& d) { EXPECT_EQ(ReplaceFileContents(d.File("new"), "x"), ReplaceStatus::Replaced); }},
      {"replace an existing file",
       [](const TempDir& d) {
         WriteBytes(d.File("old"), "a");
         EXPECT_EQ(ReplaceFileContents(d.File("old"), "b"), ReplaceStatus::Replaced);
       }},
      {"rewrite a file with a second link in place",
       [](const TempDir& d) {
         WriteBytes(d.File("linked"), "a");
         // The second name sends the save down the in-place route, since a new file put under one
         // name would leave the other on the old bytes.
         ASSERT_EQ(link(d.File("linked").c_str(), d.File("other").c_str()), 0);
         EXPECT_EQ(ReplaceFileContents(d.File("linked"), "b"), ReplaceStatus::Replaced);
       }},
      {"refuse a directory",
       [](const TempDir& d) { EXPECT_EQ(ReplaceFileContents(d.path(), "x"), ReplaceStatus::CannotCreate); }},
      {"refuse a read-only file",
       [](const TempDir& d) {
         WriteBytes(d.File("ro"), "a");
         ASSERT_EQ(chmod(d.File("ro").c_str(), 0444), 0);
         EXPECT_EQ(ReplaceFileContents(d.File("ro"), "b"), ReplaceStatus::CannotCreate);
       }},
      {"a write that fails on a full disk",
       [&big](const TempDir& d) {
         // With 4096 bytes to write and a limit of 8, the save has to stop early. The limit is a
         // named local so that it lasts through the call.
         FileSizeLimit full(8);
         EXPECT_EQ(ReplaceFileContents(d.File("full"), big), ReplaceStatus::WriteFailed);
       }},
      {"an in-place write that fails on a full disk",
       [&big](const TempDir& d) {
         WriteBytes(d.File("linked"), "a");
         ASSERT_EQ(link(d.File("linked").c_str(), d.File("other").c_str()), 0);
         FileSizeLimit full(8);
         EXPECT_EQ(ReplaceFileContents(d.File("linked"), big), ReplaceStatus::WriteFailed);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // Counted once the folder exists and again while it still does, so whatever the fixture holds
    // open is in both numbers. The fresh folder per case also lets two cases use the name
    // "linked".
    const std::size_t before = OpenDescriptors();
    c.run(dir);
    EXPECT_EQ(OpenDescriptors(), before);
  }
}

}  // namespace
}  // namespace tonplot
