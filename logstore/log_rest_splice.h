#pragma once
// The rest of another program's line put right after the line's start in log.txt when another
// line was begun after that start meanwhile: the program finished its line through a descriptor
// of a file the store had replaced (log_replaced_files.h), then opened log.txt by its name and
// began the next. log.txt is written anew around the rest, as it stands, and the new file takes
// its place as a write of the whole log's does (log_replacement.h); the store's own records
// stay as they were, and none of them stands after that start.
#include <string>
#include <string_view>

#include "logstore/log_replaced_files.h"

namespace ks::forms {
class Application;
}

namespace ks {

class LogFileLock;

// Puts `rest` (its line end included) right after `start`, the start of a line that stands at
// `place` in log.txt with more after it. False when it cannot be done now: log.txt is not the
// file it was, holds other bytes there, or could not be written; the rest then waits. Once it is
// done that line is whole; the file replaced is watched, and may take the place of the oldest
// of the files replaced that are watched (kReplacedFilesWatched).
bool SpliceRest(forms::Application& app, LogFileLock& lock, LinePlace place, std::string start, std::string_view rest);

}  // namespace ks
