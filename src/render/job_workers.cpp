/*
 * Spreads a batch's lines over forked worker processes and reports the outcomes in the order the
 * lines came in. Submit() numbers a line, waits while it conflicts with a running one or no worker
 * is free, and sends it over a socket pair to WorkerMain, which runs it and answers. AwaitOne()
 * collects answers, and Store() holds each until those before it are reported. Finish() waits for
 * the remaining lines, while the destructor just stops the workers.
 */
#include "render/job_workers.h"

#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tonplot {

namespace {

constexpr const char* kWorkerLost = "the process running this line stopped unexpectedly";

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // One send may take only part of the buffer, hence the loop. MSG_NOSIGNAL makes a closed peer
    // an error here, where a SIGPIPE would by default end the process.
    const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    // End of stream counts as failure: so a worker learns that the batch closed its end, and the
    // batch that a worker is gone.
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A length-prefixed text.
bool WriteText(int fd, const std::string& text) {
  const auto size = static_cast<std::uint32_t>(text.size());
  return WriteAll(fd, &size, sizeof size) && WriteAll(fd, text.data(), text.size());
}

bool ReadText(int fd, std::string& text) {
  std::uint32_t size = 0;
  if (!ReadAll(fd, &size, sizeof size)) return false;
  text.resize(size);
  return ReadAll(fd, text.data(), size);
}

// The worker's side: runs each line it is given and answers with the outcome, until the batch
// closes its end.
[[noreturn]] void WorkerMain(int socket, const std::function<void()>& start, const JobLineRunner& run) {
  start();
  for (;;) {
    std::uint64_t line = 0;
    std::string text;
    if (!ReadAll(socket, &line, sizeof line) || !ReadText(socket, text)) break;
    const JobOutcome outcome = run(line, text);
    // What the job printed is out before the batch hears that it finished.
    std::fflush(stdout);
    const std::uint8_t ok = outcome.ok ? 1 : 0;
    if (!WriteAll(socket, &ok, sizeof ok) || !WriteText(socket, outcome.message)) break;
  }
  std::fflush(stderr);
  // Nothing of the batch's process (its exit handlers, its streams' buffers) is the worker's to run.
  _exit(0);
}

}  // namespace

JobWorkers::JobWorkers(int workers, std::function<void()> startWorker, JobLineRunner run,
                       std::function<void(const JobOutcome&)> report)
    : limit_(workers), startWorker_(std::move(startWorker)), run_(std::move(run)), report_(std::move(report)) {}

JobWorkers::~JobWorkers() {
  for (Worker& worker : workers_) Stop(worker);
}

JobWorkers::Worker* JobWorkers::Spawn() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
  // Text still buffered at the fork would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    // The child inherits the batch's ends of the other workers' sockets. Left open here, they
    // would keep those workers from seeing end of stream, and Stop() would wait on them.
    for (Worker& other : workers_)
      if (other.socket) close(other.socket.get());
    WorkerMain(ends[1], startWorker_, run_);
  }
  // With a copy of the worker's end still open, reading from a dead worker would block.
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    return nullptr;
  }
  Worker* slot = nullptr;
  for (Worker& worker : workers_)
    if (worker.pid < 0) slot = &worker;
  if (!slot) slot = &workers_.emplace_back();
  slot->pid = pid;
  slot->socket = UniqueFd(ends[0]);
  slot->busy = false;
  return slot;
}

// Forks only when no live worker is free: with a limit of 4 and three busy, a fourth is started;
// with four busy the result is null and Submit() waits.
JobWorkers::Worker* JobWorkers::Idle() {
  int live = 0;
  for (Worker& worker : workers_) {
    if (worker.pid >= 0 && !worker.busy) return &worker;
    live += worker.pid >= 0;
  }
  return live < limit_ ? Spawn() : nullptr;
}

bool JobWorkers::Conflicts(const JobFiles& files) const {
  for (const Worker& worker : workers_)
    if (worker.busy && MustKeepOrder(worker.files, files)) return true;
  return false;
}

void JobWorkers::Submit(std::uint64_t line, const std::string& text, JobFiles files) {
  // Taken before any waiting, so the place in the report order is fixed by the order of the calls.
  const std::uint64_t sequence = next_++;
  for (;;) {
    Worker* worker = Conflicts(files) ? nullptr : Idle();
    if (worker) {
      if (WriteAll(worker->socket.get(), &line, sizeof line) && WriteText(worker->socket.get(), text)) {
        worker->busy = true;
        worker->sequence = sequence;
        worker->line = line;
        worker->files = std::move(files);
        return;
      }
      // After a failed send the worker cannot have the whole line, so giving it to another does
      // not run it twice.
      Stop(*worker);
      continue;
    }
    bool anyBusy = false;
    for (const Worker& w : workers_) anyBusy = anyBusy || w.busy;
    if (!anyBusy) {
      // No worker could be started at all.
      Store(sequence, {line, false, kWorkerLost});
      return;
    }
    AwaitOne();
  }
}

void JobWorkers::AwaitOne() {
  std::vector<pollfd> waiting;
  std::vector<Worker*> owners;
  for (Worker& worker : workers_) {
    if (!worker.busy) continue;
    waiting.push_back({worker.socket.get(), POLLIN, 0});
    owners.push_back(&worker);
  }
  if (waiting.empty()) return;
  while (poll(waiting.data(), waiting.size(), -1) < 0 && errno == EINTR) {
  }
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    // A worker that died also sets revents; its read then fails and the line is settled as lost.
    if (waiting[i].revents == 0) continue;
    Worker& worker = *owners[i];
    JobOutcome outcome{worker.line, false, {}};
    std::uint8_t ok = 0;
    if (ReadAll(worker.socket.get(), &ok, sizeof ok) && ReadText(worker.socket.get(), outcome.message)) {
      outcome.ok = ok != 0;
      Finished(worker, std::move(outcome));
      continue;
    }
    outcome.message = kWorkerLost;
    Finished(worker, std::move(outcome));
    Stop(worker);
  }
}

void JobWorkers::Finished(Worker& worker, JobOutcome outcome) {
  worker.busy = false;
  worker.files = {};
  Store(worker.sequence, std::move(outcome));
}

// With reported_ at 5, outcome 6 is kept back; when 5 arrives both are reported in turn and
// reported_ becomes 7.
void JobWorkers::Store(std::uint64_t sequence, JobOutcome outcome) {
  done_[sequence] = std::move(outcome);
  for (auto next = done_.find(reported_); next != done_.end(); next = done_.find(reported_)) {
    report_(next->second);
    done_.erase(next);
    ++reported_;
  }
}

// An outcome known without a worker still takes a sequence number, so it is reported in its place
// among the submitted lines.
void JobWorkers::Settled(const JobOutcome& outcome) { Store(next_++, outcome); }

void JobWorkers::Finish() {
  for (;;) {
    bool anyBusy = false;
    for (const Worker& w : workers_) anyBusy = anyBusy || w.busy;
    if (!anyBusy) break;
    AwaitOne();
  }
  for (Worker& worker : workers_) Stop(worker);
}

// Blocks until the process has ended, so a line still running is waited for but its outcome is
// dropped. The pid of -1 then marks the slot for Spawn() to reuse.
void JobWorkers::Stop(Worker& worker) {
  if (worker.pid < 0) return;
  // Closing its end tells the worker to leave once it has answered.
  (void)worker.socket.Close();
  worker.socket = UniqueFd();
  while (waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  worker.pid = -1;
  worker.busy = false;
}

int AvailableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask comes first because it can allow this process fewer processors than are
  // online.
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

}  // namespace tonplot
