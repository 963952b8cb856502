#pragma once
// What log.txt cannot take yet while another program stands in the way, and the watch that
// writes it once the way is free. The window never waits for another program:
// - while another program holds the lock of log.txt, the store writes nothing: a contact,
//   an edit or a delete is held in memory and told, as on a full disk, and written once the
//   lock is free;
// - while the last line of log.txt is another program's that it has not finished (no line
//   end after it yet), a contact is not put after it, which would splice it into that line,
//   and no new file takes log.txt's place, which would send the line's rest, written through
//   the program's descriptor, to the file replaced: a contact, an edit or a delete is held and
//   told, and written once that line is whole. A line that has not grown for
//   kOthersLineAbandonMs is abandoned: the log is written whole before it (the line stays at
//   the end of the file, and the notice says so), so that nothing is held for good for a
//   program that died in the middle of a line.
// The watch looks at log.txt every kLogWatchMs, on the program's clock, while anything is held,
// another program's line is open, or the files the store replaced have something for log.txt
// (log_replaced_files.h), and not otherwise; every kLogWatchBehindLineMs while what is
// held waits for another program's line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "logstore/log_file_changes.h"

namespace ks::forms {
class Application;
}

namespace ks {

class LogFileLock;

// Often enough that a contact held is written within a second of the way being free; one look
// is a stat of log.txt (and a try of its lock) while nothing has changed.
inline constexpr int kLogWatchMs = 500;
// While the operator's contact, edit or delete waits for another program's line to be whole: a
// program that writes record after record leaves a line end at the end of log.txt only for the
// moment between two records, which the watch must not miss. (A look reads log.txt while the
// line grows, so the watch is this quick only while something waits for it.)
inline constexpr int kLogWatchBehindLineMs = 50;
// A writer puts out the pieces of a line within moments of each other (its buffer filled in
// the middle of the line, the rest goes at its next flush or line end); a line that has not
// grown for this long has no writer any more, and holding contacts for it would hold them for
// good.
inline constexpr std::int64_t kOthersLineAbandonMs = 3000;
// The end of the program waits at most this long, in all, for another program to finish the
// line it is writing at the end of log.txt (log_rescue.h): a line that goes on growing for
// longer is no record, and the end is not put off without bound.
inline constexpr std::int64_t kEndWaitsForLineMs = 5000;

// app.State<OthersOpenLine>(): another program's unfinished line at the end of log.txt, as
// the store last saw it.
struct OthersOpenLine {
  std::size_t length = 0;       // 0: log.txt ended with a line end
  std::int64_t grew_at_ms = 0;  // the program's clock when it was first seen at that length
};

// Examines log.txt (ExamineLogFile) and notes another program's unfinished line at its end.
LogFileFinding LookAtLogFile(forms::Application& app);

// The length of what another program is still writing at the end of `bytes`, log.txt (the file
// `file`) as the store reads it: a line whose start waits for its rest while another line was
// begun after it, and all after that start (StartOfLineAwaitingItsRest); an unfinished last line
// that the store knows for another program's (OthersLineLength), though it may read as a
// record, the rest of which may be no more than its line end; while another program holds the
// lock (`lock_busy`), the lock holder's line under way. 0 when there is none.
std::size_t OthersBytesUnderWay(forms::Application& app, const std::optional<io::FileIdentity>& file,
                                std::string_view bytes, bool lock_busy);

// Notes the length of another program's unfinished line that log.txt ends with now (0: none),
// and tells it in the notice of kLogLineNoticeSource while it stands.
void NoteOthersLine(forms::Application& app, std::size_t length);
bool OthersLineOpen(forms::Application& app);
// Open, and not grown for kOthersLineAbandonMs.
bool OthersLineAbandoned(forms::Application& app);

// Starts the watch when something is held or another program's line is open; the watch stops
// itself once neither is the case.
void WatchLogFile(forms::Application& app);

// One look of the watch: writes what is held when it can, else notes the other program's line
// (log_store.cpp, with the store's writes).
void LogWatchTick(forms::Application& app);

// Before the program ends: while another program's unfinished line at the end of log.txt goes
// on growing, waits for it to be whole, at most kEndWaitsForLineMs on the program's clock,
// carrying its rest over from the files the store replaced as it comes, so that the end's
// write neither splices into it nor puts it in a new file while the rest goes to the old, and
// no rest is left in a file that no one reads once the program has ended.
void WaitForOthersLineAtEnd(forms::Application& app, LogFileLock& lock);

inline constexpr const char* kLogLineNoticeSource = "log.txt line";
inline constexpr const char* kLogLineNotice = "log.txt: line unfinished";

}  // namespace ks
