// The X keyboard focus stays where the program's keys reach the window that has its keyboard:
// a window of ours that goes while it has the X focus hands it to the window that takes the
// keyboard after it, before the X server unmaps it; and a focus that falls to nobody (as the
// window manager lets it fall when a window goes) comes back to that window. On a display of
// its own with no window manager, which would move the focus only later, if at all; another
// client stands in for one that focuses a modal window late, while the program hides it. And
// Qt's own idea of the active window follows the X focus.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <utility>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/io/clock.h"
#include "platform/io/environment.h"
#include "platform/io/settings_store.h"
#include "platform/qt/runtime.h"
#include "platform/qt/view.h"
#include "tests/qt_x/x_display.h"
#include "tests/support/temp_dir.h"

namespace ks::testing {
namespace {

constexpr int kBound = 60000;  // only keeps a broken run from hanging

class BoxForm : public forms::Form {
 public:
  BoxForm(forms::Application& app, const char* name, float left) : forms::Form(app, name) {
    Move(left, 0, 4500, 3000);
    txtBox.Move(240, 240, 2400, 315);
  }
  forms::TextBox txtBox{*this, "txtBox"};
};

struct Beneath : BoxForm {
  explicit Beneath(forms::Application& app) : BoxForm(app, "Beneath", 0) {}
};
struct Above : BoxForm {
  explicit Above(forms::Application& app) : BoxForm(app, "Above", 5000) {}
};

// Where the X server has the keyboard focus now, asked on Qt's own connection: after every
// request Qt has made on it.
xcb_window_t XFocus() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
  const xcb_window_t focus = reply != nullptr ? reply->focus : XCB_NONE;
  std::free(reply);
  return focus;
}

// The X focus set to `to`, as a window manager sets it.
void SetXFocus(xcb_window_t to) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, to, XCB_CURRENT_TIME);
  XFocus();
}

// Runs the event loop as the program's own does, waiting for events between them (QTest's waits
// never do), until `reached` holds; whether it did within `bound_ms`.
bool RunUntil(const std::function<bool()>& reached, int bound_ms) {
  QElapsedTimer elapsed;
  elapsed.start();
  QTimer wake;
  wake.start(10);
  while (!reached()) {
    if (elapsed.elapsed() > bound_ms) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// The program on the display with `Beneath` up, and `Above` shown from it with the X focus.
class TwoWindows {
 public:
  TwoWindows()
      : runtime_(std::make_unique<io::VirtualClock>(), std::make_unique<io::MapEnvironment>(),
                 std::make_unique<io::IniSettingsStore>(settings_.path())) {}

  // False when a window did not come up.
  bool Show() {
    return ShowAndFocus(app().Get<Beneath>()) && ShowAndFocus(app().Get<Above>());
  }
  forms::Application& app() { return runtime_.app(); }
  qt::QtView& view() { return runtime_.view(); }
  xcb_window_t IdOf(const forms::Form& form) { return static_cast<xcb_window_t>(runtime_.view().WindowOf(form)->winId()); }

  bool ShowAndFocus(forms::Form& form) {
    form.Show();
    runtime_.view().DrawPending();
    QWidget* window = runtime_.view().WindowOf(form);
    if (!QTest::qWaitForWindowExposed(window, kBound)) return false;
    SetXFocus(static_cast<xcb_window_t>(window->winId()));
    return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, kBound);
  }

 private:
  TempDir settings_;
  qt::QtRuntime runtime_;
};

struct Going {
  const char* name;
  bool unloaded;  // else hidden
  friend void PrintTo(const Going& g, std::ostream* os) { *os << g.name; }
};

class XFocusHandover : public ::testing::TestWithParam<Going> {};

TEST_P(XFocusHandover, AWindowThatGoesHandsTheXFocusToTheWindowBeneathFirst) {
  XDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb did not start";
  XApplication qt;
  TwoWindows program;
  ASSERT_TRUE(program.Show());
  forms::Form& above = program.app().Get<Above>();
  if (GetParam().unloaded) above.Unload();
  else above.Hide();
  EXPECT_EQ(XFocus(), program.IdOf(program.app().Get<Beneath>())) << "the X focus right after the window went";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the unloaded window's own
}

INSTANTIATE_TEST_SUITE_P(HiddenOrUnloaded, XFocusHandover,
                         ::testing::Values(Going{"hidden", false}, Going{"unloaded", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A modal window of ours goes while the window manager, focusing late the window it mapped, sets
// the X focus on it: the keys struck next must go to the window beneath, never to nobody.
struct ModalGoing {
  const char* name;
  bool message_box;  // else a modal form of ours
  xcb_window_t revert_to;
  friend void PrintTo(const ModalGoing& m, std::ostream* os) { *os << m.name; }
};

// Another client of the X server standing in for the window manager.
class WindowManager {
 public:
  WindowManager() : connection_(xcb_connect(nullptr, nullptr)) {}
  ~WindowManager() { xcb_disconnect(connection_); }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Sets the focus to `to`, with a time the server takes as it does it, and waits until done.
  void Focus(xcb_window_t to, uint8_t revert_to) {
    xcb_set_input_focus(connection_, revert_to, to, XCB_CURRENT_TIME);
    FocusNow();
  }
  // Where the server has the focus after every request of this client's, and of Qt's that
  // reached it.
  xcb_window_t FocusNow() {
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
    const xcb_window_t focus = reply != nullptr ? reply->focus : XCB_NONE;
    std::free(reply);
    return focus;
  }

 private:
  xcb_connection_t* connection_;
};

// Calls `unblocked` as the window watched is unblocked by the modal window going.
class OnUnblocked : public QObject {
 public:
  explicit OnUnblocked(std::function<void()> unblocked) : unblocked_(std::move(unblocked)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowUnblocked && unblocked_) std::exchange(unblocked_, nullptr)();
    return false;
  }

 private:
  std::function<void()> unblocked_;
};

class XFocusOverModal : public ::testing::TestWithParam<ModalGoing> {};

TEST_P(XFocusOverModal, StaysWithTheWindowBeneathWhenTheWindowManagerFocusedTheGoingOneLate) {
  XDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb did not start";
  XApplication qt;
  TwoWindows program;
  QWidget earlier;
  earlier.winId();
  forms::Form& beneath = program.app().Get<Beneath>();
  ASSERT_TRUE(program.ShowAndFocus(beneath));
  WindowManager manager;
  xcb_window_t modal = XCB_NONE;
  bool late_focus_done = false;
  // The window manager's focus comes while the program hides the modal window: as Qt unblocks a
  // window made before the window beneath (Qt unblocks the later ones first), after the program
  // took the keyboard back for that one and before Qt unmaps the modal window. It comes after a
  // hand-over the X server has done by then; the bounded wait for one only keeps the program's
  // hand-over ahead of it where the server gets one before the unmap.
  OnUnblocked late_focus([&] {
    QElapsedTimer elapsed;
    elapsed.start();
    while (manager.FocusNow() != program.IdOf(beneath) && elapsed.elapsed() < 1000)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    manager.Focus(modal, static_cast<uint8_t>(GetParam().revert_to));
    late_focus_done = manager.FocusNow() == modal;
  });
  earlier.windowHandle()->installEventFilter(&late_focus);
  xcb_window_t focus_after = XCB_NONE;
  QTimer::singleShot(0, [&] {
    QWidget* window = GetParam().message_box ? QApplication::activeModalWidget()
                                             : program.view().WindowOf(program.app().Get<Above>());
    if (window == nullptr || !QTest::qWaitForWindowExposed(window, kBound)) return;
    modal = static_cast<xcb_window_t>(window->winId());
    SetXFocus(modal);
    if (auto* box = qobject_cast<QDialog*>(window)) box->reject();
    else program.app().Get<Above>().Hide();
    focus_after = manager.FocusNow();
  });
  if (GetParam().message_box) program.app().MsgBox("Going", 0, "Modal");
  else program.app().Get<Above>().ShowModal();
  ASSERT_TRUE(late_focus_done) << "the window manager did not focus the modal window while it went";
  EXPECT_EQ(focus_after, program.IdOf(beneath)) << "the X focus right after the modal window went";
}

INSTANTIATE_TEST_SUITE_P(
    FormOrMessageBox, XFocusOverModal,
    ::testing::Values(ModalGoing{"form_revert_none", false, XCB_INPUT_FOCUS_NONE},
                      ModalGoing{"form_revert_pointer_root", false, XCB_INPUT_FOCUS_POINTER_ROOT},
                      ModalGoing{"message_box_revert_none", true, XCB_INPUT_FOCUS_NONE},
                      ModalGoing{"message_box_revert_pointer_root", true, XCB_INPUT_FOCUS_POINTER_ROOT}),
    [](const auto& info) { return std::string(info.param.name); });

// A window of ours that goes while a message box is up (a timer's handler hides a tool window)
// leaves the X focus at the message box, which has the program's keyboard: handed to the window
// beneath, which the box blocks, it would take the keys from the box in the X server's eyes
// and in Qt's.
TEST(XFocusUnderMessageBox, StaysWithTheMessageBoxWhenAWindowBeneathItGoes) {
  XDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb did not start";
  XApplication qt;
  TwoWindows program;
  ASSERT_TRUE(program.Show());
  xcb_window_t box_id = XCB_NONE;
  xcb_window_t focus_after = XCB_NONE;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr || !QTest::qWaitForWindowExposed(box, kBound)) return;
    box_id = static_cast<xcb_window_t>(box->winId());
    SetXFocus(box_id);
    program.app().Get<Above>().Hide();
    focus_after = XFocus();
    if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
  });
  program.app().MsgBox("Going", 0, "Modal");
  ASSERT_NE(box_id, static_cast<xcb_window_t>(XCB_NONE)) << "the message box did not come up";
  EXPECT_EQ(focus_after, box_id) << "the X focus right after the window beneath the box went";
}

struct Nobody {
  const char* name;
  xcb_window_t focus;
  friend void PrintTo(const Nobody& n, std::ostream* os) { *os << n.name; }
};

class XFocusAtNobody : public ::testing::TestWithParam<Nobody> {};

TEST_P(XFocusAtNobody, ComesBackToTheWindowWithTheProgramsKeyboard) {
  XDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb did not start";
  XApplication qt;
  TwoWindows program;
  ASSERT_TRUE(program.Show());
  const xcb_window_t above = program.IdOf(program.app().Get<Above>());
  SetXFocus(GetParam().focus);
  EXPECT_TRUE(QTest::qWaitFor([&] { return XFocus() == above; }, kBound)) << "the X focus is at " << XFocus();
}

INSTANTIATE_TEST_SUITE_P(
    NoneOrPointerRoot, XFocusAtNobody,
    ::testing::Values(Nobody{"none", XCB_NONE}, Nobody{"pointer_root", XCB_INPUT_FOCUS_POINTER_ROOT}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt takes no window as active after a focus-out that no focus-in follows soon, or a focus-in
// that came to a window a modal window blocked; the X focus stays at the window of ours and no
// further event comes. The program must take that window as active again, or its keyboard
// belongs to no window.
TEST(QtActiveWindow, FollowsTheXFocusWhenQtLostTrackOfIt) {
  XDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb did not start";
  XApplication qt;
  TwoWindows program;
  ASSERT_TRUE(program.Show());
  QWidget* above = program.view().WindowOf(program.app().Get<Above>());
  ASSERT_EQ(XFocus(), program.IdOf(program.app().Get<Above>()));
  QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
  ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
  EXPECT_TRUE(RunUntil([&] { return QGuiApplication::focusWindow() == above->windowHandle(); }, kBound))
      << "Qt's active window stays " << QGuiApplication::focusWindow();
  EXPECT_EQ(XFocus(), program.IdOf(program.app().Get<Above>()));
}

// Qt takes the program for inactive a moment after a window it held to have the keyboard went,
// though the X focus never left a window of ours, and going inactive closes the open menu. The
// view gives its key road the X server's focus to tell the two apart: the menu stays open.
TEST(QtDeactivation, LeavesTheOpenMenuOpenWhileTheXFocusIsAtAWindowOfOurs) {
  XDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb did not start";
  XApplication qt;
  TwoWindows program;
  ASSERT_TRUE(program.Show());
  QMenu menu;
  menu.addAction("first");
  menu.popup(QPoint(300, 300));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &menu; }, kBound));
  ASSERT_EQ(XFocus(), program.IdOf(program.app().Get<Above>()));
  QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::AsynchronousDelivery>(nullptr);
  QWindowSystemInterface::flushWindowSystemEvents();
  EXPECT_EQ(QApplication::activePopupWidget(), &menu);
  menu.close();
}

}  // namespace
}  // namespace ks::testing
