#pragma once
// The rest of another program's line put right after the line's start in log.txt when another
// line was begun after that start meanwhile: the program finished its line through a descriptor
// of a file the store had replaced (log_replaced_files.h), then opened log.txt by its name and
// began the next. log.txt is written anew around the rest, as it stands, and the new file takes
// its place as a write of the whole log's does (log_replacement.h); the store's own records
// stay as they were, and none of them stands after that start.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logstore/log_replaced_files.h"
#include "platform/io/file_identity.h"

namespace ks::forms {
class Application;
}

namespace ks {

class LogFileLock;

struct SplicedLog {
  io::FileIdentity before;              // log.txt as the splice found it
  std::optional<io::FileIdentity> now;  // the new file in its place
  std::uint64_t start = 0;              // where the line's start stands in both
  std::uint64_t rest = 0;               // the length of the rest put after it
  int replaced_fd = -1;                 // the file replaced, open for reading: the caller's to watch
  std::uint64_t seen = 0;               // how much of it the new file took
  std::optional<OpenLine> open_line;    // another program's unfinished line the new file ends with
};

// Puts `rest` (its line end included) right after `start`, the start of a line that stands at
// `place` in log.txt with more after it. Nothing when it cannot be done now: log.txt is not the
// file it was, holds other bytes there, or could not be written; the rest then waits.
std::optional<SplicedLog> SpliceRest(forms::Application& app, LogFileLock& lock, const LinePlace& place,
                                     std::string_view start, std::string_view rest);

}  // namespace ks
