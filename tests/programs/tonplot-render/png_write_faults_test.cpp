// The renderer's picture on a full disk or a device: the failure is reported with exit status 1
// and an existing picture keeps every byte.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

#include <gtest/gtest.h>

namespace {

const char* const kCannotWrite = "Не удается записать файл\n";

QStringList PictureOf(const char* response) {
  return {"--load", QStringLiteral("f1=" TONPLOT_TEST_DATA "/") + QString::fromUtf8(response)};
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

struct RunResult {
  int status = -1;
  QByteArray err;
};

// Runs the renderer; `fileSizeLimit` > 0 makes writes past that many bytes fail with EFBIG.
RunResult Render(const QString& workDir, const QStringList& args, rlim_t fileSizeLimit = 0) {
  QProcess process;
  process.setWorkingDirectory(workDir);
  if (fileSizeLimit > 0) {
    process.setChildProcessModifier([fileSizeLimit] {
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = fileSizeLimit;
      setrlimit(RLIMIT_FSIZE, &limit);
    });
  }
  process.start(QStringLiteral(TONPLOT_RENDER), args);
  RunResult run;
  if (!process.waitForFinished(60000)) return run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.err = process.readAllStandardError();
  return run;
}

TEST(PngWriteFaults, DevFullIsReportedAsAWriteFailure) {
  QTemporaryDir dir;
  const RunResult run = Render(dir.path(), PictureOf("real/F144OB.frd") + QStringList{"-o", "/dev/full"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.toStdString(), kCannotWrite);
}

TEST(PngWriteFaults, AShortWriteKeepsTheOldPictureByteForByte) {
  QTemporaryDir dir;
  const QString target = dir.filePath("out.png");
  ASSERT_EQ(Render(dir.path(), {"-o", target}).status, 0);
  const QByteArray old = ReadAll(target);
  ASSERT_GT(old.size(), 1000);

  // The loaded curve makes the new picture larger than the old one, so it cannot fit the limit.
  const RunResult run =
      Render(dir.path(), PictureOf("real/F144OB.frd") + QStringList{"-o", target}, static_cast<rlim_t>(old.size()));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.toStdString(), kCannotWrite);
  EXPECT_EQ(ReadAll(target), old);
  // No temporary picture is left beside it (and the renderer writes no settings file).
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ').toStdString(),
            "out.png");
}

// Exit codes of the child that renders onto a full file system.
enum ChildResult { kPassed = 0, kNoMount = 77, kNotRefused = 10, kOldChanged, kStray, kNotFull, kNoStart };

std::string FileBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

bool PutBytes(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return (close(fd) == 0) && ok;
}

// Runs in a child with its own mount namespace, so the tiny file system vanishes with it.
int RenderOntoFullDisk(const std::string& mountPoint, const std::string& old, const std::string& errPath) {
  if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kNoMount;
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kNoMount;
  if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) return kNoMount;
  const std::string target = mountPoint + "/out.png";
  // In a user namespace without an ID mapping the new file system takes no files.
  if (!PutBytes(target, old)) return kNoMount;
  // Fill every remaining block, then check that not even one more fits.
  const int filler = open((mountPoint + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
  const std::string block(4096, 'f');
  while (filler >= 0 && write(filler, block.data(), block.size()) > 0) {
  }
  while (filler >= 0 && write(filler, block.data(), 1) > 0) {
  }
  if (filler < 0 || close(filler) != 0) return kNotFull;

  const pid_t renderer = fork();
  if (renderer < 0) return kNoStart;
  if (renderer == 0) {
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    const std::string load = "f1=" TONPLOT_TEST_DATA "/real/F144OB.frd";
    execl(TONPLOT_RENDER, TONPLOT_RENDER, "--load", load.c_str(), "-o", target.c_str(), static_cast<char*>(nullptr));
    _exit(kNoStart);
  }
  int status = 0;
  if (waitpid(renderer, &status, 0) != renderer || !WIFEXITED(status)) return kNotRefused;
  if (WEXITSTATUS(status) == kNoStart) return kNoStart;
  if (WEXITSTATUS(status) != 1) return kNotRefused;
  if (FileBytes(target) != old) return kOldChanged;
  if (QDir(QString::fromStdString(mountPoint)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) !=
      QStringList{"filler", "out.png"}) {
    return kStray;
  }
  return kPassed;
}

TEST(PngWriteFaults, AFullDiskIsReportedAndKeepsTheOldPicture) {
  QTemporaryDir dir;
  ASSERT_EQ(Render(dir.path(), {"-o", dir.filePath("old.png")}).status, 0);
  const std::string old = ReadAll(dir.filePath("old.png")).toStdString();
  ASSERT_TRUE(QDir(dir.path()).mkdir("disk"));
  const std::string errPath = dir.filePath("stderr.txt").toStdString();

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(RenderOntoFullDisk(dir.filePath("disk").toStdString(), old, errPath));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoMount) GTEST_SKIP() << "no private tmpfs mount possible here";
  EXPECT_EQ(WEXITSTATUS(status), kPassed) << "10: exit status not 1, 11: old picture changed, "
                                             "12: temporary file left, 13: disk did not fill, 14: no renderer";
  EXPECT_EQ(FileBytes(errPath), kCannotWrite);
}

}  // namespace
