#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "programs/tonplot-render/render_options.h"

namespace tonplot {

// One way of naming a file that two jobs may share: its inode, when it exists, or the folder it
// is (or would be) created in and its name there, symbolic links followed.
struct FileKey {
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // empty for an inode key

  bool operator==(const FileKey&) const = default;
};

// The files a job reads (--load) and writes (-o, --save, --csv, --report), as keys taken before it
// runs.
struct JobFiles {
  std::vector<FileKey> reads;
  std::vector<FileKey> writes;
  bool doubtful = false;  // a path that could not be told apart from others: order it with every job
};

// The files a job reads: those it loads or imports.
std::vector<std::string> InputPaths(const RenderOptions& options);

// The files a job writes: its picture, saved slots, CSV and report ("-" for standard output).
std::vector<std::string> OutputPaths(const RenderOptions& options);

// Whether an output path is standard output: "-", or a name of the file open as standard output,
// which is written there in order.
bool WritesStandardOutput(const std::string& path);

// A job writing standard output is doubtful: it runs alone, so what it prints keeps its place
// among the messages and the other jobs' output.
JobFiles FilesOf(const RenderOptions& options);

// Why the job may not run: an output of it is one of its inputs (the same file by any name, link
// or hard link), which the output would replace; empty when none is.
std::string ReplacedInputError(const RenderOptions& options);

// Whether two jobs must run in file order: one writes a file the other reads or writes.
bool MustKeepOrder(const JobFiles& earlier, const JobFiles& later);

}  // namespace tonplot
