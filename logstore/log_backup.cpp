// Backup copies of log.txt in the data folder's BACKUP folder, starting a new log and restoring an
// archived one.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "logstore/log_copies.h"
#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_held_writes.h"
#include "logstore/log_store_hold.h"
#include "logstore/log_replaced_files.h"
#include "logstore/log_store.h"
#include "logstore/log_whole_write.h"
#include "logstore/log_write_errors.h"
#include "platform/forms/application.h"
#include "platform/io/clock.h"
#include "platform/io/files.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"
#include "startup/notices.h"
#include "station/station_settings.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNewLogTitle = "WARNING - Your existing log file will be ERASED!";
constexpr const char* kNewLogPrompt =
    "Are you sure that you want to start a new log file?  This function will ERASE the existing log file!"
    "\r\n\r\nTo verify that you want to start a new log file, please type: YES";
constexpr const char* kLockedByAnother =
    "Another program holds the lock of the file (flock); start the new log once it is done.";
constexpr const char* kLockedWhileRestoring =
    "Another program holds the lock of log.txt (flock); restore the log once it is done.";
// More copies in one minute than this would mean something is badly wrong; stop looking.
constexpr int kMaxCopiesPerMinute = 1000;

// The copy's name: `stem`, with "-2", "-3" ... after it when a copy of another log already
// has that name (made in the same minute), so that no copy replaces a different one.
fs::path CopyName(const fs::path& folder, const std::string& stem, const std::string& bytes) {
  fs::path path;
  for (int n = 1; n <= kMaxCopiesPerMinute; ++n) {
    std::string name = stem;
    if (n > 1) name.append("-").append(std::to_string(n));
    path = io::ResolveNoCase(folder, name.append(".log"));
    std::error_code ec;
    if (!fs::exists(path, ec)) break;
    std::string existing;
    if (io::ReadFile(path, existing, kLogFileMaxBytes) && existing == bytes) break;
  }
  return path;
}

// Writes `bytes` (the log) as a new copy in DataFolder/BACKUP, making the folder when missing.
LogCopy WriteBackupCopy(forms::Application& app, const std::string& bytes) {
  const LogCopy folder = BackupFolder(app);
  if (!folder.result) return folder;
  return WriteLogCopy(app, folder.path, "", bytes);
}

// The log that File > New Log puts aside, as the copy in BACKUP keeps it, and what another
// program is still writing at the end of log.txt, which the new log takes so that the record
// stands whole there, its rest put after it as it comes (WriteLogInPlace).
struct OldLog {
  std::string copy;
  std::string under_way;
  std::vector<WaitingLinesTaken> taken;  // how far the copy takes the files replaced
};

// What another program is still writing at the end of log.txt as `found` found it: none when
// log.txt no longer holds the log.
std::string OthersBytesUnderWayAtEnd(forms::Application& app, const LogFileFinding& found) {
  if (!HoldsTheLog(found)) return {};
  const std::string_view now = LogBytesNow(app, found);
  return std::string(now.substr(now.size() - OthersBytesUnderWay(app, found.identity, now, false)));
}

OldLog PutAsideOldLog(forms::Application& app, const LogFileFinding& found) {
  const LogStore& store = app.State<LogStore>();
  OldLog old;
  old.under_way = OthersBytesUnderWayAtEnd(app, found);
  // When log.txt lacks what memory holds, or is no longer the log's file, the copy is of the log
  // in memory and of the lines other programs added to log.txt.
  std::string log = store.FileBehind || !LogFileHoldsTheLog(app, found)
                        ? FormatLogText(store.Records, store.QSOCount) + app.State<LogFileLeft>().added +
                              std::string(AddedBytes(app, found))
                        : std::string(LogBytesNow(app, found));
  if (log.ends_with(old.under_way)) log.resize(log.size() - old.under_way.size());
  // Whole lines written to the files the store replaced that log.txt could not take yet belong
  // to the old log too.
  old.copy = std::move(log) + WaitingLinesOfReplaced(app, old.taken);
  return old;
}

}  // namespace

LogCopy BackupFolder(forms::Application& app) {
  const fs::path data = app.State<Folders>().DataFolder;
  if (data.empty()) return {io::FileResult::Failure("The data folder is not known."), fs::path(kBackupFolderName)};
  const fs::path wanted = data / kBackupFolderName;
  if (!FolderPresent(wanted)) {
    if (auto made = io::MakeFolder(wanted); !made) return {made, wanted};
  }
  return {{}, io::ResolveNoCase(data, kBackupFolderName)};
}

LogCopy WriteLogCopy(forms::Application& app, const fs::path& folder, const std::string& prefix,
                     const std::string& bytes) {
  const io::CivilTime now = app.Clock().LocalNow();
  const std::string stem = vb::Format(vb::DateTime{now.year, now.month, now.day, now.hour, now.minute, now.second},
                                      "yyyymmddhhnn");
  const fs::path path = CopyName(folder, prefix + stem, bytes);
  return {io::WriteFileAtomic(path, bytes), path};
}

void BackupLogFile(forms::Application& app) {
  const LogStore& store = app.State<LogStore>();
  if (store.QSOCount <= 0 || static_cast<float>(store.QSOCount) == store.QSOCountAtLoad) return;
  // A log.txt that lacks contacts is no backup; the log went whole to a file of its own
  // before the end (SecureLogBeforeEnd).
  if (store.FileBehind) return;
  std::string bytes;
  LogStoreHold hold(app);  // read whether or not another program holds it: the copy waits for no one
  if (!io::ReadFile(WorkingFile(app, kLogFileName), bytes, kLogFileMaxBytes)) return;
  WriteBackupCopy(app, bytes);
}

void StartNewLog(forms::Application& app) {
  if (vb::UCase(app.InputBox(kNewLogPrompt, kNewLogTitle, "")) != "YES") return;
  const fs::path log = WorkingFile(app, kLogFileName);
  LogStoreHold hold(app);
  if (hold.Busy()) {
    ReportLogWriteFailure(app, LogWriteKind::Empty, log, kLockedByAnother);
    return;
  }
  const LogFileFinding found = LookAtLogFile(app);
  const OldLog old = PutAsideOldLog(app, found);
  if (!old.copy.empty()) {
    if (const LogCopy copy = WriteBackupCopy(app, old.copy); !copy.result) {
      ReportLogWriteFailure(app, LogWriteKind::Backup, copy.path, copy.result.error);
      return;
    }
  }
  LogFileCheck check;
  if (auto emptied = WriteLogInPlace(app, hold.lock(), found, "", old.under_way, old.taken, check); !emptied) {
    ReportLogWriteFailure(app, LogWriteKind::Empty, log, emptied.error);
    return;
  }
  // The notice of a change another program made to log.txt goes with the old log, unless this
  // new log found the file changed and kept it.
  app.State<Notices>().Set(kLogChangedNoticeSource, "");
  if (!check.kept.empty()) TellChangedLogFileReplaced(app, check);
  LogStore& store = app.State<LogStore>();
  store.QSOCount = 0;
  store.FileBehind = false;
  app.State<RunState>().TimeOnCurrent = 0;
  app.State<StationSettings>().TimeOnTotal = 0;
  WritePrefFile(app);
  LoadLogFile(app);
}

io::FileResult RestoreLogFile(forms::Application& app, std::string bytes) {
  LogStoreHold hold(app);
  if (hold.Busy()) return io::FileResult::Failure(kLockedWhileRestoring);
  const LogFileFinding found = LookAtLogFile(app);
  // The lines waiting in the files replaced go with the log replaced.
  std::vector<WaitingLinesTaken> old_lines;
  WaitingLinesOfReplaced(app, old_lines);
  LogFileCheck check;
  const io::FileResult restored = WriteLogInPlace(app, hold.lock(), found, std::move(bytes),
                                                  OthersBytesUnderWayAtEnd(app, found), old_lines, check);
  if (!restored) return restored;
  TellChangedLogFileReplaced(app, check);
  app.State<LogStore>().FileBehind = false;
  return restored;
}

}  // namespace ks
