/*
 * Tracks another program's unfinished last line of log.txt and runs a timer that looks again while
 * something waits. LookAtLogFile examines the file and, when the store holds it, passes the length
 * still under way to NoteOthersLine. That records when the length was first seen, updates the
 * notice and starts or re-paces the watch. The pace is 50 ms while a held write waits behind
 * another program's line and 500 ms otherwise. The watch stops once nothing is held, no live open
 * line remains and the replaced files have nothing for log.txt. At the end, WaitForOthersLineAtEnd
 * polls in its own loop instead.
 */
#include "logstore/log_held_writes.h"

#include <algorithm>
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

// timer 0 means no watch is running. interval is the pace it was started at, so it is restarted
// only when the pace must change.
struct LogWatch {
  forms::EventLoop::TimerId timer = 0;
  int interval = 0;
};

std::int64_t Now(forms::Application& app) { return app.Clock().TickMs(); }

bool Held(const LogStore& store) { return store.FileBehind && store.Held != LogHold::kNone; }

// An abandoned line alone keeps no watch going.
bool NeedsWatch(forms::Application& app) {
  return Held(app.State<LogStore>()) || (OthersLineOpen(app) && !OthersLineAbandoned(app)) || ReplacedFilesNeedLooks(app);
}

int WatchInterval(forms::Application& app) {
  const LogStore& store = app.State<LogStore>();
  return Held(store) && store.Held == LogHold::kOthersLine ? kLogWatchBehindLineMs : kLogWatchMs;
}

void StopWatch(forms::Application& app) {
  LogWatch& watch = app.State<LogWatch>();
  app.Loop().StopTimer(watch.timer);
  watch.timer = 0;
}

void TellOthersLine(forms::Application& app) {
  const OthersOpenLine& line = app.State<OthersOpenLine>();
  // With no open line, the notice of this source is set to an empty text.
  if (line.length == 0) {
    app.State<Notices>().Set(kLogLineNoticeSource, "");
    return;
  }
  const std::string log = WorkingFile(app, kLogFileName).string();
  // kOthersLineAbandonMs of 3000 gives 3000 / 1000, so the text says "3 seconds".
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
  // The store looks only with the lock had.
  NoteOthersLine(app, HoldsTheLog(found) ? OthersBytesUnderWay(app, found.identity, LogBytesNow(app, found), false) : 0);
  return found;
}

std::size_t OthersBytesUnderWay(forms::Application& app, const std::optional<io::FileIdentity>& file,
                                std::string_view bytes, bool lock_busy) {
  // Counts from the earliest noted line start still waiting for its rest to the end of the bytes.
  // When the bytes end a line or end with the mark, only this counts.
  const std::size_t awaiting = bytes.size() - StartOfLineAwaitingItsRest(app, file, bytes);
  if (EndsLine(bytes) || EndsWithMark(bytes)) return awaiting;
  const LogFileLeft& left = app.State<LogFileLeft>();
  std::size_t open = 0;
  // With the lock busy, the whole unfinished last line is taken for the lock holder's. Otherwise
  // it is measured only when the bytes still begin with what the store last left.
  if (lock_busy) {
    open = bytes.size() - UnfinishedLineStart(bytes);
  } else if (left.identity && bytes.starts_with(left.bytes)) {
    open = OthersLineLength(left, bytes);
  }
  // Both spans run to the end, so the larger one starts earlier. Awaiting 120 and open 30 gives
  // 120.
  return std::max(awaiting, open);
}

void NoteOthersLine(forms::Application& app, std::size_t length) {
  OthersOpenLine& line = app.State<OthersOpenLine>();
  // The time restarts only when the length changes, so a line that stops growing ages toward
  // abandonment.
  if (length != line.length) line = {length, Now(app)};
  TellOthersLine(app);
  WatchLogFile(app);
}

bool OthersLineOpen(forms::Application& app) { return app.State<OthersOpenLine>().length > 0; }

bool OthersLineAbandoned(forms::Application& app) {
  const OthersOpenLine& line = app.State<OthersOpenLine>();
  // First seen at length 40 at tick 10000: abandoned from tick 13000 on, unless it grows.
  return line.length > 0 && Now(app) - line.grew_at_ms >= kOthersLineAbandonMs;
}

void WatchLogFile(forms::Application& app) {
  LogWatch& watch = app.State<LogWatch>();
  if (!NeedsWatch(app)) return;
  const int interval = WatchInterval(app);
  // A watch already running at this pace is left alone. A change of pace stops the old timer
  // before the new one starts.
  if (watch.timer != 0 && watch.interval == interval) return;
  if (watch.timer != 0) StopWatch(app);
  watch.interval = interval;
  watch.timer = app.Loop().StartTimer(interval, [&app] {
    app.DispatchTimerTick([&app] {
      LogWatchTick(app);
      // An abandoned line is told once; what it leaves held is written by the tick itself.
      if (app.State<LogWatch>().timer == 0) return;
      // When the tick left the watch running: stop it and refresh the notice, or re-pace it to
      // what waits now.
      if (!NeedsWatch(app)) {
        StopWatch(app);
        TellOthersLine(app);
      } else {
        WatchLogFile(app);  // at the pace of what it waits for now
      }
    });
  });
}

void WaitForOthersLineAtEnd(forms::Application& app, LogFileLock& lock) {
  const std::int64_t start = Now(app);
  for (;;) {
    // The rest that came to replaced files is carried over first, so the look sees the line as it
    // stands now.
    CarryOverFromReplaced(app, lock);
    LookAtLogFile(app);
    // The wait is measured from the loop's start. With looks every 50 ms, that is about 100 rounds
    // at most.
    if (!OthersLineOpen(app) || OthersLineAbandoned(app) || Now(app) - start >= kEndWaitsForLineMs) return;
    LogStoreRace(app, LogStoreMoment::kEndWaits);
    app.Clock().Sleep(kEndLooksEveryMs);
  }
}

}  // namespace ks
