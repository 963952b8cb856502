#include "logstore/log_file_changes.h"

#include <optional>

#include "logstore/log_copies.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/io/file_identity.h"
#include "startup/notices.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

// The file the log store's last good read or write of log.txt left; nothing before the first.
struct LogFileLeft {
  std::optional<io::FileIdentity> identity;
};

}  // namespace

void NoteLogFileLeft(forms::Application& app) {
  app.State<LogFileLeft>().identity = io::IdentifyFile(WorkingFile(app, kLogFileName));
}

bool LogFileAsLeft(forms::Application& app) {
  const std::optional<io::FileIdentity>& left = app.State<LogFileLeft>().identity;
  return !left || io::IdentifyFile(WorkingFile(app, kLogFileName)) == left;
}

bool LogFileAsLeftOrGrown(forms::Application& app) {
  const std::optional<io::FileIdentity>& left = app.State<LogFileLeft>().identity;
  if (!left) return true;
  const std::optional<io::FileIdentity> now = io::IdentifyFile(WorkingFile(app, kLogFileName));
  return now && now->device == left->device && now->inode == left->inode && now->size >= left->size;
}

LogFileCheck KeepChangedLogFile(forms::Application& app) {
  LogFileCheck check;
  if (LogFileAsLeft(app)) return check;
  check.changed = true;
  const fs::path log = WorkingFile(app, kLogFileName);
  std::error_code ec;
  check.found = fs::exists(log, ec);
  if (!check.found) return check;
  std::string bytes;
  check.result = io::ReadFile(log, bytes, kLogFileMaxBytes);
  if (check.result && !bytes.empty()) {
    const LogCopy folder = BackupFolder(app);
    const LogCopy copy = folder.result ? WriteLogCopy(app, folder.path, kChangedLogPrefix, bytes) : folder;
    check.result = copy.result;
    check.kept = copy.path;
  }
  if (!check.result) {
    check.result = io::FileResult::Failure("another program changed " + log.string() +
                                           ", and the file it left there could not be kept: " + check.result.error);
  }
  return check;
}

void TellChangedLogFileReplaced(forms::Application& app, const LogFileCheck& check) {
  if (!check.changed) return;
  const std::string log = WorkingFile(app, kLogFileName).string();
  std::string reason = check.found ? log + " was changed by another program (replaced or cut short)"
                                   : log + " was gone (moved or deleted by another program)";
  reason += "; the whole log was written to it again.";
  if (!check.kept.empty()) reason += "  The file found in its place is kept as " + check.kept.string() + ".";
  app.State<Notices>().Set(kLogChangedNoticeSource, kLogChangedNotice, reason);
}

}  // namespace ks
