#pragma once
// A new file in place of log.txt, made inside the store's hold of the file (LogFileLock). Both
// of the store's rewrites come here: the whole log (log_whole_write.h) and another program's
// line made whole around its rest (log_rest_splice.h).
//
// The new file is written beside log.txt and flushed, locked, and renamed over it, so that
// log.txt is never unlocked while the store writes and never half written. What another program
// adds to the old file while the new one is made goes into the new one before the rename, so
// that the new file lacks nothing the old one held when it can be written at all (on a full
// disk the write fails as a whole and the old file stays). Once the new file stands, this is
// the one place that records it: what log.txt holds (LogFileLeft), where the starts of other
// programs' unfinished lines stand now, and the file replaced, watched for what is written to
// it after that last look (log_replaced_files.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/io/file_identity.h"
#include "platform/io/files.h"

namespace ks::forms {
class Application;
}

namespace ks {

class LogFileLock;

// What goes in place of log.txt, and what the store knew of the file it replaces.
struct LogRewrite {
  // The file looked at, open to be looked at again and then watched: the lock's descriptor, or
  // one the caller opened, which becomes the store's once the new file stands (-1: none).
  int old_fd = -1;
  std::optional<io::FileIdentity> looked_at;  // that file as it was looked at
  std::string seen;                           // what it held then
  std::string text;                           // the new file's bytes
  std::string added;                          // the bytes of other programs among them
  // Where the start of an unfinished line that stood at an offset of the file replaced stands
  // in the new file (given the rewrite once `more` is in); none when its line is whole or no
  // longer stands anywhere the store knows.
  std::function<std::optional<std::uint64_t>(const LogRewrite&, std::uint64_t)> line_start_now;
};

// The whole log written anew puts other programs' bytes last, in the order they came: a line's
// start that stood among them stands as far from the end of the new file as it stood from the
// end of the file replaced, when the new file ends with the same bytes from there on, all of
// them other programs'. (The lines of a file replaced that log.txt could not take yet go in
// before another program's unfinished last line: a start before that line then finds no place.)
std::optional<std::uint64_t> OthersLineStartNow(const LogRewrite& rewrite, std::uint64_t at);

struct LogReplacement {
  io::FileResult result;
  std::string more;  // what was added to the old file after `seen`, now in the new file too
};

// Puts `rewrite.text` in place of log.txt. On success the new file is recorded (see above), its
// text moved into LogFileLeft::bytes, `seen` and `added` end with what was added meanwhile, and
// `old_fd` is the store's (watched, or closed). On failure nothing is recorded and log.txt stays
// as it was: `old_fd` is still the caller's (the lock's, or one the caller opened and must close).
LogReplacement ReplaceLogFile(forms::Application& app, LogFileLock& lock, LogRewrite& rewrite);

}  // namespace ks
