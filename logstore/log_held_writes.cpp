#include "logstore/log_held_writes.h"

#include <string>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_lock.h"
#include "logstore/log_replaced_files.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/io/clock.h"
#include "startup/notices.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

// How often the end looks again at a line it waits for.
constexpr int kEndLooksEveryMs = 50;

struct LogWatch {
  forms::EventLoop::TimerId timer = 0;
};

std::int64_t Now(forms::Application& app) { return app.Clock().TickMs(); }

bool Held(const LogStore& store) { return store.FileBehind && store.Held != LogHold::kNone; }

bool NeedsWatch(forms::Application& app) {
  return Held(app.State<LogStore>()) || (OthersLineOpen(app) && !OthersLineAbandoned(app));
}

void TellOthersLine(forms::Application& app) {
  const OthersOpenLine& line = app.State<OthersOpenLine>();
  if (line.length == 0) {
    app.State<Notices>().Set(kLogLineNoticeSource, "");
    return;
  }
  const std::string log = WorkingFile(app, kLogFileName).string();
  const std::string reason =
      OthersLineAbandoned(app)
          ? log + " ends in a line that another program began and has not added to for " +
                std::to_string(kOthersLineAbandonMs / 1000) +
                " seconds.  It stays at the end of the file, and the log is written before it; it is read into "
                "the log once it is whole."
          : log + " ends in a line that another program is still writing.  It stays at the end of the file, "
                  "after the log's contacts, and is read into the log once it is whole.";
  app.State<Notices>().Set(kLogLineNoticeSource, kLogLineNotice, reason);
}

}  // namespace

LogFileFinding LookAtLogFile(forms::Application& app) {
  LogFileFinding found = ExamineLogFile(app);
  NoteOthersLine(app, HoldsTheLog(found) ? OthersLineLength(app.State<LogFileLeft>(), LogBytesNow(app, found)) : 0);
  return found;
}

void NoteOthersLine(forms::Application& app, std::size_t length) {
  OthersOpenLine& line = app.State<OthersOpenLine>();
  if (length != line.length) line = {length, Now(app)};
  TellOthersLine(app);
  if (length > 0) WatchLogFile(app);
}

bool OthersLineOpen(forms::Application& app) { return app.State<OthersOpenLine>().length > 0; }

bool OthersLineAbandoned(forms::Application& app) {
  const OthersOpenLine& line = app.State<OthersOpenLine>();
  return line.length > 0 && Now(app) - line.grew_at_ms >= kOthersLineAbandonMs;
}

void WatchLogFile(forms::Application& app) {
  LogWatch& watch = app.State<LogWatch>();
  if (watch.timer != 0 || !NeedsWatch(app)) return;
  watch.timer = app.Loop().StartTimer(kLogWatchMs, [&app] {
    app.DispatchTimerTick([&app] {
      LogWatchTick(app);
      // An abandoned line is told once; what it leaves held is written by the tick itself.
      if (LogWatch& now = app.State<LogWatch>(); now.timer != 0 && !NeedsWatch(app)) {
        app.Loop().StopTimer(now.timer);
        now.timer = 0;
        TellOthersLine(app);
      }
    });
  });
}

void WaitForOthersLineAtEnd(forms::Application& app) {
  const std::int64_t start = Now(app);
  for (;;) {
    CarryOverFromReplaced(app);
    LookAtLogFile(app);
    if (!OthersLineOpen(app) || OthersLineAbandoned(app) || Now(app) - start >= kEndWaitsForLineMs) return;
    LogStoreRace(app, LogStoreMoment::kEndWaits);
    app.Clock().Sleep(kEndLooksEveryMs);
  }
}

}  // namespace ks
