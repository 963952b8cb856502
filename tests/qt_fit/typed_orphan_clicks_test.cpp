// Clicks that the X server addressed to a window the program no longer has: an open menu holds
// the mouse, so a click struck while it is open is addressed to the menu's window, which Qt
// destroys when the menu closes. A program short of processor time reads the click only after
// that, and Qt would drop it; it goes to the program's window at its spot on the screen. The
// events go the road the X server's events take into the program, its native filters.
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "mainwin/main_window.h"
#include "platform/qt/gone_window_clicks.h"
#include "tests/qt_fit/fit_bench.h"
#include "tests/qt_fit/typed_keys.h"

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>

namespace ks::testing {
namespace {

using qt::kXiButtonPress;
using qt::kXiButtonRelease;
using qt::kXiMotion;
using qt::GoneWindowClicks;
using qt::XiDeviceEvent;

constexpr std::uint8_t kXInput = 131;  // XInput's opcode, as this test's X server gives it
constexpr std::uint16_t kXiEnter = 7;
const QPoint kInMain(100, 99);         // the spot, in the main window
const QPoint kOffScreen(5000, 5000);   // a spot where the program has no window

enum class AddressedTo { kGoneWindow, kLiveWindow };
enum class Spot { kMainWindow, kNoWindow };

struct OrphanClickCase {
  const char* name;
  std::uint8_t extension;  // XInput's opcode, or another extension's
  std::uint16_t event_type;
  AddressedTo to;
  Spot spot;
  bool readdressed;
  friend void PrintTo(const OrphanClickCase& c, std::ostream* os) { *os << c.name; }
};

// The out-of-state main window up, and a window of the program's own, as a menu's is while
// the menu is open; `gone`: destroyed, as the menu's is once the menu has closed.
struct ClickScene {
  explicit ClickScene(bool gone) {
    UseEntryStation(bench);
    main = bench.view().WindowOf(OpenMainWindow(bench, keys, false))->windowHandle();
    other->create();
    other_id = static_cast<std::uint32_t>(other->winId());
    if (gone) other->destroy();
  }
  QPoint InMain() const { return main->geometry().topLeft() + kInMain; }

  FitBench bench{1366, 768};
  TypedKeys keys{bench};
  QWindow* main = nullptr;
  std::unique_ptr<QWindow> other = std::make_unique<QWindow>();
  std::uint32_t other_id = 0;
};

class TypedOrphanClicks : public ::testing::TestWithParam<OrphanClickCase> {};

TEST_P(TypedOrphanClicks, AClickOfAWindowThatIsGoneGoesToTheWindowAtItsSpot) {
  const OrphanClickCase& c = GetParam();
  const ClickScene scene(c.to == AddressedTo::kGoneWindow);
  const QPoint at = c.spot == Spot::kMainWindow ? scene.InMain() : kOffScreen;

  XiDeviceEvent event{};
  event.response_type = XCB_GE_GENERIC;
  event.extension = c.extension;
  event.event_type = c.event_type;
  event.detail = 1;
  event.event = event.child = scene.other_id;
  event.root_x = at.x() * 65536 + 0x8000;  // half a pixel over
  event.root_y = at.y() * 65536 + 0x8000;
  event.event_x = event.event_y = 7 * 65536;
  GoneWindowClicks filter({}, kXInput);
  qintptr result = 0;
  EXPECT_FALSE(filter.nativeEventFilter("xcb_generic_event_t", &event, &result)) << "the event goes on into Qt";
  if (c.readdressed) {
    EXPECT_EQ(event.event, static_cast<std::uint32_t>(scene.main->winId()));
    EXPECT_EQ(event.child, 0u);
    EXPECT_EQ(event.event_x, kInMain.x() * 65536 + 0x8000);
    EXPECT_EQ(event.event_y, kInMain.y() * 65536 + 0x8000);
  } else {
    EXPECT_EQ(event.event, scene.other_id);
    EXPECT_EQ(event.event_x, 7 * 65536);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Events, TypedOrphanClicks,
    ::testing::Values(
        OrphanClickCase{"press_into_a_closed_menu", kXInput, kXiButtonPress, AddressedTo::kGoneWindow, Spot::kMainWindow,
                        true},
        OrphanClickCase{"release_into_a_closed_menu", kXInput, kXiButtonRelease, AddressedTo::kGoneWindow,
                        Spot::kMainWindow, true},
        OrphanClickCase{"move_into_a_closed_menu", kXInput, kXiMotion, AddressedTo::kGoneWindow, Spot::kMainWindow, true},
        OrphanClickCase{"press_into_an_open_menu", kXInput, kXiButtonPress, AddressedTo::kLiveWindow, Spot::kMainWindow,
                        false},
        OrphanClickCase{"press_where_the_program_has_no_window", kXInput, kXiButtonPress, AddressedTo::kGoneWindow,
                        Spot::kNoWindow, false},
        OrphanClickCase{"pointer_entering_a_closed_menu", kXInput, kXiEnter, AddressedTo::kGoneWindow, Spot::kMainWindow,
                        false},
        OrphanClickCase{"another_extensions_event", kXInput + 1, kXiButtonPress, AddressedTo::kGoneWindow,
                        Spot::kMainWindow, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the X server has no XInput 2, Qt reads the core events, which are readdressed alike.
TEST(TypedOrphanClicks, ACorePressOfAWindowThatIsGoneGoesToTheWindowAtItsSpot) {
  const ClickScene scene(true);
  const QPoint at = scene.InMain();

  xcb_button_press_event_t event{};
  event.response_type = XCB_BUTTON_PRESS;
  event.detail = 1;
  event.event = event.child = scene.other_id;
  event.root_x = static_cast<std::int16_t>(at.x());
  event.root_y = static_cast<std::int16_t>(at.y());
  GoneWindowClicks filter({}, kXInput);
  qintptr result = 0;
  EXPECT_FALSE(filter.nativeEventFilter("xcb_generic_event_t", &event, &result));
  EXPECT_EQ(event.event, static_cast<xcb_window_t>(scene.main->winId()));
  EXPECT_EQ(event.event_x, kInMain.x());
  EXPECT_EQ(event.event_y, kInMain.y());
}

}  // namespace
}  // namespace ks::testing
#endif
