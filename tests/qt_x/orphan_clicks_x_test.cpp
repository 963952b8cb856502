// The mouse events that GoneWindowClicks readdresses are read as xcb hands them to the program's
// filters: a real X server's pointer event read through its layout gives the spot the pointer
// went to, and a spot written through it is what Qt then reads.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <optional>

#include "platform/qt/gone_window_clicks.h"
#include "tests/qt_x/x_display.h"

namespace ks::testing {
namespace {

constexpr int kBound = 60000;  // only keeps a broken run from hanging

// Reads every XInput 2 move through the layout GoneWindowClicks uses.
class MoveReader final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || message == nullptr) return false;
    if ((static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) != XCB_GE_GENERIC) return false;
    const auto* move = static_cast<const qt::XiDeviceEvent*>(message);
    if (move->event_type == qt::kXiMotion) root = QPoint(move->root_x >> 16, move->root_y >> 16);
    return false;
  }
  std::optional<QPoint> root;
};

class Spot final : public QWidget {
 public:
  std::optional<QPoint> moved_to;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override { moved_to = event->globalPosition().toPoint(); }
};

TEST(GoneWindowClicksLayout, ReadsThePointersSpotFromARealServersMove) {
  XDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb did not start";
  XApplication qt;
  Spot window;
  window.setMouseTracking(true);
  window.setGeometry(100, 100, 400, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kBound));
  MoveReader reader;
  QCoreApplication::instance()->installNativeEventFilter(&reader);
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data;
  xcb_warp_pointer(x11->connection(), XCB_NONE, screen->root, 0, 0, 0, 0, 321, 234);
  xcb_flush(x11->connection());
  EXPECT_TRUE(QTest::qWaitFor([&] { return reader.root.has_value() && window.moved_to.has_value(); }, kBound));
  EXPECT_EQ(reader.root.value_or(QPoint()), QPoint(321, 234));
  EXPECT_EQ(window.moved_to.value_or(QPoint()), QPoint(321, 234));
  QCoreApplication::instance()->removeNativeEventFilter(&reader);
}

}  // namespace
}  // namespace ks::testing
