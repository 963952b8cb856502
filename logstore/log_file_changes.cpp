/*
 * Compares log.txt with the file the log store last left (identity and bytes in LogFileLeft) and
 * sorts it into unchanged, grown, gone, replaced, cut short or changed in place, reading it only
 * when identity or size differ from the note. Before a whole-log write, KeepChangedLogFile copies
 * a file that no longer holds the log into BACKUP. The Tell functions then set notices saying what
 * another program did. The small helpers find unfinished last lines, Ctrl-Z marks and the bytes
 * others appended, which writers must put the log's lines around.
 */
#include "logstore/log_file_changes.h"

#include <algorithm>

#include "logstore/log_copies.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "startup/notices.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

// What another program did to log.txt, as the subject of a sentence about it.
std::string WhatBecameOf(const std::string& log, LogFileChange change) {
  // kNone and kGrew fall to the general sentence below; KeepChangedLogFile marks a check changed
  // only for the other four kinds.
  switch (change) {
    case LogFileChange::kGone:
      return log + " was gone (moved or deleted by another program)";
    case LogFileChange::kReplaced:
      return log + " was replaced by another program";
    case LogFileChange::kCutShort:
      return log + " was cut short by another program";
    case LogFileChange::kChangedInPlace:
      return log + " was changed in place by another program";
    case LogFileChange::kNone:
    case LogFileChange::kGrew:
      break;
  }
  return log + " was changed by another program";
}

// A kNone finding carrying just the identity; its bytes stay empty and its read result stays
// default.
LogFileFinding Unchanged(const std::optional<io::FileIdentity>& now) {
  LogFileFinding found;
  found.identity = now;
  return found;
}

}  // namespace

void NoteLogFileLeft(forms::Application& app) {
  app.State<LogFileLeft>().identity = io::IdentifyFile(WorkingFile(app, kLogFileName));
}

LogFileFinding ExamineLogFile(forms::Application& app) {
  LogFileLeft& left = app.State<LogFileLeft>();
  const fs::path log = WorkingFile(app, kLogFileName);
  const std::optional<io::FileIdentity> now = io::IdentifyFile(log);
  // The first look of a run adopts whatever stands there; when it cannot be read the bytes are
  // cleared and identity stays empty, so the next look tries to adopt again.
  if (!left.identity) {
    // Before the store's first read or write of the run, what stands there is the log's file.
    if (now && io::ReadFile(log, left.bytes, kLogFileMaxBytes)) {
      left.identity = now;
    } else {
      left.bytes.clear();
    }
    return Unchanged(now);
  }
  // Another program's append between the store's write and its note leaves a length the
  // bytes noted do not have: such a file is read too.
  if (now && *now == *left.identity && now->size == left.bytes.size()) return Unchanged(now);
  LogFileFinding found;
  found.identity = now;
  std::error_code ec;
  // A failed identify while the path still exists (say, unreadable metadata) goes on to a read
  // instead of counting as gone.
  if (!now && !fs::exists(log, ec)) {
    found.change = LogFileChange::kGone;
    return found;
  }
  found.read = io::ReadFile(log, found.bytes, kLogFileMaxBytes);
  if (found.read) {
    // Re-noting the identity keeps later checks of this file down to one stat.
    if (found.bytes == left.bytes) {
      left.identity = now;  // touched, its permissions changed, or saved again unchanged
      return Unchanged(now);
    }
    // Only a strict extension counts: left 100 bytes, now 130 beginning with them, gives kGrew
    // with all 130 bytes in found.bytes.
    if (found.bytes.size() > left.bytes.size() && found.bytes.starts_with(left.bytes)) {
      found.change = LogFileChange::kGrew;
      return found;
    }
  }
  // Unread, the size falls back to the stat size, or 0 when the file could not be identified.
  const std::uint64_t size = found.read ? found.bytes.size() : now ? now->size : 0;
  // A different file wins over size: a shorter file with a new identity is kReplaced, not
  // kCutShort.
  if (!now || !io::SameFile(*now, *left.identity)) {
    found.change = LogFileChange::kReplaced;
  } else if (size < left.bytes.size()) {
    found.change = LogFileChange::kCutShort;
  } else {
    found.change = LogFileChange::kChangedInPlace;
  }
  return found;
}

bool LogFileHoldsTheLog(forms::Application& app) { return LogFileHoldsTheLog(app, ExamineLogFile(app)); }

bool LogFileHoldsTheLog(forms::Application& app, const LogFileFinding& found) {
  // Lines grown after a Ctrl-Z would leave the mark inside the log if it were read as it stands.
  return HoldsTheLog(found) && !(found.change == LogFileChange::kGrew && EndsWithMark(app.State<LogFileLeft>().bytes));
}

bool EndsLine(std::string_view bytes) { return bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r'; }

// For "a\r\nbc" the last line end is at 2, so the unfinished line starts at 3.
std::size_t UnfinishedLineStart(std::string_view bytes) {
  const std::size_t last_end = bytes.find_last_of("\r\n");
  return last_end == std::string_view::npos ? 0 : last_end + 1;
}

std::size_t OthersLineLength(const LogFileLeft& left, std::string_view bytes) {
  const std::size_t start = UnfinishedLineStart(bytes);
  if (start == bytes.size() || EndsWithMark(bytes)) return 0;
  if (start >= left.bytes.size()) return bytes.size() - start;  // begun after what the store left
  const std::string_view added(left.added);
  const std::size_t others_open = added.size() - UnfinishedLineStart(added);
  // The line is others' when it starts exactly as far before the end of left.bytes as their open
  // line in added is long: left 50 bytes whose last 2 are others' open "xy", start 48, 48 + 2 =
  // 50.
  return others_open > 0 && start + others_open == left.bytes.size() ? bytes.size() - start : 0;
}

std::string_view LogBytesNow(forms::Application& app, const LogFileFinding& found) {
  return found.change == LogFileChange::kGrew ? std::string_view(found.bytes)
                                              : std::string_view(app.State<LogFileLeft>().bytes);
}

bool EndsWithMark(std::string_view bytes) { return !bytes.empty() && bytes.back() == '\x1A'; }

std::string_view AddedBytes(forms::Application& app, const LogFileFinding& found) {
  if (found.change != LogFileChange::kGrew) return {};
  std::string_view added(found.bytes);
  added.remove_prefix(std::min(app.State<LogFileLeft>().bytes.size(), added.size()));
  // A trailing Ctrl-Z is dropped so added lines are not followed by the mark inside a rewritten
  // log.
  if (!added.empty() && added.back() == '\x1A') added.remove_suffix(1);
  return added;
}

long CountLines(std::string_view added) {
  long lines = static_cast<long>(std::count(added.begin(), added.end(), '\n'));
  // "a\nb" counts 1 line end plus the open "b", giving 2; "a\n" gives 1.
  if (!added.empty() && added.back() != '\n') ++lines;
  return lines;
}

LogFileCheck KeepChangedLogFile(forms::Application& app, const LogFileFinding& found) {
  LogFileCheck check;
  // A file that still holds the log needs no copy; the check stays unchanged with a default
  // result.
  if (HoldsTheLog(found)) return check;
  check.change = found.change;
  check.changed = true;
  check.found = found.change != LogFileChange::kGone;
  // Nothing stands there, so nothing is kept and result stays default.
  if (!check.found) return check;
  check.result = found.read;
  // An empty file found is not copied: kept stays empty while the read result passes.
  if (check.result && !found.bytes.empty()) {
    const LogCopy folder = BackupFolder(app);
    const LogCopy copy = folder.result ? WriteLogCopy(app, folder.path, kChangedLogPrefix, found.bytes) : folder;
    check.result = copy.result;
    check.kept = copy.path;
  }
  // A failed read or copy is rewrapped to name log.txt, and it blocks the write.
  if (!check.result) {
    const fs::path log = WorkingFile(app, kLogFileName);
    check.result = io::FileResult::Failure("another program changed " + log.string() +
                                           ", and the file it left there could not be kept: " + check.result.error);
  }
  return check;
}

std::string DescribeChangedLogFile(forms::Application& app, const LogFileCheck& check) {
  std::string text = WhatBecameOf(WorkingFile(app, kLogFileName).string(), check.change) +
                     "; the whole log was written to it again.";
  if (!check.kept.empty()) text += "  The file found in its place is kept as " + check.kept.string() + ".";
  return text;
}

void TellChangedLogFileReplaced(forms::Application& app, const LogFileCheck& check) {
  if (!check.changed) return;
  app.State<Notices>().Set(kLogChangedNoticeSource, kLogChangedNotice, DescribeChangedLogFile(app, check));
}

std::string DescribeAddedLines(forms::Application& app, std::string_view added) {
  const long lines = CountLines(added);
  // Only empty added gives 0 lines, and then no sentence.
  if (lines == 0) return {};
  return WorkingFile(app, kLogFileName).string() + " grew: another program added " + std::to_string(lines) +
         (lines == 1 ? " line at its end, which stays" : " lines at its end, which stay") +
         " in the file after the log's contacts.";
}

void TellLogFileGrew(forms::Application& app, std::string_view added) {
  const long lines = CountLines(added);
  if (lines == 0) return;
  app.State<Notices>().Set(kLogGrewNoticeSource, kLogGrewNotice,
                           DescribeAddedLines(app, added) + "  " + (lines == 1 ? "It is" : "They are") +
                               " read into the log at the next band or mode change.");
}

}  // namespace ks
