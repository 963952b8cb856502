#pragma once
// The log: held in memory as records 1 to QSOCount (slot 0 is never a record) and on disk in
// log.txt in the working directory, one line per contact in the settings line format.
//
// The file is the operator's work of a whole weekend, so every write is checked: an append
// is on the disk before it returns, on a line of its own, a rewrite replaces the file only
// once the new one is complete, and a write that fails is told to the operator (a contact's
// append in the main window's message label, other writes with the file and the reason).
// After such a failure the next write puts the whole log on the disk again, and before the
// program ends the log is put on the disk whole (log_rescue.h). Before each write the store
// checks that log.txt is still the file it left; one that another program moved, replaced or
// cut short is kept as a copy and the log written whole in its place (log_file_changes.h).
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/files.h"

namespace ks::forms {
class Application;
}

namespace ks {

// One contact, its 20 fields in the order of a line of log.txt.
struct LogRecord {
  std::string LogCall;
  std::string LogRSTSent;
  std::string LogRSTReceived;
  std::string LogSPC;
  std::string LogCounty;
  std::string LogStateOverride;
  std::string LogCountySent;
  std::string LogSpare8;
  std::string LogSpare9;
  std::string LogSpare10;
  std::string LogSerialSent;
  std::string LogDate;
  std::string LogTime;
  std::string LogMode;
  std::string LogBand;
  double LogPoints = 0;
  std::string LogSpare17;
  std::string LogSpare18;
  std::string LogSerialReceived;
  std::string LogFrequency;
  friend bool operator==(const LogRecord&, const LogRecord&) = default;
};

inline constexpr const char* kLogFileName = "log.txt";
// The most log.txt may hold: a contact the entry windows log takes under 200 bytes, so this is
// room for over 300,000 of them, and for 100,000 with every field filled to 670 bytes by hand.
inline constexpr std::size_t kLogFileMaxBytes = std::size_t{64} << 20;
inline constexpr const char* kBackupFolderName = "BACKUP";

// Why log.txt lacks what memory holds while nothing failed: another program stands in the way
// (log_held_writes.h), and the store writes it once the way is free.
enum class LogHold {
  kNone,        // nothing held (or a write failed: the next contact, edit or delete writes again)
  kLocked,      // another program holds the lock of log.txt
  kOthersLine,  // another program's line at the end of log.txt is unfinished
};

// app.State<LogStore>()
struct LogStore {
  // Records[0] is the empty slot 0; records are Records[1] .. Records[QSOCount]. There is no
  // limit on the number of records.
  std::vector<LogRecord> Records = std::vector<LogRecord>(1);
  long QSOCount = 0;
  float TotalPoints = 0;
  // QSOCount as found by the first load of the run that found records; 0 until then.
  float QSOCountAtLoad = 0;
  // Set by the run's first good load: until then memory holds no log (a copy that stopped at
  // its start, or one ended before it reached the log), and nothing of log.txt is its own.
  bool Loaded = false;
  // Set when a write of log.txt failed, so that memory holds changes the file lacks; the
  // next append then writes the whole log instead of one line.
  bool FileBehind = false;
  // The records log.txt held after its last good read or write.
  long FileQSOCount = 0;
  // Set when a delete is among the changes log.txt lacks: the two counts then no longer tell
  // how many contacts it lacks (the record deleted may have been one it holds).
  bool FileLacksDelete = false;
  // Set while all log.txt lacks are the contacts after FileQSOCount, held while another program
  // stood in the way: they go at its end. After anything else (a failed write, an edit or a
  // delete held) the whole log is written.
  bool FileLacksOnlyContacts = false;
  LogHold Held = LogHold::kNone;

  LogRecord& Record(long slot);  // grows the slots as needed
};

// The tallies of the in-state window that a load resets before it recounts them.
struct InStateTallies {
  float DXCountryCount[8] = {};            // 1..7 used
  long MultWorkedCount = 0;
  int MultWorkedFlags[9][101] = {};        // slot 1..8, index 1..100 used
};

// Resets the tallies and reloads the whole log from log.txt. Blank lines are passed over. A
// missing file or a bad record shows "Error opening file." titled "File Error" and ends the
// program, leaving the file as it is. From a timer (the rig's band change) it leaves the log
// in memory and its tallies as they were and puts up the notice kLogUnreadNotice instead,
// which the log's next good read or write takes back. An unfinished last line (no line end
// after it) that another program is writing is not read: the load reads what is before it,
// keeps it as that program's bytes after the log, and tells it in the notice of
// kLogLineNoticeSource (log_held_writes.h). Another program's is one that does not read as a
// record (at the first load of the run too: a program that died in the middle of its line left
// it), one begun after what the store last read or wrote, one it already kept so, or any while
// another program holds the lock of log.txt; a record that lacks only its line end is the log's
// otherwise. So is a line whose start waits for its rest in a file the store replaced while
// another line was begun after it (log_replaced_files.h): nothing from that start on is read.
void LoadLogFile(forms::Application& app);
inline constexpr const char* kLogUnreadNotice = "log.txt could not be read!";
// Appends record QSOCount to log.txt, flushed to the disk, on a line of its own; false when it
// failed, with the file as it was, or was held while another program stands in the way
// (log_held_writes.h). The append is the entry line's, so neither opens a window that would
// take the keys typed on: the notice of the contacts held in memory only (LogBehindNotice)
// tells it, and stays until the log is on the disk again.
bool AppendLogRecord(forms::Application& app);
// Writes records 1 to QSOCount to log.txt, replacing it whole; false when it failed (after
// telling the operator), with the old file kept, or was held while another program stands in
// the way (log_held_writes.h: it holds the lock of log.txt, or its line at the end is
// unfinished; told in the notice, and written once the way is free).
bool RewriteLogFile(forms::Application& app);
// Removes record n (1 to QSOCount; other numbers do nothing) from memory and file; false
// when the file could not be rewritten (the operator has been told).
bool DeleteLogRecord(forms::Application& app, long n);
// Asks for "YES"; on consent copies a non-empty log to the BACKUP folder, then empties log.txt
// and reloads the log. When the copy cannot be made the log is not erased. A record another
// program is still writing at the end of log.txt is not in the copy: the new log.txt keeps its
// start, and its rest goes after it there, however it comes (log_whole_write.h).
void StartNewLog(forms::Application& app);
// Puts `bytes`, an archived log the operator chose, in place of log.txt, as StartNewLog puts an
// empty one, but without a copy of the log it replaces (the operator agreed to its loss, and to
// that of the lines other programs added to it); memory no longer counts as ahead of the file.
// The caller reloads. Fails, writing nothing, while another program holds the lock of log.txt.
io::FileResult RestoreLogFile(forms::Application& app, std::string bytes);
// Copies log.txt into the BACKUP folder when the log has changed in size since the first
// load; silent when the copy cannot be made.
void BackupLogFile(forms::Application& app);

// The contacts in memory that log.txt lacks after a failed write (0 when it lacks none, only
// an edit, or a delete among its changes, which leaves them uncounted).
long UnwrittenContacts(const LogStore& store);
// The notice that stands while the file is behind memory: how many contacts are held in
// memory only, or that log.txt is not written when an edit or a delete is all it lacks.
std::string LogBehindNotice(long unwritten);

// Writes records 1 to QSOCount to log.txt, replacing it whole, and tells no one but the
// notices; on success the file is no longer behind memory, and `told`, when given, receives
// what another program had done to log.txt and what became of it, in a line (empty when it
// had done nothing).
bool WriteWholeLog(forms::Application& app, std::string& error, std::string* told = nullptr);
// Writes what log.txt lacks of the log in memory: the contacts held, at its end, when they are
// all it lacks, else the whole log. Another program's unfinished line is not waited for (the
// log is written whole before it), nor is its lock when the caller's hold went on without it
// (the end). Tells as WriteWholeLog does.
bool CatchUpLogFile(forms::Application& app, std::string& error, std::string* told = nullptr);

// Whether `path` is log.txt, under its own name or one that differs in case only (which the
// program would find as its log too), or a link to it: no file but the log store's writes it.
bool IsTheLogFile(forms::Application& app, const std::filesystem::path& path);
inline constexpr const char* kIsTheLogReason = "It is the contest log; choose another name";

// One record as its line of log.txt (CR LF included). Double quotes, LFs, NULs and Ctrl-Zs
// inside its texts are dropped, so the line reads back as one record whatever memory held; a
// CR is kept, which the reader takes for a byte of its text.
std::string FormatLogLine(const LogRecord& record);

}  // namespace ks
