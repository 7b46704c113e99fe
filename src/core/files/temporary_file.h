#pragma once

#include <string>
#include <string_view>

#include "core/files/unique_fd.h"

namespace tonplot {

// A new file in a folder that takes the place of one name there once it is complete. Where the
// file system allows it the file has no name until then, so a process killed while writing it
// leaves nothing behind; elsewhere it is a hidden file beside the target, which such a kill
// leaves for the user to remove (nothing else ever does, as another process may still own it).
class TemporaryFile {
 public:
  // Creates the file in the folder open on `folder` for `targetName`; the mode 0666 lets the
  // umask decide. False (errno saying why) when the folder takes no new file.
  TemporaryFile(int folder, std::string targetName);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  explicit operator bool() const { return static_cast<bool>(fd_); }
  int fd() const { return fd_.get(); }

  // Closes the file and renames it over the target; false leaves the target as it was and
  // removes the temporary's name.
  bool Commit();

 private:
  bool GiveName();

  int folder_;
  std::string target_;
  UniqueFd fd_;
  std::string name_;  // its name in the folder; empty while it has none
};

// The hidden name ".TARGET.tmpPID-SERIAL", the target cut short where the whole would exceed
// the longest name a folder takes.
std::string TemporaryName(std::string_view targetName, unsigned serial);

// Creates a new file under a temporary name in the folder; an existing file of that name is
// never touched, the next serial is tried instead.
UniqueFd CreateNamedTemporary(int folder, std::string_view targetName, std::string& name);

}  // namespace tonplot
