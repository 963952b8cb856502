#pragma once
// The operating time stored as the program ends: File > Exit, the close of a main window and
// an end from outside (a signal, the session's end, the display gone) all end it so.
#include "startup/file_reports.h"

namespace ks::forms {
class Application;
}

namespace ks {

// When the operator is logged on: TimeOnTotal takes the latest tick's TimeOnCurrent, QSOpref.txt
// is written (told as `telling` says) and the operator is logged off, so that a second end
// stores nothing again. Logged off, nothing changes and nothing is written.
void StoreOperatingTime(forms::Application& app, SettingsTelling telling = SettingsTelling::kOperator);

}  // namespace ks
