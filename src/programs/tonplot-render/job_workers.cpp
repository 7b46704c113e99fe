#include "programs/tonplot-render/job_workers.h"

#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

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

// The answer's flag and length-prefixed message, in one write so the batch wakes once.
bool WriteAnswer(int fd, const JobOutcome& outcome) {
  std::string message(1, outcome.ok ? '\1' : '\0');
  const auto size = static_cast<std::uint32_t>(outcome.message.size());
  message.append(reinterpret_cast<const char*>(&size), sizeof size);
  message += outcome.message;
  return WriteAll(fd, message.data(), message.size());
}

bool ReadText(int fd, std::string& text) {
  std::uint32_t size = 0;
  if (!ReadAll(fd, &size, sizeof size)) return false;
  text.resize(size);
  return ReadAll(fd, text.data(), size);
}

// The worker's side: runs each job it is told and answers with the outcome, until the batch
// closes its end.
[[noreturn]] void WorkerMain(int socket, std::atomic<std::uint64_t>& taken, const std::function<void()>& start,
                             const JobRunner& run) {
  start();
  for (;;) {
    std::uint64_t job = 0;
    if (!ReadAll(socket, &job, sizeof job)) break;
    // From here on the batch counts the job as started, should this process die.
    taken.fetch_add(1);
    const JobOutcome outcome = run(static_cast<std::size_t>(job));
    // What the job printed is out before the batch hears that it finished.
    std::fflush(stdout);
    if (!WriteAnswer(socket, outcome)) break;
  }
  std::fflush(stderr);
  // Nothing of the batch's process (its exit handlers, its streams' buffers) is the worker's to run.
  _exit(0);
}

// A counter in memory that forked processes share; null when none can be mapped.
std::atomic<std::uint64_t>* SharedCounter() {
  static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "a counter shared between processes");
  void* memory =
      mmap(nullptr, sizeof(std::atomic<std::uint64_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return memory == MAP_FAILED ? nullptr : new (memory) std::atomic<std::uint64_t>(0);
}

}  // namespace

JobWorkers::JobWorkers(int workers, std::function<void()> startWorker, JobRunner run,
                       std::function<void(const JobOutcome&)> report)
    : limit_(workers), startWorker_(std::move(startWorker)), run_(std::move(run)), report_(std::move(report)) {}

JobWorkers::~JobWorkers() {
  for (Worker& worker : workers_) Stop(worker);
}

JobWorkers::Worker* JobWorkers::Spawn() {
  std::atomic<std::uint64_t>* taken = SharedCounter();
  int ends[2];
  if (!taken || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    if (taken) munmap(taken, sizeof *taken);
    return nullptr;
  }
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    for (Worker& other : workers_)
      if (other.socket) close(other.socket.get());
    WorkerMain(ends[1], *taken, startWorker_, run_);
  }
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    munmap(taken, sizeof *taken);
    return nullptr;
  }
  Worker* slot = nullptr;
  for (Worker& worker : workers_)
    if (worker.pid < 0) slot = &worker;
  if (!slot) slot = &workers_.emplace_back();
  slot->pid = pid;
  slot->socket = UniqueFd(ends[0]);
  slot->pending.clear();
  slot->taken = taken;
  slot->answered = 0;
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

void JobWorkers::Submit(std::uint64_t line, std::size_t job, JobFiles files) {
  waiting_.push_back({next_++, line, job, std::move(files)});
  Dispatch();
}

void JobWorkers::Dispatch() {
  while (!waiting_.empty()) {
    Pending& job = waiting_.front();
    if (Worker* worker = Conflicts(job.files) ? nullptr : Ready()) {
      const std::uint64_t index = job.job;
      if (!WriteAll(worker->socket.get(), &index, sizeof index)) {
        Lose(*worker);
        continue;
      }
      worker->pending.push_back(std::move(job));
      waiting_.pop_front();
    } else if (AnyPending()) {
      AwaitOne();
    } else {
      // No worker could be started at all.
      Store(job.sequence, {job.line, false, kWorkerLost});
      waiting_.pop_front();
    }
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
    ++worker.answered;
    const std::uint64_t sequence = worker.pending.front().sequence;
    worker.pending.pop_front();
    Store(sequence, std::move(outcome));
  }
}

void JobWorkers::Lose(Worker& worker) {
  // A worker takes a job only after answering the one before, so only the first can have started;
  // one that dies before taking any (a failing start) loses its first job too, or it would be
  // given to one failing worker after another.
  const std::uint64_t taken = worker.taken->load();
  const bool running = taken > worker.answered || taken == 0;
  std::deque<Pending> held;
  held.swap(worker.pending);
  Stop(worker);
  if (held.empty()) return;
  if (running) {
    Store(held.front().sequence, {held.front().line, false, kWorkerLost});
    held.pop_front();
  }
  for (Pending& job : held) {
    const auto later = std::find_if(waiting_.begin(), waiting_.end(),
                                    [&job](const Pending& other) { return other.sequence > job.sequence; });
    waiting_.insert(later, std::move(job));
  }
}

void JobWorkers::Store(std::uint64_t sequence, JobOutcome outcome) {
  done_[sequence] = std::move(outcome);
  for (auto next = done_.find(reported_); next != done_.end(); next = done_.find(reported_)) {
    report_(next->second);
    done_.erase(next);
    ++reported_;
  }
}

void JobWorkers::Finish() {
  while (AnyPending() || !waiting_.empty()) {
    AwaitOne();
    Dispatch();
  }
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
  munmap(worker.taken, sizeof *worker.taken);
  worker.taken = nullptr;
}

int AvailableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

}  // namespace tonplot
