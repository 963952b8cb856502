// Before the program waits while Qt has no active window, the focus keeper asks the X server
// where the keyboard focus is. While the operator works in another application that is so at
// every wait; the keeper asks once, and again only after the X focus or Qt's active window has
// changed.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include "platform/qt/x_focus_keeper.h"

namespace ks {
namespace {

void Waits(int times) {
  for (int i = 0; i < times; ++i) emit QAbstractEventDispatcher::instance()->aboutToBlock();
}

TEST(XFocusKeeper, AsksTheXServerOnceWhileTheFocusIsInAnotherApplication) {
  int asked = 0;
  qt::XFocusKeeper keeper([]() -> QWidget* { return nullptr; }, [&asked]() -> QWindow* {
    ++asked;
    return nullptr;  // another application's window has the focus
  });
  ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
  Waits(5);
  EXPECT_EQ(asked, 1);
  // Qt's active window changes (a window of ours activated, then hidden): asked anew.
  QWidget window;
  window.show();
  QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::AsynchronousDelivery>(window.windowHandle());
  QWindowSystemInterface::flushWindowSystemEvents();
  ASSERT_EQ(QGuiApplication::focusWindow(), window.windowHandle());
  window.hide();
  QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::AsynchronousDelivery>(nullptr);
  QWindowSystemInterface::flushWindowSystemEvents();
  ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
  Waits(5);
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace ks
