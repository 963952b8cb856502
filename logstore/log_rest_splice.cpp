#include "logstore/log_rest_splice.h"

#include <fcntl.h>
#include <unistd.h>

#include "logstore/log_file_changes.h"
#include "logstore/log_replacement.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/io/files.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

// log.txt as the splice finds it: open for reading (the descriptor is watched once the file is
// replaced), what it holds, and what the store noted of other programs' bytes in it, which end
// with all that stands from the line's start on.
struct FoundLog {
  int fd = -1;
  LogFileFinding found;
  std::string bytes;
  std::string others;
};

bool FindLog(forms::Application& app, const LinePlace& place, std::string_view start, FoundLog& log) {
  if (!io::OpenRegularFile(WorkingFile(app, kLogFileName), O_RDONLY, log.fd)) return false;
  log.found = ExamineLogFile(app);
  const std::optional<io::FileIdentity> opened = io::IdentifyOpenFile(log.fd);
  const std::optional<io::FileIdentity>& looked = log.found.identity;
  if (!HoldsTheLog(log.found) || !looked || !opened || !io::SameFile(*opened, *looked) ||
      !io::SameFile(*looked, place.file))
    return false;
  // The caller found the start standing there with more after it, in this file, which holds
  // what the store noted (HoldsTheLog): nothing before that start has changed since.
  log.bytes = LogBytesNow(app, log.found);
  if (EndsWithMark(log.bytes) || log.bytes.size() <= place.at + start.size()) return false;
  // All that stands from the line's start on is other programs' bytes, the last of those the
  // store noted: the store puts none of its records after another program's unfinished line,
  // which is what the start was until now, nor after a start that awaits its rest (the look
  // counts all from there on as another program's line under way).
  log.others = app.State<LogFileLeft>().added + std::string(AddedBytes(app, log.found));
  return log.others.size() >= log.bytes.size() - place.at;
}

}  // namespace

bool SpliceRest(forms::Application& app, LogFileLock& lock, LinePlace place, std::string start, std::string_view rest) {
  FoundLog log;
  if (!FindLog(app, place, start, log)) {
    if (log.fd >= 0) ::close(log.fd);
    return false;
  }
  const std::uint64_t end = place.at + start.size();
  const std::size_t after = log.bytes.size() - end;  // bytes after the line's start
  std::string text = log.bytes;
  text.insert(end, rest);
  log.others.insert(log.others.size() - after, rest);
  // The line is whole; the starts of other lines stand in the new file, those after it moved on
  // by the rest.
  const auto line_start_now = [&](const LogRewrite&, std::uint64_t at) -> std::optional<std::uint64_t> {
    if (at == place.at) return std::nullopt;
    return at > place.at ? at + rest.size() : at;
  };
  LogRewrite rewrite{.old_fd = log.fd,
                     .looked_at = log.found.identity,
                     .seen = std::move(log.bytes),
                     .text = std::move(text),
                     .added = std::move(log.others),
                     .line_start_now = line_start_now};
  if (!ReplaceLogFile(app, lock, rewrite).result) {
    ::close(log.fd);
    return false;
  }
  TellLogFileGrew(app, app.State<LogFileLeft>().added);
  return true;
}

}  // namespace ks
