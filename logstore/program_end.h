#pragma once
// What the program puts on the disk as it ends without a window, on every road it ends by
// (the program's own End, a signal, the session's end, the display gone, a fatal message),
// and the one line that tells what became of the log on the standard error.
#include <optional>
#include <string>

namespace ks::forms {
class Application;
}

namespace ks {

// Secures the log without a window (log_rescue.h). An end from outside (`signalled`, or any
// end the program did not make itself) also stores the operating time of an operator still
// logged on, untold, as File > Exit stores it; the program's own ends have stored it already
// where they were meant to. Returns the line to tell, once in a run: at an end from outside,
// or when the log still had to be written. A run that never loaded a log (a second copy that
// stopped at its message, an end before the log was read) holds nothing to secure: it writes
// nothing and has nothing to tell.
std::optional<std::string> SecureAtProgramEnd(forms::Application& app, bool signalled);

}  // namespace ks
