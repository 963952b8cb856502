#include "logstore/program_end.h"

#include "logstore/log_rescue.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "station/operating_time.h"

namespace ks {
namespace {

// Whether the line of the end has been told: the end's steps may each secure the log.
struct ProgramEndTold {
  bool told = false;
};

}  // namespace

std::optional<std::string> SecureAtProgramEnd(forms::Application& app, bool signalled) {
  if (!app.State<LogStore>().Loaded) return std::nullopt;
  const bool from_outside = signalled || !app.Ended();
  const OutsideEndReport report = SecureLogWithoutWindow(app);
  if (from_outside) StoreOperatingTime(app, SettingsTelling::kUntold);
  bool& told = app.State<ProgramEndTold>().told;
  if (told || !(from_outside || report.acted)) return std::nullopt;
  told = true;
  return report.line;
}

}  // namespace ks
