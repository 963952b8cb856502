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

// A message key held down counts once: the window gets its first press and none of the repeats
// the X server sends while it is held, whether the server sends them as presses alone (asked to)
// or as a release and a press each (then by Qt's repeat mark). Other keys repeat as typed; keys
// struck again count again, however fast, and so does a key held as the program lost the
// keyboard (its release went elsewhere).
struct Held {
  const char* name;
  bool repeats_without_releases;
  // The events, each "p" (press), "r" (release), "P" and "R" (marked a repeat by Qt) or "-"
  // (the program loses the keyboard), of the key `key` (scan code 67; 0: made by the program).
  const char* events;
  int key;
  int presses;  // the presses the window gets
  unsigned scan = 67;
};

void PrintTo(const Held& c, std::ostream* os) { *os << c.name; }

class KeyTurnsHeldKey : public ::testing::TestWithParam<Held> {};

// Counts the presses that reach a window.
class CountPresses : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    presses += event->type() == QEvent::KeyPress ? 1 : 0;
    return false;
  }
  int presses = 0;
};

TEST_P(KeyTurnsHeldKey, AMessageKeyCountsOnceHoweverLongItIsHeld) {
  const Held& c = GetParam();
  QWidget main;
  main.show();
  QWindowSystemInterface::flushWindowSystemEvents();
  CountPresses count;
  main.windowHandle()->installEventFilter(&count);
  qt::KeyTurns::Program program{};
  program.keyboard_window = [&main] { return main.windowHandle(); };
  program.repeats_without_releases = c.repeats_without_releases;
  qt::KeyTurns turns(program);
  for (const char* e = c.events; *e != 0; ++e) {
    if (*e == '-') {
      QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::AsynchronousDelivery>(nullptr);
      continue;
    }
    const bool press = *e == 'p' || *e == 'P';
    QWindowSystemInterface::handleExtendedKeyEvent(
        main.windowHandle(), press ? QEvent::KeyPress : QEvent::KeyRelease, c.key, Qt::NoModifier, c.scan, 0, 0,
        QString(), *e == 'P' || *e == 'R');
  }
  QWindowSystemInterface::flushWindowSystemEvents();
  EXPECT_EQ(count.presses, c.presses);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTurnsHeldKey,
    ::testing::Values(Held{"F1HeldRepeatsWithoutReleases", true, "ppppr", Qt::Key_F1, 1},
                      Held{"F1HeldRepeatsAsReleaseAndPress", false, "pRPRPRPr", Qt::Key_F1, 1},
                      Held{"EscHeld", true, "pppr", Qt::Key_Escape, 1},
                      Held{"F12Held", true, "pppr", Qt::Key_F12, 1},
                      Held{"LetterHeldTypesAgain", true, "ppppr", Qt::Key_A, 4},
                      Held{"F1StruckTwiceWithinTenMs", true, "pRPr", Qt::Key_F1, 2},
                      Held{"F1StruckAgainAfterItsRelease", true, "prpr", Qt::Key_F1, 2},
                      Held{"F1HeldAsTheKeyboardWentElsewhere", true, "p-pr", Qt::Key_F1, 2},
                      Held{"F1MadeByTheProgram", true, "pp", Qt::Key_F1, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ks
