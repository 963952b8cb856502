#include "logstore/log_file_lock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/io/files.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// The files the store replaced while a program may still hold them open; the last few are kept.
constexpr std::size_t kRetiredKept = 4;

struct RetiredLogFile {
  int fd = -1;
  std::uint64_t size = 0;  // what the store has taken of it
};

struct LogLockState {
  int depth = 0;
  io::FileLock held;
  std::vector<RetiredLogFile> retired;
};

// Appends to log.txt what another program wrote to a file the store replaced since it was
// replaced (or last looked at), so that nothing written there is lost.
void CarryOverFromRetired(forms::Application& app, LogLockState& state) {
  const fs::path log = WorkingFile(app, kLogFileName);
  for (RetiredLogFile& retired : state.retired) {
    struct stat st {};
    if (::fstat(retired.fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) <= retired.size) continue;
    std::string added;
    if (!io::ReadFrom(retired.fd, retired.size, added, kLogFileMaxBytes) || added.empty()) continue;
    if (io::AppendFileDurable(log, added)) retired.size += added.size();
  }
}

}  // namespace

LogFileLock::LogFileLock(forms::Application& app) : app_(app) {
  LogLockState& state = app.State<LogLockState>();
  outermost_ = state.depth++ == 0;
  if (!outermost_) return;
  state.held = io::FileLock::Take(WorkingFile(app, kLogFileName), kLogLockWait);
  CarryOverFromRetired(app, state);
}

LogFileLock::~LogFileLock() {
  LogLockState& state = app_.State<LogLockState>();
  --state.depth;
  if (outermost_) state.held = io::FileLock();
}

int LogFileLock::fd() const { return app_.State<LogLockState>().held.fd(); }

void LogFileLock::Replaced(int fd, std::uint64_t replaced_size) {
  LogLockState& state = app_.State<LogLockState>();
  const int old = state.held.ReleaseKeepingOpen();
  state.held = io::FileLock::Adopt(fd);
  if (old < 0) return;
  if (state.retired.size() == kRetiredKept) {
    ::close(state.retired.front().fd);
    state.retired.erase(state.retired.begin());
  }
  state.retired.push_back({old, replaced_size});
}

void LogStoreRace(forms::Application& app, LogStoreMoment moment) {
  if (const LogStoreRaces& races = app.State<LogStoreRaces>(); races.at) races.at(moment);
}

void RemoveStaleLogTemporaries(forms::Application& app) {
  const fs::path log = WorkingFile(app, kLogFileName);
  const fs::path folder = log.has_parent_path() ? log.parent_path() : fs::path(".");
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (io::IsTemporaryBeside(it->path().filename().string(), log.filename().string()) &&
        it->is_regular_file(ec))
      fs::remove(it->path(), ec);
  }
}

}  // namespace ks
