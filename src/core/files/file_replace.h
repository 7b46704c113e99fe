#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tonplot {

enum class ReplaceStatus { Replaced, CannotCreate, WriteFailed };

// How long a save waits for another save of the same file to finish: one takes milliseconds, or
// seconds where its flush meets a slow disk; a lock held longer gives WriteFailed.
inline constexpr std::chrono::milliseconds kSaveLockWait{10000};

// Writes `bytes` to a new file beside `path` and renames it over `path` only when every write,
// the fsync and the close succeeded, so `path` holds either its old or its complete new content.
// The new file gets the old one's owner, group, permission bits, access control list and
// extended attributes; a new target gets 0666 minus the umask. A target that is read-only (no
// write permission or no write bit at all), unreadable, a directory or not a regular file gives
// CannotCreate without touching it; a symbolic link is followed to the file it names only where
// the kernel's protected-symlinks rule allows it (see LookUpPath).
// Where the new file cannot carry what the old one has (another user's file, a folder the user
// may not write) or the target has further hard links, which must all see the new content, it
// is rewritten in place instead, so that a reported failure still leaves the old bytes.
// Saves of one existing file take turns: each holds the file's exclusive flock(2) lock from
// reading it to its last write, waiting at most `lockWait` for it.
// A path that names this process's standard output (/dev/stdout, the file a shell redirected it
// to) is written there, after what was written before, and not replaced.
// Everything happens relative to the folder, so a path as long as the system allows works, and
// nothing else in the folder is looked at or removed.
ReplaceStatus ReplaceFileContents(const std::string& path, std::string_view bytes,
                                  std::chrono::milliseconds lockWait = kSaveLockWait);

}  // namespace tonplot
