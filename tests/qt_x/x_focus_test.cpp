// Whether the program may pass the keyboard on between its windows is read from where the X
// server has the focus now, not from what Qt last heard: a program short of processor time
// learns of the focus late, and meanwhile thinks it has the keyboard when another program took
// it, or that it has none when one of its windows was just given it.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "platform/qt/x_focus.h"
#include "tests/qt_x/x_display.h"

namespace ks::testing {
namespace {

// A window of another program, mapped on the display.
class OtherProgramsWindow {
 public:
  OtherProgramsWindow() : connection_(xcb_connect(nullptr, nullptr)) {
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen_->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
    xcb_map_window(connection_, window_);
    Sync();
  }
  ~OtherProgramsWindow() { xcb_disconnect(connection_); }

  xcb_window_t id() const { return window_; }
  xcb_window_t root() const { return screen_->root; }
  // The X focus set to `to`, as the window manager or another program sets it, and known to
  // the server before this returns.
  void FocusTo(xcb_window_t to) {
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, to, XCB_CURRENT_TIME);
    Sync();
  }

 private:
  void Sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

  xcb_connection_t* connection_;
  xcb_screen_t* screen_ = nullptr;
  xcb_window_t window_ = 0;
};

TEST(XFocus, TheKeyboardIsOursWhereTheXServerHasItNotWhereQtLastHeard) {
  XDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb did not start";
  XApplication qt;
  QWidget mine;
  mine.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mine));
  const auto my_window = static_cast<xcb_window_t>(mine.winId());
  OtherProgramsWindow other;
  constexpr int kBound = 60000;  // only keeps a broken run from hanging

  other.FocusTo(other.id());
  ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, kBound));
  EXPECT_FALSE(qt::KeyboardIsOurs()) << "the focus at another program's window";

  // Given back to a window of ours, before Qt has read a word of it.
  other.FocusTo(my_window);
  ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
  EXPECT_TRUE(qt::KeyboardIsOurs()) << "the focus at a window of ours, Qt not yet told";

  // Taken by another program, while Qt still thinks a window of ours has it.
  ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, kBound));
  other.FocusTo(other.id());
  ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
  EXPECT_FALSE(qt::KeyboardIsOurs()) << "the focus at another program's window, Qt not yet told";

  // Fallen to nobody's: a window of ours went and the window manager has not yet moved it.
  for (const xcb_window_t nobodys : {other.root(), static_cast<xcb_window_t>(XCB_NONE),
                                     static_cast<xcb_window_t>(XCB_INPUT_FOCUS_POINTER_ROOT)}) {
    other.FocusTo(nobodys);
    EXPECT_TRUE(qt::KeyboardIsOurs()) << "the focus at " << nobodys;
  }
}

}  // namespace
}  // namespace ks::testing
