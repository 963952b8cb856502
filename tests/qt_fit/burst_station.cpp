#include "tests/qt_fit/burst_station.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <random>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "mainwin/windows/Infrm.h"
#include "mainwin/windows/Outfrm.h"
#include "station/station_settings.h"
#include "tests/instate_entry/infrm_fixture.h"
#include "tests/support/files.h"

namespace ks::testing {

// Keys typed 8 ms apart, which the window system hands over in batches, a batch once its time
// has come. The keys of the batches handed over are delivered one after another, as Qt's loop
// delivers the window system's events: a key whose handler lets events in (DoEvents) has the
// keys behind it delivered inside it.
class KeyFeed {
 public:
  KeyFeed(QWindow* window, io::VirtualClock& clock) : window_(window), clock_(clock) {}

  // The keys typed from now on, in batches of 1 to 6 keys drawn from `draw`, each handed over
  // up to a tenth of a second after its last key was typed, never before the batch before it.
  void Type(const std::vector<Stroke>& strokes, std::mt19937& draw) {
    const std::int64_t start = clock_.TickMs();
    std::int64_t due = start;
    for (std::size_t i = 0; i < strokes.size();) {
      Batch batch;
      const std::size_t size = 1 + draw() % 6;
      for (; i < strokes.size() && batch.strokes.size() < size; ++i) batch.strokes.push_back(strokes[i]);
      due = std::max<std::int64_t>(due, start + 8 * static_cast<std::int64_t>(i - 1) + draw() % 100);
      batch.due = due;
      batches_.push_back(std::move(batch));
    }
  }

  void DeliverDue() {
    while (!batches_.empty() && batches_.front().due <= clock_.TickMs()) {
      for (const Stroke& s : batches_.front().strokes) handed_.push_back(s);
      batches_.pop_front();
    }
    while (!handed_.empty()) {
      const Stroke s = handed_.front();
      handed_.pop_front();
      Deliver(window_, s);
    }
  }

  bool Done() const { return batches_.empty() && handed_.empty(); }

 private:
  struct Batch {
    std::int64_t due = 0;
    std::vector<Stroke> strokes;
  };
  QWindow* window_;
  io::VirtualClock& clock_;
  std::deque<Batch> batches_;
  std::deque<Stroke> handed_;
};

BurstStation::BurstStation(Window kind) : bench_(1366, 768), kind_(kind) {
  UseEntryStation(bench_);
  // The program's DoEvents lets in the window system's keys whose time has come, then Qt's.
  bench_.headless().loop().AlsoRunInDoEvents([this] {
    if (feed_ != nullptr) feed_->DeliverDue();
    QApplication::processEvents();
  });
  bench_.app().State<StationSettings>().OutOfState = kind == Window::kOutOfState ? 1 : 0;
  WriteLog();
  window_ = kind == Window::kInState ? static_cast<MainWindow*>(&bench_.app().Get<Infrm>())
                                     : static_cast<MainWindow*>(&bench_.app().Get<Outfrm>());
  window_->Show();
  keys_.Settle();
}

BurstStation::~BurstStation() = default;

BurstOutcome BurstStation::Burst(const std::vector<Stroke>& strokes) {
  Reset();
  for (const Stroke& s : strokes) {
    if (s.pause) Idle();
    else QueueStroke(keys_, *window_, s);
  }
  Idle();
  return Now();
}

BurstOutcome BurstStation::Slowly(const std::vector<Stroke>& strokes, std::string& typed) {
  Reset();
  typed.clear();
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const Stroke& s = strokes[i];
    if (s.pause) continue;
    const bool call_typed = window_->ActiveControl() == &window_->txtCall && !window_->txtCall.Text().empty();
    const std::int64_t before = bench_.headless().clock().TickMs();
    QueueStroke(keys_, *window_, s);
    Idle();
    typed += "+";
    const bool held = bench_.headless().clock().TickMs() - before >= 2000;
    if (!call_typed || s.IsEnter() || !held || window_->lblDialog.Caption().rfind("Duplicate ", 0) != 0) continue;
    for (std::size_t j = i + 1; j < strokes.size() && strokes[j].Types(); ++j) {
      typed += "-";
      i = j;
    }
    if (i + 1 < strokes.size() && strokes[i + 1].IsEnter()) {
      typed += "-";
      ++i;
    }
  }
  return Now();
}

BurstOutcome BurstStation::Starved(const std::vector<Stroke>& strokes, std::uint32_t seed) {
  Reset();
  std::mt19937 draw(seed);
  io::VirtualClock& clock = bench_.headless().clock();
  KeyFeed feed(Handle(), clock);
  feed_ = &feed;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    std::vector<Stroke> typed;
    for (; i < strokes.size() && !strokes[i].pause; ++i) typed.push_back(strokes[i]);
    feed.Type(typed, draw);
    while (!feed.Done()) {
      feed.DeliverDue();
      // The program gets the processor for a few of its own events and turns of Qt's loop,
      // or for none, and then is stopped a while.
      for (std::uint32_t steps = draw() % 4; steps > 0; --steps) {
        if (draw() % 2 == 0) bench_.headless().loop().RunOnePosted();
        else QApplication::processEvents();
      }
      clock.Advance(1 + draw() % 40);
    }
    Idle();
  }
  feed_ = nullptr;
  return Now();
}

void BurstStation::WriteLog() {
  LogRecord first = InStateContact("W1AAA", kind_ == Window::kInState ? "ME" : "");
  if (kind_ == Window::kOutOfState) first.LogCounty = "York";
  WriteBytes(bench_.work() / "log.txt", FormatLogLine(first) + FormatLogLine(InStateContact("K3XYZ", "PA", "York")));
}

void BurstStation::Reset() {
  Idle();
  while (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    keys_.Settle();
  }
  StationSettings& s = bench_.app().State<StationSettings>();
  if (s.CurrentBand != "20") window_->mnuBand20Ch_Click();
  if (s.CurrentMode != "CW") window_->mnu160_Click();  // the Mode menu's first item, CW
  // The two contacts every run starts from, taken as the log's own file (as a restore does),
  // so that the reload reads them rather than keeping the last run's log in memory.
  WriteLog();
  bench_.app().State<LogFileLeft>().bytes = ReadBytes(bench_.work() / "log.txt");
  NoteLogFileLeft(bench_.app());
  window_->ReloadLog();
  window_->ClearEntryFields();
  if (!bench_.app().State<RunState>().LoggedOn) window_->cmdLogOn.Press();
  window_->txtCall.SetFocus();
  bench_.headless().clock().Advance(5000);  // past any hold
  keys_.Settle();
}

void BurstStation::Idle() {
  keys_.Settle();
  keys_.Settle();
}

BurstOutcome BurstStation::Now() {
  BurstOutcome o;
  for (const LogRecord& r : ContactsInLogFile(bench_)) {
    o.log.push_back(r.LogCall + "/" + r.LogSerialReceived + "/" + r.LogSPC + "/" + r.LogCounty + "/" +
                    r.LogCountySent + "/" + std::to_string(static_cast<int>(r.LogPoints)) + "/" + r.LogBand + "/" +
                    r.LogMode);
  }
  const StationSettings& s = bench_.app().State<StationSettings>();
  o.band = s.CurrentBand;
  o.mode = s.CurrentMode;
  const forms::Control* focus = window_->ActiveControl();
  o.focus = focus != nullptr ? focus->Name() : "none";
  if (focus == nullptr || keys_.Focused(*window_) != bench_.view().WidgetOf(*focus)) o.focus += " (not Qt's)";
  return o;
}

QWindow* BurstStation::Handle() {
  QWidget* shown = bench_.view().WindowOf(*window_);
  return shown != nullptr ? shown->windowHandle() : nullptr;
}

std::vector<std::string> DrawnSequences(const std::vector<std::string>& alphabet, std::uint32_t seed, int count) {
  std::mt19937 draw(seed);
  std::vector<std::string> sequences;
  for (int n = 0; n < count; ++n) {
    std::string keys;
    const std::uint32_t length = 4 + draw() % 10;
    for (std::uint32_t i = 0; i < length; ++i) keys += alphabet[draw() % alphabet.size()];
    sequences.push_back(keys);
  }
  return sequences;
}

const std::vector<std::string>& OperatorKeys() {
  static const std::vector<std::string> keys = {
      "w1aaa", "w1aaa", "k3xyz", "k1zq",    "n3abc",   "w1a",     "5",       "17",      "me",      "pa",
      "oh",    "york",  "y",     "cen",     " ",       " ",       " ",       "\r",      "\r",      "{Tab}",
      "{Tab}", "{Bs}",  "{Esc}", "{F1}",    "{F4}",    "{F10}",   "{F12}",   "{Up}",    "{Down}",  "{Left}",
      "{Right}", "{Alt+C}", "{Alt+R}", "{Alt+B}", "{Alt+M}", "{Alt+Z}"};
  return keys;
}

}  // namespace ks::testing
