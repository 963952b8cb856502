/*
 * Copies the logged-on operating seconds into the settings, writes them and logs off, so a second
 * end writes nothing.
 */
#include "station/operating_time.h"

#include "platform/forms/application.h"
#include "station/station_settings.h"

namespace ks {

void StoreOperatingTime(forms::Application& app, SettingsTelling telling) {
  RunState& run = app.State<RunState>();
  if (!run.LoggedOn) return;
  app.State<StationSettings>().TimeOnTotal = run.TimeOnCurrent;
  WritePrefFile(app, telling);
  run.LoggedOn = false;
}

}  // namespace ks
