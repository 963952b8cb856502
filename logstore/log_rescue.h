#pragma once
// The log held in memory when the program ends while log.txt lacks some of it (a full disk,
// a folder that cannot be written).
#include <string>

namespace ks::forms {
class Application;
}

namespace ks {

// Before the program ends: a log.txt behind memory is written again. When that fails too, the
// whole log goes to a file of its own in the BACKUP folder, else in the home folder, and the
// operator is told how many contacts log.txt lacks and which file holds them. True when the
// program may end; false when the log could be written nowhere: the operator has been told,
// and the program must stay open with the contacts in memory, since ending would lose them.
// A log already put in such a file, unchanged since, is not written or told again.
bool SecureLogBeforeEnd(forms::Application& app);

// The same for an end that no one can be asked about (a signal, the session's end, the
// display gone): no window opens and no widget is touched, only the log in memory is read.
// Reports what became of the log, for the standard error, in one line: where the log is,
// what another program had done to log.txt, or the file of its own that took the log, or
// that it could go nowhere and is lost.
struct OutsideEndReport {
  bool acted = false;  // the log had to be written (or could not be)
  std::string line;    // what became of it; no line end inside
};
OutsideEndReport SecureLogWithoutWindow(forms::Application& app);

// The name of that file before the date and time (the rest as a backup copy's).
inline constexpr const char* kUnwrittenLogPrefix = "unwritten-";
inline constexpr const char* kUnwrittenLogTitle = "Log File Error";

}  // namespace ks
