#pragma once
// log.txt changed under the running program: moved away or deleted, replaced (by an older
// copy, by a sync tool, by an editor that saves through another file), cut short, written
// into in place, or grown by lines another program added at its end. The log store notes the
// file its last good read or write left (its identity, change times included, and the bytes
// it held) and before it writes checks what log.txt is now:
// - the same file, or one that holds the same bytes: the log's file still;
// - that file with more after it (another program's lines appended): still the log's file,
//   and the lines added stay in it, after the log's contacts, until a reload reads them;
// - anything else: what stands there now is kept as a copy in the BACKUP folder before the
//   log in memory is written whole in its place.
// The file is read only when its identity or change times differ from those noted, so the
// check of an untouched file is one stat.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/file_identity.h"
#include "platform/io/files.h"

namespace ks::forms {
class Application;
}

namespace ks {

// app.State<LogFileLeft>(): the file the log store's last good read or write of log.txt left.
struct LogFileLeft {
  std::optional<io::FileIdentity> identity;  // nothing before the first read or write
  std::string bytes;                         // what it held then
  // The bytes other programs added to log.txt since the log was last read, in the order they
  // came: the log in memory lacks them, so every write of the whole log puts them after the
  // log's records, until a reload reads them into the log.
  std::string added;
  bool swept = false;  // the stale temporary files of an earlier run are removed
};

// Notes log.txt as it stands now as the file the log store left; LogFileLeft::bytes must
// already hold what the read left in it. The store's own writes note the file they wrote as
// it stood right after the write, so that their change times are never taken for another
// program's, nor another program's write in between for theirs.
void NoteLogFileLeft(forms::Application& app);

enum class LogFileChange {
  kNone,            // the file the log store left, or one that holds the same bytes
  kGrew,            // those bytes with more after them
  kGone,            // no file at all
  kReplaced,        // another file (or a folder) in its place
  kCutShort,        // the same file, shorter
  kChangedInPlace,  // the same file, its bytes changed
};

// What log.txt is now, against the file the log store left.
struct LogFileFinding {
  LogFileChange change = LogFileChange::kNone;
  std::string bytes;      // what log.txt holds now, when it had to be read to tell
  io::FileResult read;    // failed when it could not be read
  std::optional<io::FileIdentity> identity;  // log.txt as it was looked at
};

// Examines log.txt. Before the store's first read or write has noted a file, what stands there
// is noted as the log's (kNone).
LogFileFinding ExamineLogFile(forms::Application& app);

// Whether log.txt holds the log as the store left it (perhaps with lines added after it):
// a reload may read it and an append may go at its end.
inline bool HoldsTheLog(const LogFileFinding& found) {
  return found.change == LogFileChange::kNone || found.change == LogFileChange::kGrew;
}
// The same for log.txt as it stands, and a reload may read it as it stands: not when lines
// were added after an old DOS editor's end-of-file mark, which would then stand inside the
// log (a write of the whole log puts them after the log's records without it).
bool LogFileHoldsTheLog(forms::Application& app);
// The same for log.txt as `found` found it.
bool LogFileHoldsTheLog(forms::Application& app, const LogFileFinding& found);

// The bytes another program added after the log in a file that grew, without an old DOS
// editor's end-of-file mark after them (a line put after that mark would be inside the log).
std::string_view AddedBytes(forms::Application& app, const LogFileFinding& found);

// Whether `bytes` end with a line end (or are empty): a line put after them is a line of
// its own.
bool EndsLine(std::string_view bytes);
// Where the unfinished last line of `bytes` begins: after their last line end (LF or CR); their
// size when they end with one, 0 when they hold none.
std::size_t UnfinishedLineStart(std::string_view bytes);
// The length of another program's unfinished line at the end of `bytes` (log.txt as it stands,
// beginning with what the store left in it), 0 when there is none. A line of the log's put
// after it would be spliced into it. A line begun after what the store left is another
// program's; so is one the store has among the bytes others added (`left.added`). An
// unfinished last line that the store itself read as a record is the log's.
std::size_t OthersLineLength(const LogFileLeft& left, std::string_view bytes);
// What log.txt holds as `found` found it, when it holds the log: the bytes found when it grew,
// else the bytes the store left.
std::string_view LogBytesNow(forms::Application& app, const LogFileFinding& found);
// Whether `bytes` end with an old DOS editor's end-of-file mark (Ctrl-Z).
bool EndsWithMark(std::string_view bytes);

// What the check before a write of the whole log found.
struct LogFileCheck {
  LogFileChange change = LogFileChange::kNone;
  bool changed = false;        // log.txt does not hold the log as the store left it
  bool found = false;          // ... and another file stands at its place
  std::filesystem::path kept;  // the copy of that file, when it held anything
  io::FileResult result;       // failed when that file could not be kept: log.txt is not to be written
};

// Before the whole log is written in place of log.txt: when log.txt does not hold the log
// as the store left it, copies what stands there into the BACKUP folder, named
// kChangedLogPrefix, the date and time and ".log".
LogFileCheck KeepChangedLogFile(forms::Application& app, const LogFileFinding& found);

// What became of a changed log.txt once the whole log was written in its place, in a line:
// what another program did to it, and where the file found there is kept.
std::string DescribeChangedLogFile(forms::Application& app, const LogFileCheck& check);

// After the whole log was written in place of a changed log.txt: says so in the notice of
// kLogChangedNoticeSource, with the copy kept, which stands until a new log is started.
void TellChangedLogFileReplaced(forms::Application& app, const LogFileCheck& check);

// The lines other programs added at the end of log.txt (`added`, all of them since the last
// reload) were kept there: says so in the notice of kLogGrewNoticeSource, which stands until a
// reload reads them into the log.
void TellLogFileGrew(forms::Application& app, std::string_view added);
// How many lines `added` holds (the last one counted though no line end follows it).
long CountLines(std::string_view added);
// What became of the lines `added` that another program added, in a line; empty when it
// added none.
std::string DescribeAddedLines(forms::Application& app, std::string_view added);

inline constexpr const char* kChangedLogPrefix = "changed-log-";
inline constexpr const char* kLogChangedNoticeSource = "log.txt changed";
inline constexpr const char* kLogChangedNotice = "log.txt changed: rewritten";
inline constexpr const char* kLogGrewNoticeSource = "log.txt grew";
inline constexpr const char* kLogGrewNotice = "log.txt grew: lines kept";

}  // namespace ks
