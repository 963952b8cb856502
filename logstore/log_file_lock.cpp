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
  LogLockState() = default;
  LogLockState(const LogLockState&) = delete;
  LogLockState& operator=(const LogLockState&) = delete;
  ~LogLockState() {
    for (const RetiredLogFile& retired_file : retired) ::close(retired_file.fd);
  }
  int depth = 0;
  io::FileLock held;
  std::vector<RetiredLogFile> retired;
};

// The whole lines another program wrote to the files the store replaced, since each was
// replaced or last taken from; `taken` receives how far each is taken with them.
std::string WholeLinesOfRetired(const LogLockState& state, std::vector<std::uint64_t>& taken) {
  std::string lines;
  taken.clear();
  for (const RetiredLogFile& retired : state.retired) {
    std::string added;
    struct stat st {};
    if (::fstat(retired.fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) > retired.size)
      io::ReadFrom(retired.fd, retired.size, added, kLogFileMaxBytes);
    added.resize(added.find_last_of('\n') + 1);  // a line still unfinished waits there
    taken.push_back(retired.size + added.size());
    lines += added;
  }
  return lines;
}

void MarkTaken(LogLockState& state, const std::vector<std::uint64_t>& taken) {
  for (std::size_t i = 0; i < taken.size() && i < state.retired.size(); ++i) state.retired[i].size = taken[i];
}

// Appends to log.txt what another program wrote to a file the store replaced, so that nothing
// written there is lost; not after an unfinished last line of log.txt, which it would split (a
// write of the whole log puts them before that line).
void CarryOverFromRetired(forms::Application& app, LogLockState& state) {
  if (state.retired.empty()) return;
  const fs::path log = WorkingFile(app, kLogFileName);
  if (const std::optional<char> last = io::LastByte(log); last && *last != '\n' && *last != '\r') return;
  std::vector<std::uint64_t> taken;
  const std::string lines = WholeLinesOfRetired(state, taken);
  if (lines.empty() || io::AppendFileDurable(log, lines)) MarkTaken(state, taken);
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

std::string LogFileLock::RetiredLines() { return WholeLinesOfRetired(app_.State<LogLockState>(), taken_); }

void LogFileLock::TookRetiredLines() {
  MarkTaken(app_.State<LogLockState>(), taken_);
  taken_.clear();
}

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
