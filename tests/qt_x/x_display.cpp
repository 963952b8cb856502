#include "tests/qt_x/x_display.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

// The system D-Bus library that Qt opens on X keeps a buffer to the end; not ours. Every test
// on a display of its own links this file.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace ks::testing {

XDisplay::XDisplay() {
  int told[2];
  if (pipe(told) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    close(told[0]);
    const std::string fd = std::to_string(told[1]);
    execl(KS_XVFB, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(told[1]);
  // The server writes its number and a newline once it takes connections.
  std::string number;
  char c = 0;
  while (server_ > 0 && read(told[0], &c, 1) == 1 && c != '\n') number += c;
  close(told[0]);
  if (number.empty()) return;
  name_ = ":" + number;
  setenv("DISPLAY", name_.c_str(), 1);
}

XDisplay::~XDisplay() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

}  // namespace ks::testing
