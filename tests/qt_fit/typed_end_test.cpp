// The program ends by every road the operator's keys take to File > Exit: the access keys, the
// arrows and Enter, typed while the window is idle or behind a line refused as a duplicate (the
// keys then wait in the window's queue and reach the open menu in their turn), in both main
// windows; and an end that comes while a dialog that a menu's item asked is up (an end from
// outside over File > New's question) ends it too. Keys come by the window system's road, as
// the keyboard's driver hands them to Qt, all in one burst.
#include <QApplication>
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

struct EndCase {
  const char* name;
  bool in_state;
  std::string keys;
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class TypedEnd : public ::testing::TestWithParam<EndCase> {};

// W1AAA worked; the keys handed to Qt in one burst, addressed to the main window.
void Burst(TypedKeys& keys, MainWindow& main, FitBench& bench, const std::string& typed) {
  QWindow* handle = bench.view().WindowOf(main)->windowHandle();
  for (const Stroke& s : Strokes(typed)) QMetaObject::invokeMethod(qApp, [handle, s] { Deliver(handle, s); }, Qt::QueuedConnection);
  keys.Settle();
}

TEST_P(TypedEnd, FileExitByKeysEndsTheProgram) {
  const EndCase& c = GetParam();
  FitBench bench(1366, 768);
  TypedKeys keys(bench);
  UseEntryStation(bench);
  MainWindow& main = OpenMainWindow(bench, keys, c.in_state, {InStateContact("W1AAA", c.in_state ? "ME" : "", "York")});
  Burst(keys, main, bench, c.keys);
  EXPECT_TRUE(bench.app().Ended()) << Printable(c.keys);
  EXPECT_EQ(ContactsInLogFile(bench).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    BothWindows, TypedEnd,
    ::testing::Values(EndCase{"Outfrm_letter", false, "{Alt+F}e"}, EndCase{"Infrm_letter", true, "{Alt+F}e"},
                      EndCase{"Outfrm_up_enter", false, "{Alt+F}{Up}{Enter}"},
                      EndCase{"Infrm_up_enter", true, "{Alt+F}{Up}{Enter}"},
                      EndCase{"Outfrm_in_hold", false, "w1aaa {Alt+F}e"},
                      EndCase{"Infrm_in_hold", true, "w1aaa {Alt+F}e"},
                      EndCase{"Infrm_in_hold_up_enter", true, "w1aaa {Alt+F}{Up}{Enter}"}),
    [](const auto& info) { return std::string(info.param.name); });

// File > New asks its question in a dialog that runs its own loop below the menu's item, which
// Qt's menu chose inside its own key handling. An end from outside while it is up (the road a
// SIGTERM takes) leaves the dialog and every handler below it, and the program ends.
TEST(TypedEndOverDialog, AnEndWhileFileNewAsksEndsTheProgram) {
  FitBench bench(1366, 768);
  TypedKeys keys(bench);
  UseEntryStation(bench);
  MainWindow& main = OpenMainWindow(bench, keys, false, {InStateContact("W1AAA", "", "York")});
  bench.UseDesktopDialogs();
  bool asked = false;
  bench.OnNextDialog([&](QWidget&) {
    asked = true;
    bench.qt_loop().RunFromQt([&] { bench.qt_loop().Dispatch([&] { bench.app().End(); }); });
  });
  Burst(keys, main, bench, "{Alt+F}n");
  EXPECT_TRUE(asked);
  EXPECT_TRUE(bench.app().Ended());
  EXPECT_EQ(ContactsInLogFile(bench).size(), 1u);
}

}  // namespace
}  // namespace ks::testing
