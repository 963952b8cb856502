// Qt keeps one window-system event handler, the first installed, and says nothing to a second:
// the program's key road fails at once when another handler holds that place, and gives the
// place up when it goes.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
  qt::KeyTurns turns({[&main] { return main.windowHandle(); }, nullptr, nullptr, nullptr, nullptr});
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

// Runs `action` as `watched` takes a mouse press, once.
class OnPress : public QObject {
 public:
  explicit OnPress(std::function<void()> action) : action_(std::move(action)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && action_) std::exchange(action_, nullptr)();
    return false;
  }

 private:
  std::function<void()> action_;
};

// A press on `window`'s middle, as the window system sends it.
void Press(QWindow* window) {
  const QPointF at(window->width() / 2.0, window->height() / 2.0);
  QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
}

// The key road of a program whose typed keys wait: every press goes behind them, and waits
// here until the test delivers it.
struct KeysWait {
  std::vector<std::function<void()>> queued;
  qt::KeyTurns::Program Program() {
    qt::KeyTurns::Program program{};
    program.take_mouse_behind_waiting = [this](QWindow*, bool, std::function<void()> deliver) {
      queued.push_back(std::move(deliver));
      return true;
    };
    return program;
  }
};

// A click that waited behind keys and, delivered at its turn, opens a modal window: the presses
// on that window while keys typed before them still wait take their turns behind those keys too,
// in the modal window's own event loop as anywhere.
TEST(KeyTurns, APressInAModalWindowThatADeliveredClickOpenedWaitsItsTurnToo) {
  QWidget opener;
  opener.show();
  QWidget dialog;
  dialog.show();
  KeysWait keys;
  qt::KeyTurns turns(keys.Program());
  OnPress open_dialog([&] {
    Press(dialog.windowHandle());
    QCoreApplication::processEvents();  // the dialog's modal loop
  });
  opener.installEventFilter(&open_dialog);
  Press(opener.windowHandle());
  QWindowSystemInterface::flushWindowSystemEvents();
  ASSERT_EQ(keys.queued.size(), 1u);
  keys.queued.front()();
  EXPECT_EQ(keys.queued.size(), 2u) << "the press in the modal window did not wait";
}

// A click still queued behind keys when the key road goes (the view that owns it ends first) is
// dropped at its turn: it is the road's to deliver, and the road is gone.
TEST(KeyTurns, AClickQueuedBehindKeysIsDroppedOnceTheKeyRoadHasGone) {
  QWidget window;
  window.show();
  int presses = 0;
  OnPress count([&] { ++presses; });
  window.installEventFilter(&count);
  KeysWait keys;
  {
    qt::KeyTurns turns(keys.Program());
    Press(window.windowHandle());
    QWindowSystemInterface::flushWindowSystemEvents();
  }
  ASSERT_EQ(keys.queued.size(), 1u);
  keys.queued.front()();
  EXPECT_EQ(presses, 0);
}

// Qt takes the program for inactive when no focus-in follows a focus-out soon, or when a window
// it held to have the keyboard is destroyed, and going inactive closes the open menu. While the
// window system still gives the keyboard to a window of ours, the program stays active and the
// menu that keys typed meanwhile opened stays open for the keys behind them.
struct Deactivation {
  const char* name;
  bool keyboard_ours;  // the window system gives the keyboard to the main window
  bool menu_stays;
};

class KeyTurnsDeactivation : public ::testing::TestWithParam<Deactivation> {};

TEST_P(KeyTurnsDeactivation, ClosesTheOpenMenuOnlyWhenTheKeyboardLeftTheProgram) {
  QWidget main;
  main.show();
  main.activateWindow();
  QWindowSystemInterface::flushWindowSystemEvents();
  ASSERT_EQ(QGuiApplication::focusWindow(), main.windowHandle());
  const bool ours = GetParam().keyboard_ours;
  qt::KeyTurns turns({[&main] { return main.windowHandle(); }, nullptr, nullptr,
                      [&main, ours]() -> QWindow* { return ours ? main.windowHandle() : nullptr; }, nullptr});
  QMenu menu;
  menu.addAction("first");
  menu.popup(QPoint(300, 300));
  QWindowSystemInterface::flushWindowSystemEvents();
  ASSERT_EQ(QApplication::activePopupWidget(), &menu);
  QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::AsynchronousDelivery>(nullptr);
  QWindowSystemInterface::flushWindowSystemEvents();
  EXPECT_EQ(QApplication::activePopupWidget() == &menu, GetParam().menu_stays);
  menu.close();
}

INSTANTIATE_TEST_SUITE_P(KeyboardOursOrNot, KeyTurnsDeactivation,
                         ::testing::Values(Deactivation{"keyboard_still_ours", true, true},
                                           Deactivation{"keyboard_gone_elsewhere", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ks
