#include "logstore/log_replaced_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_file_lock.h"
#include "logstore/log_rest_splice.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/io/files.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

struct ReplacedLogFile {
  int fd = -1;
  std::uint64_t taken = 0;  // log.txt holds what the file holds up to here
  // The unfinished line that ends at `taken`, when its start stands in log.txt too (at `place`):
  // what follows it in this file is its rest. Empty when `taken` ends a line.
  std::string open_line;
  std::optional<LinePlace> place;
  // Its line was finished (or its start is no longer where it stood): what follows in this
  // file is lines of its own.
  void Finish() {
    open_line.clear();
    place.reset();
  }
};

struct ReplacedLogFiles {
  ReplacedLogFiles() = default;
  ReplacedLogFiles(const ReplacedLogFiles&) = delete;
  ReplacedLogFiles& operator=(const ReplacedLogFiles&) = delete;
  ~ReplacedLogFiles() {
    for (const ReplacedLogFile& file : files) ::close(file.fd);
  }
  std::vector<ReplacedLogFile> files;  // oldest first
};

// What was written to `file` after what log.txt has of it.
std::string WrittenSince(const ReplacedLogFile& file) {
  std::string bytes;
  struct stat st {};
  if (::fstat(file.fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) > file.taken)
    io::ReadFrom(file.fd, file.taken, bytes, kLogFileMaxBytes);
  return bytes;
}

// Where a file's open line stands in log.txt now.
enum class Standing {
  kGone,      // not where it stood (log.txt is another file, or holds other bytes there)
  kLast,      // it ends log.txt: its rest goes right after it
  kFollowed,  // another line was begun right after it: its rest goes between the two
  kFinished,  // what follows it finishes it as a record: its rest came by log.txt's name
};

// Whether `bytes` still hold the start `line` at `at`. A place is always set at a line's start
// (after a line end, or at the file's start), and the bytes before it are the ones the store
// noted: a program that changes them in place is told when the store next looks.
bool StartsLineAt(std::string_view bytes, std::uint64_t at, std::string_view line) {
  return at + line.size() <= bytes.size() && bytes.substr(at, line.size()) == line;
}

// What stands after a line's start `line` at `at` of `bytes`, which hold it there.
Standing AfterStart(std::string_view bytes, std::uint64_t at, std::string_view line) {
  const std::size_t end = at + line.size();
  if (end == bytes.size()) return Standing::kLast;
  const std::size_t line_end = bytes.find_first_of("\r\n", end);
  if (line_end != std::string_view::npos && ReadsAsOneRecord(bytes.substr(at, line_end - at))) return Standing::kFinished;
  return Standing::kFollowed;
}

Standing StandingOf(const fs::path& log, const ReplacedLogFile& file) {
  if (file.open_line.empty() || !file.place) return Standing::kGone;
  int fd = -1;
  if (!io::OpenRegularFile(log, O_RDONLY, fd)) return Standing::kGone;
  const std::optional<io::FileIdentity> now = io::IdentifyOpenFile(fd);
  const std::uint64_t from = file.place->at > 0 ? file.place->at - 1 : 0;  // with the line end before it
  std::string bytes;
  const bool read = now && io::SameFile(file.place->file, *now) && now->size >= file.place->at + file.open_line.size() &&
                    io::ReadFrom(fd, from, bytes, kLogFileMaxBytes);
  ::close(fd);
  const std::uint64_t at = file.place->at - from;
  if (!read || !StartsLineAt(bytes, at, file.open_line)) return Standing::kGone;
  return AfterStart(bytes, at, file.open_line);
}

// The length of the first line of `written` with its line end (CR LF, LF or CR); 0 when no line
// end has come yet.
std::size_t FirstLineLength(std::string_view written) {
  const std::size_t end = written.find_first_of("\r\n");
  if (end == std::string_view::npos) return 0;
  return end + (written.substr(end, 2) == "\r\n" ? 2 : 1);
}

// Whether `written`, what came to `file` after its open line, is that line's rest: what comes
// before its first line end makes one record with the line's start. A piece without a line end
// is taken for the rest until more comes.
bool IsRestOf(const ReplacedLogFile& file, Standing standing, std::string_view written) {
  if (standing != Standing::kLast && standing != Standing::kFollowed) return false;
  const std::size_t end = written.find_first_of("\r\n");
  return end == std::string_view::npos || ReadsAsOneRecord(file.open_line + std::string(written.substr(0, end)));
}

// Appends `written` to log.txt and notes how far `file` is taken and the unfinished line, if
// any, that it leaves at the end of log.txt: what the file received after it is its rest.
bool AppendTo(const fs::path& log, ReplacedLogFile& file, const std::string& written, bool continues) {
  io::AppendedLine where;
  if (!io::AppendFileDurable(log, written, &where)) return false;
  file.taken += written.size();
  const std::size_t open = UnfinishedLineStart(written);
  if (open == written.size() || !where.after) {
    file.Finish();
  } else if (open > 0 || !continues) {
    file.open_line = written.substr(open);
    file.place = LinePlace{*where.after, where.start + open};
  } else {
    file.open_line += written;  // the line goes on growing where it stands
  }
  return true;
}

bool LogEndsLine(const fs::path& log) {
  const std::optional<char> last = io::LastByte(log);
  return !last || EndsLine(std::string_view(&*last, 1));
}

enum class Carried { kWaits, kDone, kSpliced };

// Carries over what `file` received since it was last taken from.
Carried CarryOver(forms::Application& app, LogFileLock& lock, ReplacedLogFile& file) {
  const fs::path log = WorkingFile(app, kLogFileName);
  const std::string written = WrittenSince(file);
  if (written.empty()) {
    // A line finished by log.txt's name, or no longer there, waits for no rest.
    if (!file.open_line.empty()) {
      const Standing standing = StandingOf(log, file);
      if (standing == Standing::kGone || standing == Standing::kFinished) file.Finish();
    }
    return Carried::kDone;
  }
  const Standing standing = StandingOf(log, file);
  if (IsRestOf(file, standing, written)) {
    if (standing == Standing::kLast) return AppendTo(log, file, written, true) ? Carried::kDone : Carried::kWaits;
    // Another line stands after its start: the rest goes between them once it is whole.
    const std::size_t rest = FirstLineLength(written);
    if (rest == 0) return Carried::kWaits;
    // Taken before the splice, which watches the file it replaces and may let `file` go.
    file.taken += rest;
    if (SpliceRest(app, lock, *file.place, file.open_line, written.substr(0, rest))) return Carried::kSpliced;
    file.taken -= rest;
    return Carried::kWaits;
  }
  // Lines of their own (a line whose start no longer waits for it was finished by log.txt's
  // name), the last perhaps unfinished: at the end of log.txt when a line may begin there. A
  // line's start goes there as it came, so that its rest, whether written to this file or to
  // log.txt by its name, follows it.
  file.Finish();
  if (!LogEndsLine(log)) return Carried::kWaits;
  return AppendTo(log, file, written, false) ? Carried::kDone : Carried::kWaits;
}

}  // namespace

void WatchReplacedFile(forms::Application& app, int fd, std::uint64_t seen, const std::optional<OpenLine>& open_line) {
  if (fd < 0) return;
  std::vector<ReplacedLogFile>& files = app.State<ReplacedLogFiles>().files;
  if (files.size() == kReplacedFilesWatched) {
    ::close(files.front().fd);
    files.erase(files.begin());
  }
  ReplacedLogFile file{fd, seen, {}, {}};
  if (open_line) {
    file.open_line = open_line->start;
    file.place = open_line->place;
  }
  files.push_back(std::move(file));
}

void FollowOpenLines(forms::Application& app, const io::FileIdentity& before, const std::optional<io::FileIdentity>& now,
                     const std::function<std::optional<std::uint64_t>(std::uint64_t)>& start_now) {
  for (ReplacedLogFile& file : app.State<ReplacedLogFiles>().files) {
    if (!file.place || !io::SameFile(file.place->file, before)) continue;
    const std::optional<std::uint64_t> at = now ? start_now(file.place->at) : std::nullopt;
    if (at) {
      file.place = LinePlace{*now, *at};
    } else {
      file.Finish();
    }
  }
}

void CarryOverFromReplaced(forms::Application& app, LogFileLock& lock) {
  std::vector<ReplacedLogFile>& files = app.State<ReplacedLogFiles>().files;
  // A splice puts a new file in log.txt's place and watches the old one: the files are gone
  // through again. So are they when one file gave log.txt something: the line it finished may
  // let the lines of a file gone through before it in. Each pass again took bytes from a file,
  // so the passes end.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::uint64_t taken = files[i].taken;
      if (CarryOver(app, lock, files[i]) == Carried::kSpliced) {
        again = true;
        break;  // the splice may have let this file go
      }
      if (files[i].taken != taken) again = true;
    }
  }
}

bool ReplacedFilesNeedLooks(forms::Application& app) {
  for (const ReplacedLogFile& file : app.State<ReplacedLogFiles>().files) {
    struct stat st {};
    if (!file.open_line.empty() || (::fstat(file.fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) > file.taken))
      return true;
  }
  return false;
}

std::size_t StartOfLineAwaitingItsRest(forms::Application& app, const std::optional<io::FileIdentity>& file,
                                       std::string_view bytes) {
  std::size_t from = bytes.size();
  if (!file) return from;
  for (const ReplacedLogFile& watched : app.State<ReplacedLogFiles>().files) {
    if (!watched.place || !io::SameFile(watched.place->file, *file) || watched.place->at >= from) continue;
    const std::uint64_t at = watched.place->at;
    if (StartsLineAt(bytes, at, watched.open_line) && AfterStart(bytes, at, watched.open_line) == Standing::kFollowed)
      from = static_cast<std::size_t>(at);
  }
  return from;
}

std::string WaitingLinesOfReplaced(forms::Application& app, std::vector<WaitingLinesTaken>& taken) {
  const fs::path log = WorkingFile(app, kLogFileName);
  std::string lines;
  taken.clear();
  for (const ReplacedLogFile& file : app.State<ReplacedLogFiles>().files) {
    std::string written = WrittenSince(file);
    if (IsRestOf(file, StandingOf(log, file), written)) written.clear();  // it goes after its line's start
    written.resize(UnfinishedLineStart(written));  // a line still unfinished waits there
    taken.push_back({file.fd, file.taken + written.size()});
    lines += written;
  }
  return lines;
}

void TookWaitingLines(forms::Application& app, const std::vector<WaitingLinesTaken>& taken) {
  // By the file's descriptor: a file watched since may have let the oldest go.
  for (ReplacedLogFile& file : app.State<ReplacedLogFiles>().files) {
    for (const WaitingLinesTaken& t : taken)
      if (t.fd == file.fd) file.taken = t.upto;
  }
}

}  // namespace ks
