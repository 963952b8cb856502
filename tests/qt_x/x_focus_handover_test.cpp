// A window of ours that goes while it has the X keyboard focus hands the focus to the window
// that takes the program's keyboard after it, before the X server unmaps it: the keys struck
// meanwhile are addressed to that window, not to the root window, where no program gets them.
// On a display of its own with no window manager, which would move the focus only later.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <ostream>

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

// The X focus given to `window`, as a window manager gives it.
void GiveXFocusTo(const QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()),
                      XCB_CURRENT_TIME);
  XFocus();
}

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
  TempDir settings;
  qt::QtRuntime runtime(std::make_unique<io::VirtualClock>(), std::make_unique<io::MapEnvironment>(),
                        std::make_unique<io::IniSettingsStore>(settings.path()));
  forms::Application& app = runtime.app();
  constexpr int kBound = 60000;  // only keeps a broken run from hanging

  app.Get<Beneath>().Show();
  runtime.view().Flush();
  QWidget* beneath = runtime.view().WindowOf(app.Get<Beneath>());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(beneath, kBound));
  app.Get<Above>().Show();
  runtime.view().Flush();
  QWidget* above = runtime.view().WindowOf(app.Get<Above>());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(above, kBound));
  GiveXFocusTo(*above);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == above->windowHandle(); }, kBound));
  const auto beneath_id = static_cast<xcb_window_t>(beneath->winId());

  if (GetParam().unloaded) app.Get<Above>().Unload();
  else app.Get<Above>().Hide();
  EXPECT_EQ(XFocus(), beneath_id) << "the X focus right after the window went";
}

INSTANTIATE_TEST_SUITE_P(HiddenOrUnloaded, XFocusHandover,
                         ::testing::Values(Going{"hidden", false}, Going{"unloaded", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ks::testing
