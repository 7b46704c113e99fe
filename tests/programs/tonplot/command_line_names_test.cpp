#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/file_fixtures.h"

namespace tonplot::testing {
namespace {

// The program, started in a folder whose name is not UTF-8 with a file whose name is not either,
// loads that file and records its full path, byte for byte, in that folder's Kurvex.ini.
TEST(CommandLineNames, TheProgramOpensAFileNamedInAnyBytes) {
  TempDir temporary;
  const std::string folder = temporary.File("\xfe\xff start");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string name = "\xff\xfe woofer.frd";
  WriteBytes(folder + "/" + name, ReadBytes(TONPLOT_TEST_DATA "/real/F144OB.frd"));
  const std::string expected = "[Recent File List]\r\r\n" + folder + "/" + name + "\r\r\n";

  Child program({ProgramUnderTest("TONPLOT_GUI_UNDER_TEST", TONPLOT_GUI),
                 {name},
                 folder,
                 {{"QT_QPA_PLATFORM", "offscreen"}},
                 {}});
  std::string settings;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (settings != expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    settings = ReadBytes(folder + "/Kurvex.ini");
  }
  program.Kill();
  EXPECT_EQ(settings, expected);
}

}  // namespace
}  // namespace tonplot::testing
