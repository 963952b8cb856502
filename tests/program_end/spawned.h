#pragma once
// A program started for a test with fork and exec, without Qt (the tests run in a child of
// their own on a small disk): its environment, working folder and standard error chosen,
// killed by SIGKILL when the object goes if it still runs.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ks::testing {

class Spawned {
 public:
  // Starts `args[0]` (looked up on PATH) in `folder` (empty: this one) with the process's
  // environment changed by `env` (an empty value removes the variable). `err` takes its
  // standard output and error (empty: /dev/null). A descriptor in `keep` stays open in it.
  Spawned(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
          const std::filesystem::path& folder = {}, const std::filesystem::path& err = {}, int keep = -1) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    for (const auto& [name, value] : env) value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    const int out = ::open(err.empty() ? "/dev/null" : err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::dup2(::open("/dev/null", O_RDONLY), 0);
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != keep) ::close(fd);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ~Spawned() {
    if (Running()) ::kill(pid_, SIGKILL);
    Wait(std::chrono::seconds(10));
  }
  Spawned(const Spawned&) = delete;
  Spawned& operator=(const Spawned&) = delete;

  pid_t pid() const { return pid_; }
  bool Running() {
    Reap(WNOHANG);
    return !ended_;
  }
  void Signal(int signal_number) const { ::kill(pid_, signal_number); }
  // Waits at most `bound` for the program to end; whether it did.
  bool Wait(std::chrono::milliseconds bound) {
    return Until([this] { return !Running(); }, bound);
  }
  int status() const { return status_; }

  // Polls `reached` until it holds or `bound` has passed; whether it holds. The bound only
  // keeps a broken run from hanging: a verdict never depends on how long a step took.
  static bool Until(const std::function<bool()>& reached, std::chrono::milliseconds bound) {
    const auto give_up = std::chrono::steady_clock::now() + bound;
    while (!reached()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      ::usleep(20000);
    }
    return true;
  }

 private:
  void Reap(int options) {
    if (ended_ || pid_ <= 0) return;
    int status = 0;
    const pid_t got = ::waitpid(pid_, &status, options);
    if (got == pid_ || (got < 0 && errno == ECHILD)) {
      ended_ = true;
      status_ = status;
    }
  }

  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

}  // namespace ks::testing
