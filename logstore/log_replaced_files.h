#pragma once
// The files the log store's writes of the whole log replaced, while another program may still
// hold them open. A program that opened log.txt before such a write and goes on appending
// through that descriptor writes to a file that is no longer in the folder; the store keeps the
// last files it replaced open and carries what is written to them over to log.txt:
// - the rest of a line the program had begun before the write (the new file took its start,
//   which stands at the end of log.txt) goes right after that start, so the line is whole
//   again in log.txt, however many pieces it comes in;
// - lines of its own go at the end of log.txt as they came, the start of an unfinished one
//   included (its rest follows it, from the file replaced or written to log.txt by name), when
//   log.txt ends with a line end; while it ends in an unfinished line (another program's,
//   still being written) they wait, and the next write of the whole log puts the whole ones
//   before that line.
// A line end is an LF or a CR, as everywhere in the store.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ks::forms {
class Application;
}

namespace ks {

// How many replaced files are watched, the newest: each is an open descriptor for the rest of
// the run. A program keeps a descriptor of log.txt over as many writes of the whole log as it
// keeps writing without opening the file again; a logger that opens it anew for each record
// (or for each flush of its buffer) needs none, and one that holds it for minutes across four
// edits of the operator's is rare. Older files are let go (closed), and what is written to
// them after that does not reach log.txt.
inline constexpr std::size_t kReplacedFilesWatched = 4;

// Watches the file open at `fd` (the store's descriptor, which it hands over) that log.txt was
// until a write of the whole log put a new file in its place: `seen` is what the new file took
// of it, and `open_line` tells whether its last line, unfinished, is another program's that
// the new file ends with too (so that what follows it in the file replaced is its rest).
void WatchReplacedFile(forms::Application& app, int fd, std::string_view seen, bool open_line);

// Appends to log.txt what was written to the files replaced since each was replaced or last
// carried over from, as far as log.txt can take it now (see above). Called inside the store's
// hold of log.txt, when no other program holds its lock.
void CarryOverFromReplaced(forms::Application& app);

// The whole lines written to the files replaced that log.txt could not take yet (it ends in an
// unfinished line): a write of the whole log puts them before that line, then calls
// TookWaitingLines with `taken` once they are in the new file.
std::string WaitingLinesOfReplaced(forms::Application& app, std::vector<std::uint64_t>& taken);
void TookWaitingLines(forms::Application& app, const std::vector<std::uint64_t>& taken);

}  // namespace ks
