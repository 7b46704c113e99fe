#include "programs/tonplot-render/job_workers.h"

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
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A length-prefixed text after `head`, in one write so the other side wakes once.
bool WriteMessage(int fd, const void* head, std::size_t headSize, const std::string& text) {
  std::string message(static_cast<const char*>(head), headSize);
  const auto size = static_cast<std::uint32_t>(text.size());
  message.append(reinterpret_cast<const char*>(&size), sizeof size);
  message += text;
  return WriteAll(fd, message.data(), message.size());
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
    if (!WriteMessage(socket, &ok, sizeof ok, outcome.message)) break;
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
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    for (Worker& other : workers_)
      if (other.socket) close(other.socket.get());
    WorkerMain(ends[1], startWorker_, run_);
  }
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
  slot->pending.clear();
  return slot;
}

JobWorkers::Worker* JobWorkers::Ready() {
  constexpr std::size_t kQueueDepth = 2;
  int live = 0;
  Worker* roomiest = nullptr;
  for (Worker& worker : workers_) {
    if (worker.pid < 0) continue;
    ++live;
    if (worker.pending.empty()) return &worker;
    if (worker.pending.size() < kQueueDepth && (!roomiest || worker.pending.size() < roomiest->pending.size()))
      roomiest = &worker;
  }
  if (live < limit_)
    if (Worker* started = Spawn()) return started;
  return roomiest;
}

bool JobWorkers::Conflicts(const JobFiles& files) const {
  for (const Worker& worker : workers_)
    for (const Pending& job : worker.pending)
      if (MustKeepOrder(job.files, files)) return true;
  return false;
}

bool JobWorkers::AnyPending() const {
  for (const Worker& worker : workers_)
    if (!worker.pending.empty()) return true;
  return false;
}

void JobWorkers::Submit(std::uint64_t line, const std::string& text, JobFiles files) {
  const std::uint64_t sequence = next_++;
  for (;;) {
    Worker* worker = Conflicts(files) ? nullptr : Ready();
    if (worker) {
      if (WriteMessage(worker->socket.get(), &line, sizeof line, text)) {
        worker->pending.push_back({sequence, line, std::move(files)});
        return;
      }
      Lose(*worker);
      continue;
    }
    if (!AnyPending()) {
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
    if (worker.pending.empty()) continue;
    waiting.push_back({worker.socket.get(), POLLIN, 0});
    owners.push_back(&worker);
  }
  if (waiting.empty()) return;
  while (poll(waiting.data(), waiting.size(), -1) < 0 && errno == EINTR) {
  }
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    if (waiting[i].revents == 0) continue;
    Worker& worker = *owners[i];
    JobOutcome outcome{worker.pending.front().line, false, {}};
    std::uint8_t ok = 0;
    if (!ReadAll(worker.socket.get(), &ok, sizeof ok) || !ReadText(worker.socket.get(), outcome.message)) {
      Lose(worker);
      continue;
    }
    outcome.ok = ok != 0;
    const std::uint64_t sequence = worker.pending.front().sequence;
    worker.pending.pop_front();
    Store(sequence, std::move(outcome));
  }
}

void JobWorkers::Lose(Worker& worker) {
  std::deque<Pending> lost;
  lost.swap(worker.pending);
  Stop(worker);
  for (const Pending& job : lost) Store(job.sequence, {job.line, false, kWorkerLost});
}

void JobWorkers::Store(std::uint64_t sequence, JobOutcome outcome) {
  done_[sequence] = std::move(outcome);
  for (auto next = done_.find(reported_); next != done_.end(); next = done_.find(reported_)) {
    report_(next->second);
    done_.erase(next);
    ++reported_;
  }
}

void JobWorkers::Settled(const JobOutcome& outcome) { Store(next_++, outcome); }

void JobWorkers::Finish() {
  while (AnyPending()) AwaitOne();
  for (Worker& worker : workers_) Stop(worker);
}

void JobWorkers::Stop(Worker& worker) {
  if (worker.pid < 0) return;
  // Closing its end tells the worker to leave once it has answered.
  (void)worker.socket.Close();
  worker.socket = UniqueFd();
  while (waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  worker.pid = -1;
  worker.pending.clear();
}

int AvailableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

}  // namespace tonplot
