#pragma once

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/files/unique_fd.h"
#include "programs/tonplot-render/job_files.h"

namespace tonplot {

// What a batch job ended with: its message when it failed.
struct JobOutcome {
  std::uint64_t line = 0;
  bool ok = true;
  std::string message;
};

// Runs one job line in the calling process; the worker's side of the pool.
using JobLineRunner = std::function<JobOutcome(std::uint64_t line, const std::string& text)>;

// Runs batch jobs in worker processes, at most `workers` at a time, handing each outcome to
// `report` in the order the jobs were given. A job starts only once every earlier job that
// shares a file with it (one of them writing it) has finished, so the files end as in a run one
// after another. Workers are forked on demand from this process, which must not have started
// any thread (Qt starts its own in each worker, through `startWorker`).
class JobWorkers {
 public:
  JobWorkers(int workers, std::function<void()> startWorker, JobLineRunner run,
             std::function<void(const JobOutcome&)> report);
  ~JobWorkers();
  JobWorkers(const JobWorkers&) = delete;
  JobWorkers& operator=(const JobWorkers&) = delete;

  void Submit(std::uint64_t line, const std::string& text, JobFiles files);
  // An outcome known without running anything, reported in its place among the jobs.
  void Settled(const JobOutcome& outcome);
  // Waits for every job given so far.
  void Finish();

 private:
  // A job handed to a worker and not answered yet.
  struct Pending {
    std::uint64_t sequence = 0;
    std::uint64_t line = 0;
    JobFiles files;
  };
  struct Worker {
    pid_t pid = -1;
    UniqueFd socket;
    // The job it runs first, then the one waiting in its socket, so it never waits for the batch.
    std::deque<Pending> pending;
  };

  // A new worker, or null when none can be started.
  Worker* Spawn();
  // An idle worker, else a new one if there is room, else one with room in its queue; null when
  // every queue is full.
  Worker* Ready();
  bool Conflicts(const JobFiles& files) const;
  bool AnyPending() const;
  // Waits for one worker to answer for its first job.
  void AwaitOne();
  // Reports every job the worker still held as lost, and ends it.
  void Lose(Worker& worker);
  void Store(std::uint64_t sequence, JobOutcome outcome);
  void Stop(Worker& worker);

  int limit_;
  std::function<void()> startWorker_;
  JobLineRunner run_;
  std::function<void(const JobOutcome&)> report_;
  std::deque<Worker> workers_;
  std::map<std::uint64_t, JobOutcome> done_;
  std::uint64_t next_ = 0;      // the sequence number of the next job given
  std::uint64_t reported_ = 0;  // the sequence number of the next outcome to report
};

// The processors this process may run on.
int AvailableProcessors();

}  // namespace tonplot
