#include "logstore/log_rescue.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "logstore/log_copies.h"
#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_store_hold.h"
#include "logstore/log_held_writes.h"
#include "logstore/log_replaced_files.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/io/environment.h"
#include "platform/vb/constants.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// A place the log could not be written to, and why.
struct Refusal {
  fs::path path;
  std::string reason;
};

// What log.txt lacks, as the subject of the messages.
std::string Unwritten(long unwritten) {
  if (unwritten <= 0) return "The latest changes to the log";
  return std::to_string(unwritten) + (unwritten == 1 ? " contact" : " contacts");
}

std::string NotWritten(long unwritten, const Refusal& log) {
  return Unwritten(unwritten) + " could not be written to the log file\r\n" + log.path.string() + "\r\n" +
         log.reason + "\r\n\r\n";
}

std::string RescuedText(long unwritten, const Refusal& log, const fs::path& copy) {
  const char* they = unwritten == 1 ? "that contact" : unwritten > 1 ? "those contacts" : "those changes";
  return NotWritten(unwritten, log) + "The whole log, " + they + " included, has been written to\r\n" + copy.string() +
         "\r\n\r\nOnce the disk has room, open it with File > Restore from Archive or Backup.";
}

std::string NowhereText(long unwritten, const Refusal& log, const std::vector<Refusal>& tried) {
  std::string text = NotWritten(unwritten, log) + "Nor could the whole log be written to";
  for (const Refusal& r : tried) text += "\r\n" + r.path.string() + "\r\n" + r.reason;
  return text;
}

// The same as lines of their own for the standard error, where no one may be left to read a
// message box: one line each.
std::string NotWrittenLine(long unwritten, const Refusal& log) {
  return Unwritten(unwritten) + " could not be written to the log file " + log.path.string() + " (" + log.reason + ")";
}

std::string RescuedLine(long unwritten, const Refusal& log, const fs::path& copy) {
  const char* they = unwritten == 1 ? "that contact" : unwritten > 1 ? "those contacts" : "those changes";
  return NotWrittenLine(unwritten, log) + "; the whole log, " + they + " included, has been written to " +
         copy.string() + ".";
}

std::string NowhereLine(long unwritten, const Refusal& log, const std::vector<Refusal>& tried) {
  std::string text = NotWrittenLine(unwritten, log) + ", nor could the whole log be written to ";
  for (std::size_t i = 0; i < tried.size(); ++i)
    text += (i == 0 ? "" : " or to ") + tried[i].path.string() + " (" + tried[i].reason + ")";
  return text + "; the program was ended from outside: those changes are lost.";
}

// Where the log is when log.txt holds it: `where` is "is in" or "has been written to".
std::string OnDiskLine(const LogStore& store, const std::string& log, const char* where, const std::string& found) {
  std::string text = "The log, " + std::to_string(store.QSOCount) + (store.QSOCount == 1 ? " contact, " : " contacts, ") +
                     where + " " + log + ".";
  return found.empty() ? text : found + "  " + text;
}

// The log in memory as a file of its own in the BACKUP folder, else in the home folder.
std::optional<fs::path> WriteUnwrittenLog(forms::Application& app, const std::string& bytes,
                                         std::vector<Refusal>& tried) {
  std::vector<fs::path> folders;
  if (const LogCopy backup = BackupFolder(app); backup.result) {
    folders.push_back(backup.path);
  } else {
    tried.push_back({backup.path, backup.result.error});
  }
  if (const std::string home = app.Environment().GetOrEmpty("HOME"); !home.empty()) folders.emplace_back(home);
  for (const fs::path& folder : folders) {
    const LogCopy copy = WriteLogCopy(app, folder, kUnwrittenLogPrefix, bytes);
    if (copy.result) return copy.path;
    tried.push_back({copy.path, copy.result.error});
  }
  return std::nullopt;
}

// The log already written whole to a file of its own, as that file's bytes, and the line that
// told it: the same log is not written or told twice when a second end comes after the first
// was refused or cut short.
struct RescuedLog {
  std::string bytes;
  std::string line;
};

enum class Outcome { kOnDisk, kRescued, kNowhere };

struct Rescue {
  Outcome outcome = Outcome::kOnDisk;
  std::string text;   // what the operator is told; empty when nothing is to be told
  std::string line;   // what became of the log, in a line
  bool acted = false;  // the log had to be written
};

// Whether whole lines written to a file the store replaced wait for log.txt to take them (it
// ends in an unfinished line, after which they cannot go).
bool WholeLinesWaitForLogTxt(forms::Application& app) {
  std::vector<WaitingLinesTaken> taken;
  return !WaitingLinesOfReplaced(app, taken).empty();
}

Rescue RescueLog(forms::Application& app) {
  // The end may wait a little for another program that holds the lock, and then goes on
  // without it: ending with contacts out of log.txt would lose them.
  LogStoreHold hold(app, LockWait::kAtEnd);
  const LogStore& store = app.State<LogStore>();
  const std::string log_name = WorkingFile(app, kLogFileName).string();
  // A line another program is still writing at the end of log.txt is let finish first, while
  // the files the store replaced are still watched for its rest; contacts held then go after
  // it, in the same file.
  WaitForOthersLineAtEnd(app, hold.lock());
  // A log.txt that another program moved, replaced, cut short or changed lacks the log too;
  // one that grew holds it, with the other program's lines after it.
  // Lines another program wrote to a file the store replaced go to log.txt before the end too.
  if (const LogFileFinding found = ExamineLogFile(app); !store.FileBehind && HoldsTheLog(found) && !WholeLinesWaitForLogTxt(app))
    return {Outcome::kOnDisk, {}, OnDiskLine(store, log_name, "is in", DescribeAddedLines(app, AddedBytes(app, found)))};
  const long unwritten = UnwrittenContacts(store);
  Refusal log{log_name, {}};
  std::string found;
  if (store.FileBehind ? CatchUpLogFile(app, log.reason, &found) : WriteWholeLog(app, log.reason, &found))
    return {Outcome::kOnDisk, {}, OnDiskLine(store, log_name, "has been written to", found), true};
  RescuedLog& rescued = app.State<RescuedLog>();
  std::string bytes = FormatLogText(store.Records, store.QSOCount) + app.State<LogFileLeft>().added;
  if (!rescued.bytes.empty() && rescued.bytes == bytes) return {Outcome::kRescued, {}, rescued.line};
  std::vector<Refusal> tried;
  if (const std::optional<fs::path> copy = WriteUnwrittenLog(app, bytes, tried)) {
    rescued.bytes = std::move(bytes);
    rescued.line = RescuedLine(unwritten, log, *copy);
    return {Outcome::kRescued, RescuedText(unwritten, log, *copy), rescued.line, true};
  }
  return {Outcome::kNowhere, NowhereText(unwritten, log, tried), NowhereLine(unwritten, log, tried), true};
}

}  // namespace

bool SecureLogBeforeEnd(forms::Application& app) {
  const Rescue rescue = RescueLog(app);
  switch (rescue.outcome) {
    case Outcome::kOnDisk:
      return true;
    case Outcome::kRescued:
      if (!rescue.text.empty()) app.MsgBox(rescue.text, vb::vbOKOnly + vb::vbExclamation, kUnwrittenLogTitle);
      return true;
    case Outcome::kNowhere:
      break;
  }
  app.MsgBox(rescue.text +
                 "\r\n\r\nThe program stays open so that nothing is lost: make room on the disk, then end the "
                 "program again.",
             vb::vbOKOnly + vb::vbCritical, kUnwrittenLogTitle);
  return false;
}

OutsideEndReport SecureLogWithoutWindow(forms::Application& app) {
  const Rescue rescue = RescueLog(app);
  return {rescue.acted, rescue.line};
}

}  // namespace ks
