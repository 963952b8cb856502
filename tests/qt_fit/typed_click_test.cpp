// A click takes its turn behind the keys struck before it, as on a keyboard and mouse that are
// one queue: keys that wait in the main window's queue (behind the Enter that stores a contact)
// are struck where the focus was before the click, and the click then moves the focus. The
// keys and the click come by the window system's road, in one burst or one at a time. A click
// struck while a menu was open comes addressed to the menu, which holds the mouse while it is
// open; when the keys before it have closed the menu by its turn, it lands at its spot.
#include <QApplication>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mainwin/main_window.h"
#include "tests/instate_entry/infrm_fixture.h"
#include "tests/qt_fit/fit_bench.h"
#include "tests/qt_fit/typed_keys.h"
#include "tests/qt_fit/typed_strokes.h"

namespace ks::testing {
namespace {

enum class Target { SectionBox, TopRow };

struct ClickCase {
  const char* name;
  std::string before;  // typed before the click
  Target target;
  std::string after;  // typed after it
  std::size_t contacts;  // in the log afterwards
  std::string focus;     // the control that has the focus afterwards
  // In a burst, the click comes addressed to the Options menu, which the keys before it open
  // and close (typed one at a time, the menu has closed before the click is struck).
  bool struck_in_menu = false;
  friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

struct Outcome {
  std::vector<std::string> calls;
  std::string call_box, section_box, focus;
  bool operator==(const Outcome&) const = default;
  friend void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "calls {";
    for (const std::string& c : o.calls) *os << " " << c;
    *os << " }, call \"" << o.call_box << "\" section \"" << o.section_box << "\" focus " << o.focus;
  }
};

// Where the click lands in the in-state window.
QPoint ClickPoint(FitBench& bench, MainWindow& main, Target target, QWidget*& widget) {
  if (target == Target::SectionBox) {
    widget = bench.view().WidgetOf(main.txtCntry);
    return QPoint(4, widget->height() / 2);
  }
  auto* list = dynamic_cast<QTreeWidget*>(bench.view().WidgetOf(main.ListView1));
  widget = list->viewport();
  return list->visualItemRect(list->topLevelItem(0)).center();
}

// The window of the Options menu, opened once and closed.
QPointer<QWindow> OptionsMenuWindow(TypedKeys& keys, QWindow* main) {
  Deliver(main, Strokes("{Alt+O}").front());
  keys.Settle();
  const QWidget* menu = QApplication::activePopupWidget();
  QPointer<QWindow> window = menu != nullptr ? menu->windowHandle() : nullptr;
  Deliver(main, Strokes("{Esc}").front());
  keys.Settle();
  return window;
}

Outcome TypeAndClick(const ClickCase& c, bool burst) {
  FitBench bench(1366, 768);
  TypedKeys keys(bench);
  UseEntryStation(bench);
  MainWindow& main = OpenMainWindow(bench, keys, true, {InStateContact("W1AAA", "ME", "York")});
  QWindow* handle = bench.view().WindowOf(main)->windowHandle();
  QWidget* widget = nullptr;
  const QPoint at = ClickPoint(bench, main, c.target, widget);
  const QPointer<QWindow> menu = c.struck_in_menu ? OptionsMenuWindow(keys, handle) : nullptr;
  EXPECT_EQ(menu.isNull(), !c.struck_in_menu) << "no Options menu came up";
  if (burst) {
    auto queue = [&](const std::string& typed) {
      for (const Stroke& s : Strokes(typed)) QMetaObject::invokeMethod(qApp, [handle, s] { Deliver(handle, s); }, Qt::QueuedConnection);
    };
    queue(c.before);
    QMetaObject::invokeMethod(
        qApp,
        [widget, at, menu, in_menu = c.struck_in_menu] {
          if (in_menu && menu.isNull()) ADD_FAILURE() << "the menu's window went before the click was struck";
          DeliverClick(widget, at, menu);
        },
        Qt::QueuedConnection);
    queue(c.after);
  } else {
    for (const Stroke& s : Strokes(c.before)) {
      Deliver(handle, s);
      keys.Settle();
    }
    DeliverClick(widget, at);
    keys.Settle();
    for (const Stroke& s : Strokes(c.after)) {
      Deliver(handle, s);
      keys.Settle();
    }
  }
  keys.Settle();
  Outcome o;
  for (const LogRecord& r : ContactsInLogFile(bench)) o.calls.push_back(r.LogCall);
  o.call_box = main.txtCall.Text();
  o.section_box = main.txtCntry.Text();
  o.focus = main.ActiveControl() != nullptr ? main.ActiveControl()->Name() : "none";
  return o;
}

class TypedClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(TypedClick, AClickTakesEffectAfterTheKeysStruckBeforeIt) {
  const ClickCase& c = GetParam();
  const Outcome slow = TypeAndClick(c, false);
  EXPECT_EQ(slow.calls.size(), c.contacts);
  EXPECT_EQ(slow.focus, c.focus);
  EXPECT_EQ(TypeAndClick(c, true), slow) << "in one burst";
}

INSTANTIATE_TEST_SUITE_P(
    InState, TypedClick,
    ::testing::Values(ClickCase{"section_box", "w3cd 10 me{Enter}w4ce 11", Target::SectionBox, "oh{Enter}", 3, "txtCall"},
                      ClickCase{"list_row", "w3cd 10 me{Enter}w4ce", Target::TopRow, "", 2, "ListView1"},
                      // The click waits behind the Enter, and the menu closes meanwhile.
                      ClickCase{"list_row_struck_in_a_menu", "w3cd 10 me{Enter}{Alt+O}{Esc}w4ce", Target::TopRow, "", 2,
                                "ListView1", true},
                      // Nothing waits: the keys close the menu before the click comes in.
                      ClickCase{"list_row_struck_in_a_menu_closed_at_once", "{Alt+O}{Esc}", Target::TopRow, "", 1,
                                "ListView1", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ks::testing
