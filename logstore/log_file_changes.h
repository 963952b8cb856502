#pragma once
// log.txt changed under the running program: moved away or deleted, replaced (by an older
// copy, by a sync tool, by an editor that saves through another file) or cut short. The log
// store notes the file its last good read or write left, and before it writes checks that
// log.txt is still that file; when it is not, what stands there now is kept as a copy in the
// BACKUP folder before the log in memory is written whole in its place.
#include <filesystem>
#include <string>

#include "platform/io/files.h"

namespace ks::forms {
class Application;
}

namespace ks {

// Notes log.txt as it stands now as the file the log store left.
void NoteLogFileLeft(forms::Application& app);

// Whether log.txt is still the file the log store left; true while no read or write has
// noted one.
bool LogFileAsLeft(forms::Application& app);

// Whether log.txt may be read in place of the log in memory: it is the file the log store left,
// or that same file with more after it (another program's lines appended). One moved away,
// replaced or cut short is not.
bool LogFileAsLeftOrGrown(forms::Application& app);

// What the check before a write of the whole log found.
struct LogFileCheck {
  bool changed = false;        // log.txt is not the file the log store left
  bool found = false;          // ... and another file stands at its place
  std::filesystem::path kept;  // the copy of that file, when it held anything
  io::FileResult result;       // failed when that file could not be kept: log.txt is not to be written
};

// Before the whole log is written in place of log.txt: when log.txt is not the file the log
// store left, copies what stands there into the BACKUP folder, named kChangedLogPrefix, the
// date and time and ".log".
LogFileCheck KeepChangedLogFile(forms::Application& app);

// After the whole log was written in place of a changed log.txt: says so in the notice of
// kLogChangedNoticeSource, with the copy kept, which stands until a new log is started.
void TellChangedLogFileReplaced(forms::Application& app, const LogFileCheck& check);

inline constexpr const char* kChangedLogPrefix = "changed-log-";
inline constexpr const char* kLogChangedNoticeSource = "log.txt changed";
inline constexpr const char* kLogChangedNotice = "log.txt changed: rewritten";

}  // namespace ks
