/*
 * Helpers that let the Qt fit tests type, click and read back results the way an operator would.
 * The free functions set up a station and a log file, open a main window over that log, and read
 * the contacts back from log.txt. There are two kinds of input. `Key`, `Type`, `Characters` and
 * `Paste` send each key straight to the focused widget and then settle. `Queue` and `QueueWithAlt`
 * only post keys, and the Deliver functions put them into the window system's queue, so a burst
 * waits until the next `Settle` drains it.
 */
#include "tests/qt_fit/typed_keys.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include "logstore/log_file_format.h"
#include "logstore/prefix_table.h"
#include "mainwin/windows/Infrm.h"
#include "mainwin/windows/Outfrm.h"
#include "platform/qt/cp1252.h"
#include "platform/qt/form_window.h"
#include "station/station_settings.h"
#include "tests/instate_entry/infrm_fixture.h"
#include "tests/support/files.h"

namespace ks::testing {

namespace {

// Letters map to `Qt::Key_A` and onward whatever their case: 'k' gives `Key_A + 10`, which is
// `Key_K`. Other characters go through code page 1252 first. A code below 0x7f is its own key, so
// '7' gives 0x37. A Latin-1 code up to 0xff gives its uppercase, and anything above that gives
// `Key_unknown`.
int KeyOf(char c) {
  if (c == ' ') return Qt::Key_Space;
  if (c == '\r') return Qt::Key_Return;
  if (c == '\t') return Qt::Key_Tab;
  if (c == '\b') return Qt::Key_Backspace;
  if (c >= 'a' && c <= 'z') return Qt::Key_A + (c - 'a');
  if (c >= 'A' && c <= 'Z') return Qt::Key_A + (c - 'A');
  const QChar ch = qt::FromCp1252(std::string(1, c)).at(0);
  if (ch.unicode() < 0x7f) return ch.unicode();  // Qt's keys of digits and signs are their codes
  if (ch.unicode() <= 0xff) return ch.toUpper().unicode();  // and of the Latin-1 letters
  return Qt::Key_unknown;
}

}  // namespace

// After this, each `DoEvents` of the headless loop also runs Qt's pending events. The station is
// fixed as a non-rover in Centre, on 20 metres and CW.
void UseEntryStation(FitBench& bench) {
  bench.headless().loop().AlsoRunInDoEvents([] { QApplication::processEvents(); });
  StationSettings& s = bench.app().State<StationSettings>();
  s.Rover = 0;
  s.OwnCounty = "Centre";
  s.CurrentBand = "20";
  s.CurrentMode = "CW";
  LoadPrefixTable(bench.app());
}

std::vector<LogRecord> ContactsInLogFile(const FitBench& bench) {
  // Slot 0 is left empty because the parsed records land from slot 1 on. With a count of 2, the
  // resize keeps 3 slots and the erase leaves 2. A parse failure is reported, but whatever was
  // read is still returned.
  std::vector<LogRecord> records(1);
  const LogParseResult read = ParseLogText(ReadBytes(bench.work() / "log.txt"), records);
  EXPECT_TRUE(read.ok) << read.reason;
  records.resize(static_cast<std::size_t>(read.count) + 1);
  records.erase(records.begin());
  return records;
}

MainWindow& OpenMainWindow(FitBench& bench, TypedKeys& keys, bool in_state, const std::vector<LogRecord>& log) {
  std::string text;
  for (const LogRecord& r : log) text += FormatLogLine(r);
  // log.txt and `OutOfState` are both set before the window is fetched and shown. The focus then
  // goes to the call box, and the keys are settled.
  WriteBytes(bench.work() / "log.txt", text);
  bench.app().State<StationSettings>().OutOfState = in_state ? 0 : 1;
  MainWindow& w = in_state ? static_cast<MainWindow&>(bench.app().Get<Infrm>())
                           : static_cast<MainWindow&>(bench.app().Get<Outfrm>());
  w.Show();
  w.txtCall.SetFocus();
  keys.Settle();
  return w;
}

std::vector<LogRecord> TwoContactLog(bool in_state) {
  LogRecord first = InStateContact("W1AAA", in_state ? "ME" : "");
  if (!in_state) first.LogCounty = "Bedford";
  return {first, InStateContact("K3XYZ", in_state ? "PA" : "", "York")};
}

void EditNewestContact(FitBench& bench, TypedKeys& keys, MainWindow& window) {
  auto* list = dynamic_cast<QTreeWidget*>(bench.view().WidgetOf(window.ListView1));
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->topLevelItemCount(), 0);
  // Clicks the centre of top-level item 0. The edit button must be visible only after that click
  // has settled; it is clicked only then.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
  keys.Settle();
  ASSERT_TRUE(window.cmdEdit.Visible());
  QTest::mouseClick(bench.view().WidgetOf(window.cmdEdit), Qt::LeftButton);
  keys.Settle();
}

namespace {

// As X's driver in Qt hands a key on: into the window system's queue, addressed to the window
// that had the keyboard when the key was struck; Qt takes it from there in its turn.
void WindowSystemKey(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  // Asynchronous delivery only queues the event. Qt hands it on when it next processes events.
  QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, type, key, modifiers, text);
}

}  // namespace

void DeliverKey(QWindow* window, int key, const QString& text, bool alt) {
  // With Alt, the key is wrapped in an Alt press and release. The key itself carries
  // `AltModifier`, and the final Alt release carries none.
  if (alt) WindowSystemKey(window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  const Qt::KeyboardModifiers held = alt ? Qt::AltModifier : Qt::NoModifier;
  WindowSystemKey(window, QEvent::KeyPress, key, held, text);
  WindowSystemKey(window, QEvent::KeyRelease, key, held, text);
  if (alt) WindowSystemKey(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
}

void DeliverClick(QWidget* widget, QPoint at, QWindow* holder) {
  // With a holder, the point is mapped through global coordinates into the holder. Without one, it
  // is taken relative to the widget's top-level window.
  QWindow* window = holder != nullptr ? holder : widget->window()->windowHandle();
  const QPointF global = widget->mapToGlobal(at);
  const QPointF local = holder != nullptr ? holder->mapFromGlobal(global) : widget->mapTo(widget->window(), at);
  using Delivery = QWindowSystemInterface::AsynchronousDelivery;
  QWindowSystemInterface::handleMouseEvent<Delivery>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                     QEvent::MouseButtonPress);
  QWindowSystemInterface::handleMouseEvent<Delivery>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                     QEvent::MouseButtonRelease);
}

void TypedKeys::Settle() {
  // Each pass draws, runs Qt's events, then the headless loop's posted work. Three passes give
  // work posted by one stage room to be run by a later pass.
  for (int pass = 0; pass < 3; ++pass) {
    bench_.view().DrawPending();
    QApplication::processEvents();
    bench_.headless().loop().RunPosted();
  }
}

// Null when the form has no shown window or nothing in it has the focus.
QWidget* TypedKeys::Focused(const forms::Form& window) {
  QWidget* shown = bench_.view().WindowOf(window);
  return shown != nullptr ? shown->focusWidget() : nullptr;
}

void TypedKeys::Key(const forms::Form& window, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
  QWidget* target = Focused(window);
  // A failed ASSERT returns from `Key`, so no event is sent and nothing is settled.
  ASSERT_NE(target, nullptr) << "no widget of " << window.Name() << " has the focus";
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
  Settle();
}

void TypedKeys::Type(const forms::Form& window, const std::string& text) {
  for (const char c : text) Key(window, KeyOf(c), QString(QChar(c)));
}

void TypedKeys::Characters(const forms::Form& window, const std::string& cp1252) {
  for (const char c : cp1252) {
    // Tab, Backspace and Enter carry their own character as text, and every other byte is decoded
    // from code page 1252. Capitals also carry Shift.
    const QString text = c == '\t' || c == '\b' || c == '\r' ? QString(QChar(c)) : qt::FromCp1252(std::string(1, c));
    const bool capital = c >= 'A' && c <= 'Z';
    Key(window, KeyOf(c), text, capital ? Qt::ShiftModifier : Qt::NoModifier);
  }
}

void TypedKeys::Paste(const forms::Form& window, const std::string& cp1252) {
  QGuiApplication::clipboard()->setText(qt::FromCp1252(cp1252));
  // The text goes onto the clipboard first, and Shift+Insert then pastes it into the focused
  // widget.
  Key(window, Qt::Key_Insert, {}, Qt::ShiftModifier);
}

void TypedKeys::Queue(const forms::Form& window, const std::string& text) {
  for (const char c : text) Queue(window, KeyOf(c), QString(QChar(c)));
}

void TypedKeys::Queue(const forms::Form& window, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
  QWidget* shown = bench_.view().WindowOf(window);
  ASSERT_NE(shown, nullptr);
  QWindow* handle = shown->windowHandle();
  ASSERT_NE(handle, nullptr);
  // Posted to the window handle in order and not settled. A whole burst is therefore queued before
  // any of it is delivered.
  QApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
  QApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

void TypedKeys::QueueWithAlt(const forms::Form& window, int key, const QString& text) {
  QWidget* shown = bench_.view().WindowOf(window);
  ASSERT_NE(shown, nullptr);
  // The queued call runs later. The `QPointer` lets it skip its four events if the window is gone
  // by then.
  QPointer<QWindow> handle = shown->windowHandle();
  ASSERT_FALSE(handle.isNull());
  QMetaObject::invokeMethod(
      qApp,
      [handle, key, text] {
        if (handle.isNull()) return;
        qt_handleKeyEvent(handle, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        qt_handleKeyEvent(handle, QEvent::KeyPress, key, Qt::AltModifier, text);
        qt_handleKeyEvent(handle, QEvent::KeyRelease, key, Qt::AltModifier, text);
        qt_handleKeyEvent(handle, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
      },
      Qt::QueuedConnection);
}

}  // namespace ks::testing
