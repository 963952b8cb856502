#include "entry/log_tallies.h"

#include "entry/entry_state.h"
#include "logstore/log_file_changes.h"
#include "logstore/log_store_hold.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/vb/text.h"

namespace ks {

void CountContact(LogStore& store, EntryState& entry, std::string_view mode, double points) {
  store.TotalPoints = static_cast<float>(static_cast<double>(store.TotalPoints) + points);
  if (vb::EqualsNoCase(mode, "PH")) {
    entry.PHQSOCount += 1;
  } else if (vb::EqualsNoCase(mode, "CW")) {
    entry.CWQSOCount += 1;
  } else {
    entry.OtherQSOCount += 1;
  }
}

void RecountTallies(forms::Application& app) {
  LogStore& store = app.State<LogStore>();
  EntryState& entry = app.State<EntryState>();
  store.TotalPoints = 0;
  entry.PHQSOCount = entry.CWQSOCount = entry.OtherQSOCount = 0;
  for (long i = 1; i <= store.QSOCount; ++i) {
    const LogRecord& r = store.Record(i);
    CountContact(store, entry, r.LogMode, r.LogPoints);
  }
}

bool ReloadLogKeepingMemory(forms::Application& app) {
  // No other program that takes the lock writes between the look and the load; while one
  // holds it, the load reads without it and what needs writing is held (log_held_writes.h).
  LogStoreHold hold(app);
  // The write that failed has told the operator, and its notice stands; writing again here
  // would tell it a second time, in a window that takes the keys typed after the first.
  bool loaded = !app.State<LogStore>().FileBehind;
  // A log.txt that another program moved away, replaced, cut short or changed in place would
  // put what it holds in place of the log: the log in memory is written in its place instead,
  // what stood there kept in BACKUP, and the notice says so (or, when that write fails, that
  // the log is in memory). Lines another program added at its end are read with the log.
  if (loaded && !LogFileHoldsTheLog(app)) {
    std::string error;
    WriteWholeLog(app, error);
    loaded = false;
  }
  if (loaded) LoadLogFile(app);
  RecountTallies(app);
  return loaded;
}

}  // namespace ks
