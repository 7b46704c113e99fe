#pragma once

#include <string>

namespace tonplot {

// Where the environment names no session bus and the user has no standard bus socket, D-Bus
// would start a bus of its own by forking from Qt's D-Bus thread while other threads allocate
// memory; the child may then wait for ever on an allocator lock that no thread of it will free,
// and with it the program. No such bus would hold anything the program uses (a global menu or
// the accessibility service live on the user's own bus), so while this object lives the address
// names no bus and nothing is forked. Restore() gives the environment back as it was, for the
// programs the user later opens documents with.
class SessionBusWithoutLaunch {
 public:
  SessionBusWithoutLaunch();
  ~SessionBusWithoutLaunch();
  SessionBusWithoutLaunch(const SessionBusWithoutLaunch&) = delete;
  SessionBusWithoutLaunch& operator=(const SessionBusWithoutLaunch&) = delete;

  void Restore();

 private:
  bool set_ = false;
};

// The address that names no bus: D-Bus knows no such kind of address, so it connects nowhere.
inline constexpr const char* kNoSessionBusAddress = "disabled:";

}  // namespace tonplot
