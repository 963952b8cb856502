// A close box or a click on a modal window takes its turn behind the keys typed before it,
// also behind those that wait in the queue of the window beneath it: they were addressed to
// that window as they were struck, and each goes to the modal window at its turn. The contact
// editor, opened by keys typed in one burst into the in-state window while it holds its keys
// (the hold after a duplicate), with the keys that change the serial behind them: the close or
// the click struck while those keys wait gives what it gives struck once they are taken.
#include <QApplication>
#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mainwin/main_window.h"
#include "reports/windows/DEEditInfrm.h"
#include "tests/instate_entry/infrm_fixture.h"
#include "tests/qt_fit/fit_bench.h"
#include "tests/qt_fit/typed_keys.h"
#include "tests/qt_fit/typed_strokes.h"

namespace ks::testing {
namespace {

enum class Act { kCloseBox, kClickDone };

struct CloseCase {
  const char* name;
  std::string editor_keys;  // typed behind the key that opens the editor
  Act act;
  std::string serial;  // the contact's serial received after
  friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

struct Outcome {
  std::string serial, entry_line;
  bool editor_up = false;
  bool operator==(const Outcome&) const = default;
  friend void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "serial " << o.serial << ", entry line \"" << o.entry_line << "\", editor " << (o.editor_up ? "up" : "gone");
  }
};

// The editor's close box, as the window system delivers its click, or a click on Done.
void Strike(Act act, forms::Form& editor, FitBench& bench, TypedKeys& keys) {
  qt::FormWindow* window = bench.view().WindowOf(editor);
  if (window == nullptr || !window->isVisible()) return;  // nothing left to strike it on
  if (act == Act::kCloseBox) {
    window->close();
    return;
  }
  QWidget* done = bench.view().WidgetOf(static_cast<DEEditInfrm&>(editor).cmdDone);
  ASSERT_NE(done, nullptr);
  DeliverClick(done, done->rect().center());
  keys.Settle();
}

// The burst; the act struck as soon as the editor is up (`while_waiting`: its keys still wait)
// or once they have been taken.
Outcome TypeBurst(const CloseCase& c, bool while_waiting) {
  FitBench bench(1366, 768);
  TypedKeys keys(bench);
  UseEntryStation(bench);
  MainWindow& main = OpenMainWindow(bench, keys, true, {InStateContact("W1AAA", "ME", "York")});
  keys.Type(main, "w1aaa");
  bool opened = false;
  bench.headless().loop().ScriptModal("DEEditInfrm", [&](forms::Form& editor) {
    opened = true;
    if (!while_waiting) keys.Settle();
    Strike(c.act, editor, bench, keys);
  });
  // Space is refused as a duplicate (the hold); Esc ends the line; the Tab walk from the call
  // box reaches the list (Home: its newest row), then its Edit button, which Space clicks.
  const std::vector<Stroke> burst = Strokes(" {Esc}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Home}{Tab} " + c.editor_keys);
  QWindow* handle = bench.view().WindowOf(main)->windowHandle();
  for (const Stroke& s : burst) QMetaObject::invokeMethod(qApp, [handle, s] { Deliver(handle, s); }, Qt::QueuedConnection);
  keys.Settle();
  keys.Settle();
  EXPECT_TRUE(opened);
  Outcome o;
  const std::vector<LogRecord> log = ContactsInLogFile(bench);
  if (log.size() == 1) o.serial = log[0].LogSerialReceived;
  o.entry_line = main.txtCall.Text() + "|" + main.txtRSTR.Text() + "|" + main.txtCntry.Text() + "|" + main.txtSec.Text();
  const auto* editor = bench.app().IfLoaded<DEEditInfrm>();
  o.editor_up = editor != nullptr && editor->Visible();
  return o;
}

class TypedModalClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(TypedModalClose, WaitsForTheKeysTypedBeforeItBeneathTheModalWindow) {
  const CloseCase& c = GetParam();
  const Outcome taken = TypeBurst(c, false);
  EXPECT_EQ(taken.serial, c.serial);
  EXPECT_FALSE(taken.editor_up);
  EXPECT_EQ(TypeBurst(c, true), taken) << "struck while the keys before it wait";
}

// The in-state editor opens with the focus in the call box; Tab goes to the serial received.
// Its close box drops what was not stored.
INSTANTIATE_TEST_SUITE_P(
    ModalEditor, TypedModalClose,
    ::testing::Values(CloseCase{"close_box_after_enter", "{Tab}{End}{Bs}{Bs}{Bs}42\r", Act::kCloseBox, "42"},
                      CloseCase{"close_box_unstored", "{Tab}{End}{Bs}{Bs}{Bs}42", Act::kCloseBox, "5"},
                      CloseCase{"click_on_done", "{Tab}{End}{Bs}{Bs}{Bs}42", Act::kClickDone, "42"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ks::testing
