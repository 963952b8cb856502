#pragma once
// The files the log store's writes of the whole log replaced, while another program may still
// hold them open. A program that opened log.txt before such a write and goes on appending
// through that descriptor writes to a file that is no longer in the folder; the store keeps the
// last files it replaced open and carries what is written to them over to log.txt:
// - the rest of a line the program had begun before the write (the new file took its start)
//   goes right after that start, so the line is whole again in log.txt, however many pieces it
//   comes in: at the end of log.txt while the start ends it, and, when another line was begun
//   after the start meanwhile (the program finished its line through the old descriptor and
//   began the next by opening log.txt again), between the two, by a new file in log.txt's place;
// - lines of its own go at the end of log.txt as they came, the start of an unfinished one
//   included (its rest follows it, from the file replaced or written to log.txt by name), when
//   log.txt ends with a line end; while it ends in an unfinished line (another program's,
//   still being written) they wait, and the next write of the whole log puts the whole ones
//   before that line.
// What a file replaced receives is a line's rest only when the start and it read as one record
// (log_file_format.h); anything else is a line of its own. A line end is an LF or a CR, as
// everywhere in the store.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/file_identity.h"

namespace ks::forms {
class Application;
}

namespace ks {

class LogFileLock;

// How many replaced files are watched, the newest: each is an open descriptor for the rest of
// the run. A program keeps a descriptor of log.txt over as many writes of the whole log as it
// keeps writing without opening the file again; a logger that opens it anew for each record
// (or for each flush of its buffer) needs none, and one that holds it for minutes across four
// edits of the operator's is rare. Older files are let go (closed), and what is written to
// them after that does not reach log.txt.
inline constexpr std::size_t kReplacedFilesWatched = 4;

// Where the start of another program's unfinished line stands in log.txt: the file that was
// log.txt then and the offset of the line's first byte.
struct LinePlace {
  io::FileIdentity file;
  std::uint64_t at = 0;
};

// The start of another program's unfinished line that a new file in place of log.txt ends
// with, as the file it replaced ended with it, and where it stands in the new file.
struct OpenLine {
  std::string start;
  LinePlace place;
};

// Watches the file open at `fd` (the store's descriptor, which it hands over) that log.txt was
// until the store put a new file in its place: the new file took its first `seen` bytes, and,
// when `open_line` is given, ends with the start of the unfinished line they end with, so that
// what follows them in the file replaced is that line's rest. ReplaceLogFile calls this and
// FollowOpenLines once a new file stands (log_replacement.h).
void WatchReplacedFile(forms::Application& app, int fd, std::uint64_t seen, const std::optional<OpenLine>& open_line);

// The store put a new file, `now`, in place of `before`: the start of each unfinished line that
// stood in `before` at an offset stands where `start_now` says in the new file; where it says
// none (the line is whole, or the new file does not hold it), the line no longer waits for a
// rest, and what its file receives from then on is lines of their own.
void FollowOpenLines(forms::Application& app, const io::FileIdentity& before, const std::optional<io::FileIdentity>& now,
                     const std::function<std::optional<std::uint64_t>(std::uint64_t)>& start_now);

// Puts in log.txt what was written to the files replaced since each was replaced or last
// carried over from, as far as log.txt can take it now (see above). Called inside the store's
// hold of log.txt (`lock`), when no other program holds its lock or at the end: each hold
// calls it as it is taken (LogStoreHold, log_store_hold.h).
void CarryOverFromReplaced(forms::Application& app, LogFileLock& lock);

// Whether the store must go on looking at the files replaced: the rest of a line whose start
// stands in log.txt may still come to one, or bytes wait in one that log.txt could not take yet.
// The watch then looks at them from time to time (log_held_writes.h).
bool ReplacedFilesNeedLooks(forms::Application& app);

// Where `bytes`, log.txt as the file `file` holds it, hold the start of another program's line
// whose rest waits in a file replaced (or has not come yet) with another line begun right after
// that start: what stands from there on is no record until the rest is in its place. The size of
// `bytes` when there is none.
std::size_t StartOfLineAwaitingItsRest(forms::Application& app, const std::optional<io::FileIdentity>& file,
                                       std::string_view bytes);

// The whole lines written to the files replaced that log.txt could not take yet (it ends in an
// unfinished line): a write of the whole log puts them before that line, then calls
// TookWaitingLines with `taken` once they are in the new file. A line's rest is not among them.
struct WaitingLinesTaken {
  int fd = -1;             // the file replaced they were written to
  std::uint64_t upto = 0;  // how far log.txt holds it once they are in
};
std::string WaitingLinesOfReplaced(forms::Application& app, std::vector<WaitingLinesTaken>& taken);
void TookWaitingLines(forms::Application& app, const std::vector<WaitingLinesTaken>& taken);

}  // namespace ks
