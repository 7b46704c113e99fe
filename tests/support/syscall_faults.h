#pragma once

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <map>
#include <thread>
#include <vector>

namespace tonplot::testing {

// Makes chosen calls of chosen system calls fail, the way a failing disk would: the third fsync,
// the first ftruncate. Each system call named in a fault is counted from 1; its other calls and
// every other system call go through unchanged. Meant for a forked child, as it stays until the
// process ends: a filter that hands the named calls to a thread of this process, which answers
// each with the fault's error or lets it run.
class SyscallFaults {
 public:
  struct Fault {
    long syscall;    // SYS_fsync, SYS_ftruncate, …
    int occurrence;  // which call of it fails, from 1
    int error;       // the errno it fails with
  };

  explicit SyscallFaults(const std::vector<Fault>& faults) : faults_(faults) {
#if defined(__x86_64__)
    std::vector<long> calls;
    for (const Fault& fault : faults_) calls.push_back(fault.syscall);
    std::vector<sock_filter> program{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
      // A match jumps over the remaining comparisons and the ALLOW to the notification.
      const auto skip = static_cast<unsigned char>(calls.size() - i);
      program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(calls[i]), skip, 0));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return;
    listener_ =
        static_cast<int>(syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filter));
    if (listener_ >= 0) std::thread([this] { Answer(); }).detach();
#endif
  }
  SyscallFaults(const SyscallFaults&) = delete;
  SyscallFaults& operator=(const SyscallFaults&) = delete;

  // False where the kernel takes no such filter.
  bool ok() const { return listener_ >= 0; }

 private:
  void Answer() {
    std::map<long, int> calls;
    for (;;) {
      seccomp_notif request{};
      if (ioctl(listener_, SECCOMP_IOCTL_NOTIF_RECV, &request) != 0) {
        if (errno == EINTR || errno == ENOENT) continue;
        return;
      }
      const int count = ++calls[request.data.nr];
      seccomp_notif_resp response{};
      response.id = request.id;
      response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
      for (const Fault& fault : faults_) {
        if (fault.syscall == request.data.nr && fault.occurrence == count) {
          response.flags = 0;
          response.error = -fault.error;
        }
      }
      (void)ioctl(listener_, SECCOMP_IOCTL_NOTIF_SEND, &response);
    }
  }

  std::vector<Fault> faults_;
  int listener_ = -1;
};

}  // namespace tonplot::testing
