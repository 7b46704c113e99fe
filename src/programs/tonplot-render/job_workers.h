#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "core/files/unique_fd.h"
#include "programs/tonplot-render/job_files.h"

namespace tonplot {

// What a batch job ended with: its message when it failed.
struct JobOutcome {
  std::uint64_t line = 0;
  bool ok = true;
  std::string message;
};

// Runs the job with the given index in the calling process; the worker's side of the pool. Its
// outcome's line is filled in by the batch.
using JobRunner = std::function<JobOutcome(std::size_t job)>;

// Runs batch jobs in worker processes, at most `workers` at a time, handing each outcome to
// `report` in the order the jobs were given. A job starts only once every earlier job that
// shares a file with it (one of them writing it) has finished, so the files end as in a run one
// after another. Workers are forked on demand from this process, which must not have started
// any thread (Qt starts its own in each worker, through `startWorker`); a worker is told only a
// job's index, so every job must be in place in this process's memory before the first Submit.
// When a worker dies, the job it was running is reported lost and the jobs it held that never
// started run on another.
class JobWorkers {
 public:
  JobWorkers(int workers, std::function<void()> startWorker, JobRunner run,
             std::function<void(const JobOutcome&)> report);
  ~JobWorkers();
  JobWorkers(const JobWorkers&) = delete;
  JobWorkers& operator=(const JobWorkers&) = delete;

  // Gives job `job` (reported as batch line `line`); returns once it is handed to a worker.
  void Submit(std::uint64_t line, std::size_t job, JobFiles files);
  // Waits for every job given so far.
  void Finish();

 private:
  // A job given and not answered yet.
  struct Pending {
    std::uint64_t sequence = 0;
    std::uint64_t line = 0;
    std::size_t job = 0;
    JobFiles files;
  };
  struct Worker {
    pid_t pid = -1;
    UniqueFd socket;
    // The job it runs first, then the one waiting in its socket, so it never waits for the batch.
    std::deque<Pending> pending;
    // How many jobs the worker has taken from its socket, counted by the worker in memory it
    // shares with this process, and how many of their answers arrived.
    std::atomic<std::uint64_t>* taken = nullptr;
    std::uint64_t answered = 0;
  };

  // A new worker, or null when none can be started.
  Worker* Spawn();
  // An idle worker, else a new one if there is room, else one with room in its queue; null when
  // every queue is full.
  Worker* Ready();
  bool Conflicts(const JobFiles& files) const;
  bool AnyPending() const;
  // Hands the waiting jobs to workers in order, each once no running job holds it back.
  void Dispatch();
  // Waits for one worker to answer for its first job.
  void AwaitOne();
  // Reports the job the worker was running as lost, gives back the ones it never started, and
  // ends it.
  void Lose(Worker& worker);
  void Store(std::uint64_t sequence, JobOutcome outcome);
  void Stop(Worker& worker);

  int limit_;
  std::function<void()> startWorker_;
  JobRunner run_;
  std::function<void(const JobOutcome&)> report_;
  std::deque<Worker> workers_;
  std::deque<Pending> waiting_;  // given and not handed to a worker, in the order given
  std::map<std::uint64_t, JobOutcome> done_;
  std::uint64_t next_ = 0;      // the sequence number of the next job given
  std::uint64_t reported_ = 0;  // the sequence number of the next outcome to report
};

// The processors this process may run on.
int AvailableProcessors();

}  // namespace tonplot
