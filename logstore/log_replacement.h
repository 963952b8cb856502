#pragma once
// A new file in place of log.txt, made inside the store's hold of the file (LogFileLock): the
// new file is written beside log.txt and flushed, locked, and renamed over it, so that log.txt
// is never unlocked while the store writes and never half written. What another program adds to
// the old file while the new one is made goes into the new one before the rename, so that the
// new file lacks nothing the old one held when it can be written at all (on a full disk the
// write fails as a whole and the old file stays). What comes to the old file after that last
// look is carried over after the rename (log_replaced_files.h).
#include <optional>
#include <string>

#include "platform/io/file_identity.h"
#include "platform/io/files.h"

namespace ks::forms {
class Application;
}

namespace ks {

class LogFileLock;

struct LogReplacement {
  io::FileResult result;
  std::string more;   // what was added to the old file after the bytes seen, now in the new file too
  int replaced = -1;  // the lock's descriptor of the file replaced, the caller's now (-1: none)
  std::optional<io::FileIdentity> now;  // the new file, right after the rename
};

// Puts `text` in place of log.txt, which held `seen` when the store looked at it (the file
// `looked_at`, open at `old_fd` to be looked at again; -1: not looked at again). On success
// `text` and `seen` both end with what was added meanwhile.
LogReplacement ReplaceLogFile(forms::Application& app, LogFileLock& lock, int old_fd,
                              const std::optional<io::FileIdentity>& looked_at, std::string& text, std::string& seen);

}  // namespace ks
