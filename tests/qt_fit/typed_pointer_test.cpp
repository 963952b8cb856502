// The pointer and the keys are one stream: a move of the pointer struck after keys that open
// and work a menu waits until they are done (an open menu follows the pointer to another title
// of its bar), and a click struck while a menu had the pointer goes, once that menu has closed,
// to the window under the pointer. The events come by the window system's road.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <string>

#include "mainwin/main_window.h"
#include "platform/forms/key_queue.h"
#include "platform/qt/form_window.h"
#include "station/station_settings.h"
#include "tests/qt_fit/fit_bench.h"
#include "tests/qt_fit/typed_keys.h"
#include "tests/qt_fit/typed_strokes.h"

namespace ks::testing {
namespace {

using Delivery = QWindowSystemInterface::AsynchronousDelivery;

// A mouse event of the window system for `window` at the global place `at`.
void Mouse(QWindow* window, QPoint at, QEvent::Type type, Qt::MouseButtons held) {
  QWindowSystemInterface::handleMouseEvent<Delivery>(window, window->mapFromGlobal(QPointF(at)), QPointF(at), held,
                                                   Qt::LeftButton, type);
}

// The pointer moved onto `at` with no button held, in a few steps as a hand moves it (an open
// menu follows the pointer only once it has moved a little).
void HoverOnto(QWindow* window, QPoint at) {
  for (int step = 8; step >= 0; --step) Mouse(window, at + QPoint(step, 0), QEvent::MouseMove, Qt::NoButton);
}

class PointerRun {
 public:
  PointerRun() : bench_(1366, 768) {
    UseEntryStation(bench_);
    main_ = &OpenMainWindow(bench_, keys_, true, {});
  }
  ~PointerRun() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    keys_.Settle();
  }

  QWindow* Handle() { return bench_.view().WindowOf(*main_)->windowHandle(); }
  // The global place of the title of the menu bar's menu `title` ("&Mode").
  QPoint TitleAt(const QString& title) {
    auto* bar = qobject_cast<QMenuBar*>(bench_.view().WindowOf(*main_)->menuWidget());
    EXPECT_NE(bar, nullptr);
    if (bar == nullptr) return {};
    for (QAction* action : bar->actions())
      if (action->text() == title) return bar->mapToGlobal(bar->actionGeometry(action).center());
    ADD_FAILURE() << "no menu " << title.toStdString();
    return {};
  }
  void Type(const std::string& typed) {
    for (const Stroke& s : Strokes(typed)) {
      Deliver(Handle(), s);
      keys_.Settle();
    }
  }
  std::string OpenMenu() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu != nullptr ? menu->title().toStdString() : "none";
  }
  std::string Band() { return bench_.app().State<StationSettings>().CurrentBand; }
  std::string Mode() { return bench_.app().State<StationSettings>().CurrentMode; }

  FitBench bench_;
  TypedKeys keys_{bench_};
  MainWindow* main_ = nullptr;
};

TEST(TypedPointer, AMoveWaitsForTheKeysThatWorkTheMenuTheyOpened) {
  const std::string typed = "{Alt+B}{Down}{Down}\r";
  std::string band, mode;
  {
    PointerRun slow;
    slow.Type(typed);
    HoverOnto(slow.Handle(), slow.TitleAt("&Mode"));
    slow.keys_.Settle();
    band = slow.Band();
    mode = slow.Mode();
    EXPECT_EQ(band, "40") << "the Band menu opens on 160";
    EXPECT_EQ(slow.OpenMenu(), "none");
  }
  PointerRun fast;
  QWindow* handle = fast.Handle();
  {
    // The keys wait behind a hold; once it ends they are struck one per event, and the
    // pointer moves over the Mode title after the first has opened the Band menu.
    forms::KeyHold hold(fast.bench_.app().Keys(), *fast.main_);
    for (const Stroke& s : Strokes(typed)) Deliver(handle, s);
    QApplication::processEvents();
  }
  while (QApplication::activePopupWidget() == nullptr && fast.bench_.headless().loop().RunOnePosted()) {
  }
  ASSERT_EQ(fast.OpenMenu(), "&Band");
  ASSERT_GT(fast.bench_.app().Keys().Waiting(*fast.main_), 0u);
  HoverOnto(handle, fast.TitleAt("&Mode"));
  fast.keys_.Settle();
  EXPECT_EQ(fast.Band(), band);
  EXPECT_EQ(fast.Mode(), mode);
  EXPECT_EQ(fast.OpenMenu(), "none");
}

TEST(TypedPointer, AClickForAMenuThatHasClosedGoesToTheWindowUnderThePointer) {
  PointerRun run;
  run.Type("{Alt+B}");
  ASSERT_EQ(run.OpenMenu(), "&Band");
  QWindow* band_menu = QApplication::activePopupWidget()->windowHandle();
  // Struck while the Band menu had the pointer, taken once Esc has closed it.
  const QPoint file = run.TitleAt("&File");
  Deliver(run.Handle(), Strokes("{Esc}").front());
  Mouse(band_menu, file, QEvent::MouseButtonPress, Qt::LeftButton);
  Mouse(band_menu, file, QEvent::MouseButtonRelease, Qt::NoButton);
  run.keys_.Settle();
  EXPECT_EQ(run.OpenMenu(), "&File");
}

}  // namespace
}  // namespace ks::testing
