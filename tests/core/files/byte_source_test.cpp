#include "core/files/byte_source.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "support/file_fixtures.h"

namespace tonplot {
namespace {

using testing::TempDir;
using testing::WriteBytes;

std::string ReadAll(ByteSource& source, std::size_t chunk) {
  std::string out;
  std::string buffer(chunk, '\0');
  while (const std::size_t n = source.Read(buffer.data(), buffer.size())) out.append(buffer, 0, n);
  return out;
}

TEST(MemorySource, HandsOutEveryByteOnceInChunks) {
  const std::string bytes = std::string("ab\0cd", 5) + std::string(100, 'x');
  MemorySource source(bytes);
  EXPECT_EQ(ReadAll(source, 7), bytes);
  char c;
  EXPECT_EQ(source.Read(&c, 1), 0u);
}

TEST(OpenRegularFile, ReadsAFileWithACyrillicNameWhole) {
  TempDir dir;
  const std::string path = dir.File("замер ВЧ.frd");
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>('0' + i % 10);
  WriteBytes(path, bytes);
  const auto source = OpenRegularFile(path);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(ReadAll(*source, 64 * 1024), bytes);
  EXPECT_FALSE(source->Failed());
}

TEST(OpenRegularFile, RefusesWhatIsNotARegularFile) {
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = dir.File("sock");
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const std::string link = dir.File("to-zero");
  ASSERT_EQ(symlink("/dev/zero", link.c_str()), 0);

  struct Case {
    const char* what;
    std::string path;
  };
  // A FIFO with no writer would block a plain open for ever; reaching the next case shows it
  // did not.
  const Case cases[] = {
      {"directory", dir.path()},  {"FIFO", fifo},         {"device", "/dev/zero"},
      {"link to a device", link}, {"socket", socketPath}, {"missing file", dir.File("missing.frd")},
      {"empty path", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenRegularFile(c.path), nullptr) << c.what;
  close(sock);
}

TEST(OpenRegularFile, NulInThePathDoesNotOpenTheShorterName) {
  TempDir dir;
  WriteBytes(dir.File("a"), "1 2 3\n");
  EXPECT_NE(OpenRegularFile(dir.File("a")), nullptr);
  EXPECT_EQ(OpenRegularFile(dir.File(std::string("a\0.frd", 6))), nullptr);
}

// The kernel log looks like an empty regular file, but a read waits for the next message.
TEST(OpenRegularFile, AFileThatWouldBlockFailsItsReadAtOnce) {
  const int probe = open("/proc/kmsg", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (probe < 0) GTEST_SKIP() << "/proc/kmsg is not readable here";
  close(probe);
  // A read that blocked would hang the test for good; the alarm turns that into a failure.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(60);
    const auto source = OpenRegularFile("/proc/kmsg");
    if (source == nullptr) _exit(2);
    char buffer[4096];
    while (source->Read(buffer, sizeof buffer) > 0) {
    }
    _exit(source->Failed() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the read blocked until the alarm";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: not opened, 3: the end of the data came without a failure";
}

// A non-blocking pipe read before its writer has written: the read waits instead of failing.
TEST(DescriptorSource, WaitsForALateWriterOfANonBlockingPipe) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
  ASSERT_EQ(write(ends[1], "first ", 6), 6);
  DescriptorSource source(ends[0]);
  char buffer[64];
  ASSERT_EQ(source.Read(buffer, sizeof buffer), 6u);
  // The pipe is empty now; the next read comes before the rest is written.
  std::thread late([writer = ends[1]] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(write(writer, "second", 6), 6);
    close(writer);
  });
  const std::string rest = ReadAll(source, sizeof buffer);
  late.join();
  EXPECT_EQ(rest, "second");
  EXPECT_FALSE(source.Failed());
  close(ends[0]);
}

TEST(DescriptorSource, AReadErrorIsAFailureNotAnEnd) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  DescriptorSource source(ends[1]);  // the write end cannot be read
  char c;
  EXPECT_EQ(source.Read(&c, 1), 0u);
  EXPECT_TRUE(source.Failed());
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace tonplot
