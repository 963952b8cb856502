// Two strikes of one key in the same millisecond (keys typed behind a starved program): Qt
// takes the second press for a held key's repeat, which a dialog's button ignores. Space on
// Delete and Space again answer "Are you sure?" Yes, whether the second Space waited in the
// main window's key queue while the first one opened the message box, or came in addressed
// to the main window once the box was up. Qt's real message box, in its nested loop.
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "logstore/log_file_format.h"
#include "mainwin/main_window.h"
#include "tests/instate_entry/infrm_fixture.h"
#include "tests/qt_fit/fit_bench.h"
#include "tests/qt_fit/typed_keys.h"

namespace ks::testing {
namespace {

// Space pressed and released on `window`, its press flagged as Qt flags a repeat.
void Space(QWindow* window, bool repeat) {
  using Delivery = QWindowSystemInterface::AsynchronousDelivery;
  QWindowSystemInterface::handleKeyEvent<Delivery>(window, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ",
                                                   repeat);
  QWindowSystemInterface::handleKeyEvent<Delivery>(window, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ",
                                                   repeat);
}

struct RepeatCase {
  const char* name;
  bool in_state;
  bool waits;  // the second Space waits in the key queue, else it comes once the box is up
  friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
};

class TypedRepeatKeys : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(TypedRepeatKeys, ASecondSpaceInTheSameMillisecondAnswersTheMessageBox) {
  const RepeatCase& c = GetParam();
  FitBench bench(1366, 768);
  TypedKeys keys(bench);
  UseEntryStation(bench);
  MainWindow& main = OpenMainWindow(bench, keys, c.in_state, {InStateContact("W1AAA", c.in_state ? "ME" : "", "York")});
  bench.UseDesktopDialogs();
  QWindow* beneath = bench.view().WindowOf(main)->windowHandle();
  auto* list = dynamic_cast<QTreeWidget*>(bench.view().WidgetOf(main.ListView1));
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->topLevelItemCount(), 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
  keys.Settle();
  keys.Key(main, Qt::Key_Tab);
  keys.Key(main, Qt::Key_Tab);
  ASSERT_EQ(keys.Focused(main), bench.view().WidgetOf(main.cmdDelete));
  if (c.waits) {
    std::optional<forms::KeyHold> hold(main.HoldKeys());
    Space(beneath, false);
    Space(beneath, true);
    QApplication::processEvents();
    hold.reset();
  } else {
    bench.OnNextDialog([beneath](QWidget&) {
      Space(beneath, true);
      QApplication::processEvents();
    });
    Space(beneath, false);
  }
  keys.Settle();
  EXPECT_EQ(bench.DialogsShown(), std::vector<std::string>{"MsgBox Are you sure?"});
  EXPECT_TRUE(ContactsInLogFile(bench).empty());
  ASSERT_NE(main.ActiveControl(), nullptr);
  EXPECT_EQ(main.ActiveControl()->Name(), "txtCall");
}

INSTANTIATE_TEST_SUITE_P(BothWindows, TypedRepeatKeys,
                         ::testing::Values(RepeatCase{"waited_out_of_state", false, true},
                                           RepeatCase{"came_later_out_of_state", false, false},
                                           RepeatCase{"waited_in_state", true, true},
                                           RepeatCase{"came_later_in_state", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ks::testing
