// Preloaded into the program (LD_PRELOAD) by keyer_line.py: the pseudo-terminal named by
// KEYER_LINE_WATCH_TTY stands in for a serial port with modem-control lines. A pseudo-terminal
// has none (the kernel refuses their requests, and the program then keys nothing), so the
// requests that set, clear and read DTR and RTS on it are answered here from lines kept in
// memory, and every change is appended to the file KEYER_LINE_WATCH_FILE as one line:
//   <CLOCK_REALTIME ns> <CLOCK_MONOTONIC ns> DTR|RTS 0|1
// Every other request, and every other descriptor, goes to the system's ioctl unchanged.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using IoctlFunction = int (*)(int, unsigned long, ...);

int lines_now = 0;  // TIOCM_DTR | TIOCM_RTS as last set
int out_fd = -1;

bool IsWatched(int fd) {
  const char* path = std::getenv("KEYER_LINE_WATCH_TTY");
  struct stat want {};
  struct stat got {};
  if (path == nullptr || ::stat(path, &want) != 0 || ::fstat(fd, &got) != 0) return false;
  return S_ISCHR(got.st_mode) && got.st_rdev == want.st_rdev;
}

long long NsOf(clockid_t clock) {
  timespec t{};
  ::clock_gettime(clock, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void Tell(const char* name, bool on) {
  if (out_fd < 0) {
    const char* file = std::getenv("KEYER_LINE_WATCH_FILE");
    if (file == nullptr) return;
    out_fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (out_fd < 0) return;
  }
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%lld %lld %s %d\n", NsOf(CLOCK_REALTIME), NsOf(CLOCK_MONOTONIC),
                              name, on ? 1 : 0);
  if (n > 0 && ::write(out_fd, line, static_cast<size_t>(n)) < 0) return;
}

void SetLines(int now) {
  if (((now ^ lines_now) & TIOCM_DTR) != 0) Tell("DTR", (now & TIOCM_DTR) != 0);
  if (((now ^ lines_now) & TIOCM_RTS) != 0) Tell("RTS", (now & TIOCM_RTS) != 0);
  lines_now = now & (TIOCM_DTR | TIOCM_RTS);
}

}  // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept {
  va_list args;
  va_start(args, request);
  void* arg = va_arg(args, void*);
  va_end(args);
  if ((request == TIOCMBIS || request == TIOCMBIC || request == TIOCMSET || request == TIOCMGET) && arg != nullptr &&
      IsWatched(fd)) {
    int* bits = static_cast<int*>(arg);
    if (request == TIOCMGET) *bits = lines_now;
    else if (request == TIOCMBIS) SetLines(lines_now | *bits);
    else if (request == TIOCMBIC) SetLines(lines_now & ~*bits);
    else SetLines(*bits);
    return 0;
  }
  static IoctlFunction real = nullptr;
  if (real == nullptr) real = reinterpret_cast<IoctlFunction>(::dlsym(RTLD_NEXT, "ioctl"));
  return real(fd, request, arg);
}
