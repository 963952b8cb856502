// A mouse event addressed to a window that has gone by the time it is delivered reaches the
// program's own shown window at its spot, even when the X server has a window that is not
// ours there (as a window manager keeps the empty frame of a window just hidden).
#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/qt/key_turns.h"
#include "tests/qt_x/x_display.h"

namespace ks::testing {
namespace {

constexpr int kBound = 60000;  // only keeps a broken run from hanging

class Counter final : public QWidget {
 public:
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// A mapped window of another client, on top of every other, over `area`.
xcb_window_t ForeignWindowOver(xcb_connection_t* x, const QRect& area) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const xcb_window_t window = xcb_generate_id(x);
  const uint32_t values[] = {1};
  xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, area.x(), area.y(), area.width(),
                    area.height(), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_OVERRIDE_REDIRECT, values);
  xcb_map_window(x, window);
  xcb_flush(x);
  return window;
}

TEST(KeyTurnsX, AClickForAGoneWindowReachesOursAtItsSpotUnderAForeignWindow) {
  XDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb did not start";
  XApplication qt;
  qt::KeyTurns turns({});
  Counter beneath;
  beneath.setGeometry(100, 100, 400, 300);
  beneath.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&beneath, kBound));
  QWidget over;
  over.setGeometry(200, 150, 200, 150);
  over.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&over, kBound));
  xcb_connection_t* x = xcb_connect(display.name().c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(x), 0);
  const xcb_window_t frame = ForeignWindowOver(x, QRect(190, 140, 220, 170));
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));  // the server has mapped it
  QWindow* gone = over.windowHandle();
  over.hide();
  const QPointF global(300, 220);
  const QPointF local = global - QPointF(200, 150);
  for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QWindowSystemInterface::handleMouseEvent(gone, 0, QPointingDevice::primaryPointingDevice(), local,
                                             global, held, Qt::LeftButton, type);
  }
  QWindowSystemInterface::flushWindowSystemEvents();
  EXPECT_EQ(beneath.presses, 1);
  xcb_destroy_window(x, frame);
  xcb_disconnect(x);
}

}  // namespace
}  // namespace ks::testing
