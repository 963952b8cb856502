// Once a modal window that keys opened and closed has gone, the window beneath is the active
// one again, whether or not the window system tells of it (on a slow program it may never
// hear that its focus left that window): the contact typed next is typed whole, each Space
// moving on to the next box. Both main windows, the help window opened by Alt+H and closed by
// Enter, the keys typed one at a time by the window system's road.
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

struct AfterModalCase {
  const char* name;
  bool in_state;
  std::string contact;
  friend void PrintTo(const AfterModalCase& c, std::ostream* os) { *os << c.name; }
};

class TypedAfterModal : public ::testing::TestWithParam<AfterModalCase> {};

TEST_P(TypedAfterModal, TheWindowBeneathIsActiveAgainAndTakesTheNextContact) {
  const AfterModalCase& c = GetParam();
  FitBench bench(1366, 768);
  TypedKeys keys(bench);
  UseEntryStation(bench);
  MainWindow& main = OpenMainWindow(bench, keys, c.in_state, {InStateContact("W1AAA", c.in_state ? "ME" : "", "York")});
  bool helped = false;
  bench.headless().loop().ScriptModal("Form5", [&](forms::Form& help) {
    helped = true;
    keys.Settle();
    keys.Key(help, Qt::Key_Return, "\r");
  });
  QWindow* handle = bench.view().WindowOf(main)->windowHandle();
  for (const Stroke& s : Strokes("{Alt+H}" + c.contact)) {
    Deliver(handle, s);
    keys.Settle();
  }
  EXPECT_TRUE(helped);
  EXPECT_EQ(bench.app().ActiveForm(), &main);
  std::vector<std::string> calls;
  for (const LogRecord& r : ContactsInLogFile(bench)) calls.push_back(r.LogCall);
  EXPECT_EQ(calls, (std::vector<std::string>{"W1AAA", "W3CD"}));
  EXPECT_EQ(main.txtCall.Text(), "");
}

INSTANTIATE_TEST_SUITE_P(BothWindows, TypedAfterModal,
                         ::testing::Values(AfterModalCase{"in_state", true, "w3cd 10 me{Enter}"},
                                           AfterModalCase{"out_of_state", false, "w3cd 10 york{Enter}"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ks::testing
