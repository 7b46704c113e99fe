#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/file_fixtures.h"

namespace tonplot::testing {

// A program to start with byte-exact arguments (which need not be UTF-8), a working directory,
// changes to the environment (a variable without value is removed) and standard input.
struct ChildCommand {
  std::string program;
  std::vector<std::string> args;
  std::string directory;
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  std::string input;
};

struct ChildResult {
  int status = -1;  // the exit status; -1 when it did not exit normally in time
  std::string out;
  std::string err;
};

// A started program whose standard output and error go to files of its own.
class Child {
 public:
  explicit Child(const ChildCommand& command)
      : in_(streams_.File("in")), out_(streams_.File("out")), err_(streams_.File("err")) {
    WriteBytes(in_, command.input);
    // Everything the child needs is made here: after fork() it only calls what is safe there.
    std::vector<std::string> words{command.program};
    words.insert(words.end(), command.args.begin(), command.args.end());
    std::vector<std::string> environment = Environment(command.environment);
    std::vector<char*> argv = Pointers(words), envp = Pointers(environment);
    pid_ = fork();
    if (pid_ == 0) Exec(command.directory, argv, envp);
  }
  ~Child() { Kill(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Waits up to `limit` for the program to end.
  ChildResult Wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
    ChildResult result;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int raw = 0;
    while (pid_ > 0 && waitpid(pid_, &raw, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        Kill();
        return result;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    result.out = ReadBytes(out_);
    result.err = ReadBytes(err_);
    return result;
  }

  // The running program's process ID; -1 once it has been waited for.
  pid_t Pid() const { return pid_; }

  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  static std::vector<std::string> Environment(
      const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool changed = false;
      for (const auto& change : changes) changed = changed || entry.rfind(change.first + "=", 0) == 0;
      if (!changed) environment.push_back(entry);
    }
    for (const auto& [name, value] : changes)
      if (value) environment.push_back(name + "=" + *value);
    return environment;
  }

  [[noreturn]] void Exec(const std::string& directory, std::vector<char*>& argv, std::vector<char*>& envp) {
    const auto redirect = [](const std::string& path, int fd, int flags) {
      const int file = open(path.c_str(), flags, 0600);
      if (file < 0 || dup2(file, fd) < 0) _exit(126);
      close(file);
    };
    redirect(in_, STDIN_FILENO, O_RDONLY);
    redirect(out_, STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
    redirect(err_, STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  TempDir streams_;
  std::string in_, out_, err_;
  pid_t pid_ = -1;
};

inline ChildResult RunChild(const ChildCommand& command) { return Child(command).Wait(); }

// Runs `program` with `text` coming through a pipe on its standard input, written only after a
// pause, and with the read end non-blocking when asked, as an event loop's child may get it.
inline ChildResult RunWithLatePipe(const std::string& program, const std::string& directory,
                                   const std::vector<std::string>& args, const std::string& text, bool nonBlocking) {
  TempDir streams;
  int ends[2];
  if (pipe(ends) != 0) return {};
  if (nonBlocking) fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const std::string err = streams.File("err");
  const pid_t pid = fork();
  if (pid == 0) {
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errFd < 0 || dup2(ends[0], STDIN_FILENO) < 0 || dup2(errFd, STDERR_FILENO) < 0) _exit(126);
    close(ends[1]);
    if (chdir(directory.c_str()) != 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(ends[0]);
  // A reader that stops early must not end the test with SIGPIPE.
  const auto oldPipeAction = signal(SIGPIPE, SIG_IGN);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(ends[1], text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(ends[1]);
  signal(SIGPIPE, oldPipeAction);
  int raw = 0;
  waitpid(pid, &raw, 0);
  ChildResult result;
  if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  result.err = ReadBytes(err);
  return result;
}

// Runs `body` in a forked copy of this process, for what changes the whole process (limits,
// mounts, user IDs); the exit status it returns, or 128 plus the signal that ended it.
template <typename Body>
int RunForked(const Body& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) _exit(body());
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The program under test: its build, or the one a variable names (to run the tests against
// another build).
inline std::string ProgramUnderTest(const char* variable, const char* built) {
  const char* other = std::getenv(variable);
  return other && *other ? other : built;
}

}  // namespace tonplot::testing
