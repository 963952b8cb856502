// Qt keeps one window-system event handler, the first installed, and says nothing to a second:
// the program's key road fails at once when another handler holds that place, and gives the
// place up when it goes.
#include <stdexcept>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "platform/qt/key_turns.h"

namespace ks {
namespace {

TEST(KeyTurns, FailsAtOnceWhenQtKeepsAnotherHandler) {
  qt::KeyTurns first({});
  EXPECT_THROW(qt::KeyTurns second({}), std::logic_error);
}

TEST(KeyTurns, GivesThePlaceUpWhenItGoes) {
  { qt::KeyTurns first({}); }
  EXPECT_NO_THROW(qt::KeyTurns second({}));
}

// A key the window system addressed to a window that has gone since (a dialog closed by a key
// typed before it, a menu opened after that) is the open menu's: Qt would drop a key for no window.
TEST(KeyTurns, KeyForAWindowGoneSinceGoesToTheOpenMenu) {
  QWidget main;
  main.show();
  auto* gone = new QWidget;  // a dialog closed by a key before the menu's
  gone->show();
  gone->hide();
  qt::KeyTurns turns({[&main] { return main.windowHandle(); }, nullptr, nullptr});
  QMenu menu;
  QAction* first = menu.addAction("first");
  QAction* second = menu.addAction("second");
  menu.popup(QPoint(300, 300));
  QWindowSystemInterface::flushWindowSystemEvents();
  QCoreApplication::processEvents();
  menu.setActiveAction(first);
  ASSERT_EQ(QApplication::activePopupWidget(), &menu);
  ASSERT_EQ(menu.activeAction(), first);
  QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
      gone->windowHandle(), QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  delete gone;
  ASSERT_EQ(QApplication::activePopupWidget(), &menu);
  QWindowSystemInterface::flushWindowSystemEvents();
  EXPECT_EQ(menu.activeAction(), second);
  menu.close();
}

}  // namespace
}  // namespace ks
