// A key the X server addressed to a window of the program that has gone by the time the program
// reads it (a box answered by a key read before it, destroyed as its answer returned) goes to
// the window that has the keyboard now; while none has (the next window is not up yet), to the
// holder of the X focus, whose keys wait for the window that takes the keyboard. Left addressed
// to the gone window, Qt drops it.
#include <gtest/gtest.h>

#include <cstdint>

#include <QByteArray>
#include <QWindow>

#include "platform/qt/gone_window_keys.h"
#include "platform/qt/x_focus.h"

#ifdef KS_XCB
#include <xcb/xcb.h>

namespace ks {
namespace {

constexpr xcb_window_t kGoneWindow = 0x7ffffff0;  // no window of the program

xcb_key_press_event_t KeyTo(xcb_window_t window, std::uint8_t kind) {
  xcb_key_press_event_t key{};
  key.response_type = kind;
  key.detail = 55;  // 'v'
  key.event = window;
  key.child = window;
  return key;
}

struct GoneWindowKeysCase {
  const char* name;
  bool keyboard_window_up;  // else no window of ours has the keyboard: the holder takes the key
};

class GoneWindowKeysTest : public testing::TestWithParam<GoneWindowKeysCase> {};

TEST_P(GoneWindowKeysTest, KeyForAGoneWindowGoesWhereTheProgramKeepsIt) {
  qt::XFocusHolder holder;
  holder.create();
  QWindow keyboard;
  keyboard.create();
  const bool up = GetParam().keyboard_window_up;
  qt::GoneWindowKeys filter([&]() -> QWindow* { return up ? &keyboard : nullptr; }, holder);
  const xcb_window_t expected = static_cast<xcb_window_t>(up ? keyboard.winId() : holder.winId());
  for (const std::uint8_t kind : {std::uint8_t{XCB_KEY_PRESS}, std::uint8_t{XCB_KEY_RELEASE}}) {
    xcb_key_press_event_t key = KeyTo(kGoneWindow, kind);
    EXPECT_FALSE(filter.nativeEventFilter(QByteArray("xcb_generic_event_t"), &key, nullptr));
    EXPECT_EQ(key.event, expected);
    EXPECT_EQ(key.child, static_cast<xcb_window_t>(XCB_NONE));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoneWindowKeysTest,
                         testing::Values(GoneWindowKeysCase{"ToTheKeyboardWindow", true},
                                         GoneWindowKeysCase{"ToTheHolderWhileNoWindowIsUp", false}),
                         [](const testing::TestParamInfo<GoneWindowKeysCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ks
#endif
