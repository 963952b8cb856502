#include "logstore/log_replaced_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "logstore/log_file_changes.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/io/files.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

struct ReplacedLogFile {
  int fd = -1;
  std::uint64_t taken = 0;  // log.txt holds what the file holds up to here
  // The unfinished line that ends at `taken`, when its start ends log.txt too: what follows
  // it in this file is its rest. Empty when `taken` ends a line.
  std::string open_line;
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

// Whether log.txt ends with `line` as a line of its own, unfinished (with `line` empty: ends
// with a line end, or is empty).
bool LogEndsWithLine(const fs::path& log, std::string_view line) {
  int fd = -1;
  if (!io::OpenRegularFile(log, O_RDONLY, fd)) return false;
  struct stat st {};
  std::string last;
  if (::fstat(fd, &st) == 0) {
    const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    const std::uint64_t from = size > line.size() ? size - line.size() - 1 : 0;
    io::ReadFrom(fd, from, last, line.size() + 1);
  }
  ::close(fd);
  // `last` holds the byte before the line too, when there is one: a line end.
  if (last.size() == line.size()) return last == line;
  return last.size() == line.size() + 1 && EndsLine(std::string_view(last).substr(0, 1)) &&
         std::string_view(last).substr(1) == line;
}

// Whether what is written to `file` is the rest of the unfinished line that log.txt ends with.
bool ContinuesLastLine(const fs::path& log, const ReplacedLogFile& file) {
  return !file.open_line.empty() && LogEndsWithLine(log, file.open_line);
}

}  // namespace

void WatchReplacedFile(forms::Application& app, int fd, std::string_view seen, bool open_line) {
  if (fd < 0) return;
  std::vector<ReplacedLogFile>& files = app.State<ReplacedLogFiles>().files;
  if (files.size() == kReplacedFilesWatched) {
    ::close(files.front().fd);
    files.erase(files.begin());
  }
  files.push_back({fd, seen.size(), open_line ? std::string(seen.substr(UnfinishedLineStart(seen))) : std::string()});
}

void CarryOverFromReplaced(forms::Application& app) {
  const fs::path log = WorkingFile(app, kLogFileName);
  for (ReplacedLogFile& file : app.State<ReplacedLogFiles>().files) {
    const std::string written = WrittenSince(file);
    if (written.empty()) continue;
    if (ContinuesLastLine(log, file)) {
      // The rest of a line whose start ends log.txt: all of it goes right after that start.
      if (!io::AppendFileDurable(log, written)) continue;
      file.taken += written.size();
      file.open_line += written;
      file.open_line.erase(0, UnfinishedLineStart(file.open_line));
      continue;
    }
    // Lines of their own (a line whose start log.txt no longer ends with was finished there by
    // its name), the last perhaps unfinished: at the end of log.txt when a line may begin
    // there. A line's start goes there as it came, so that its rest, whether written to this
    // file or to log.txt by its name, follows it.
    if (!LogEndsWithLine(log, {}) || !io::AppendFileDurable(log, written)) continue;
    file.taken += written.size();
    file.open_line = written.substr(UnfinishedLineStart(written));
  }
}

std::string WaitingLinesOfReplaced(forms::Application& app, std::vector<std::uint64_t>& taken) {
  const fs::path log = WorkingFile(app, kLogFileName);
  std::string lines;
  taken.clear();
  for (const ReplacedLogFile& file : app.State<ReplacedLogFiles>().files) {
    std::string written = ContinuesLastLine(log, file) ? std::string() : WrittenSince(file);
    written.resize(UnfinishedLineStart(written));  // a line still unfinished waits there
    taken.push_back(file.taken + written.size());
    lines += written;
  }
  return lines;
}

void TookWaitingLines(forms::Application& app, const std::vector<std::uint64_t>& taken) {
  std::vector<ReplacedLogFile>& files = app.State<ReplacedLogFiles>().files;
  for (std::size_t i = 0; i < taken.size() && i < files.size(); ++i) files[i].taken = taken[i];
}

}  // namespace ks
