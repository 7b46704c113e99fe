/*
 * Points D-Bus at an address that names no bus, but only where the environment has no address and
 * no user bus socket is found.
 */
#include "programs/tonplot/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace tonplot {

namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

// D-Bus connects to $XDG_RUNTIME_DIR/bus without a fork when the address is not set.
bool UserBusSocketExists() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  const std::string socket = std::string(runtime) + "/bus";
  struct stat st {};
  return stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

SessionBusWithoutLaunch::SessionBusWithoutLaunch() {
  if (std::getenv(kAddressVariable) || UserBusSocketExists()) return;
  // set_ records that this object made the change, so Restore() leaves an address it did not set
  // alone and a second call does nothing.
  set_ = setenv(kAddressVariable, kNoSessionBusAddress, 0) == 0;
}

SessionBusWithoutLaunch::~SessionBusWithoutLaunch() { Restore(); }

void SessionBusWithoutLaunch::Restore() {
  if (set_) unsetenv(kAddressVariable);
  set_ = false;
}

}  // namespace tonplot
