// Keys that the X server addressed to a window the program no longer has: an open menu holds
// the keyboard, so the keys typed behind the one that chose its item are addressed to the
// menu's window, which Qt destroys when the menu closes. A program short of processor time
// reads them only after that, and Qt would drop them; they are the keys of the window that has
// the keyboard now. The events go the road the X server's events take into the program, its
// event dispatcher's native filters.
#include <QAbstractEventDispatcher>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "mainwin/main_window.h"
#include "tests/qt_fit/fit_bench.h"
#include "tests/qt_fit/typed_keys.h"

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>

namespace ks::testing {
namespace {

enum class AddressedTo { kGoneWindow, kLiveWindow };
enum class Expect { kMainWindow, kUnchanged };

struct OrphanCase {
  const char* name;
  int event_type;
  AddressedTo to;
  Expect expect;
  friend void PrintTo(const OrphanCase& c, std::ostream* os) { *os << c.name; }
};

class TypedOrphanKeys : public ::testing::TestWithParam<OrphanCase> {};

TEST_P(TypedOrphanKeys, AKeyOfAWindowThatIsGoneGoesToTheWindowWithTheKeyboard) {
  const OrphanCase& c = GetParam();
  FitBench bench(1366, 768);
  TypedKeys keys(bench);
  UseEntryStation(bench);
  MainWindow& main = OpenMainWindow(bench, keys, false);
  const auto main_id = static_cast<xcb_window_t>(bench.view().WindowOf(main)->windowHandle()->winId());
  // A window of the program's own, as a menu's is while the menu is open.
  auto other = std::make_unique<QWindow>();
  other->create();
  const auto other_id = static_cast<xcb_window_t>(other->winId());
  if (c.to == AddressedTo::kGoneWindow) other->destroy();  // the menu has closed

  xcb_key_press_event_t event{};
  event.response_type = static_cast<std::uint8_t>(c.event_type);
  event.detail = 58;
  event.event = other_id;
  event.child = other_id;
  qintptr result = 0;
  const bool taken = QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);

  EXPECT_FALSE(taken) << "the event goes on into Qt";
  if (c.expect == Expect::kMainWindow) {
    EXPECT_EQ(event.event, main_id);
    EXPECT_EQ(event.child, static_cast<xcb_window_t>(XCB_NONE));
  } else {
    EXPECT_EQ(event.event, other_id);
  }
  EXPECT_EQ(event.detail, 58) << "the key itself is left as typed";
}

INSTANTIATE_TEST_SUITE_P(
    Events, TypedOrphanKeys,
    ::testing::Values(
        OrphanCase{"press_into_a_closed_menu", XCB_KEY_PRESS, AddressedTo::kGoneWindow, Expect::kMainWindow},
        OrphanCase{"release_into_a_closed_menu", XCB_KEY_RELEASE, AddressedTo::kGoneWindow, Expect::kMainWindow},
        OrphanCase{"press_into_an_open_menu", XCB_KEY_PRESS, AddressedTo::kLiveWindow, Expect::kUnchanged},
        OrphanCase{"focus_of_a_closed_menu", XCB_FOCUS_IN, AddressedTo::kGoneWindow, Expect::kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ks::testing
#endif
