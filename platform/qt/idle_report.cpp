/*
 * Writes a small text report of the program's input state each time the Qt event loop is about to
 * block. The native filter counts key presses as they arrive. Write, driven by the dispatcher's
 * aboutToBlock signal, builds the text from the key queue, the active form and control, the modal
 * and focus windows, and the main window's label and list. It replaces the file only when the text
 * differs from the last text written.
 */
#include "platform/qt/idle_report.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QByteArray>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/listview.h"
#include "platform/qt/view.h"

#ifdef KS_XCB
#include <xcb/xcb.h>
#endif

namespace ks::qt {

IdleReport::IdleReport(forms::Application& app, QtView& view, std::string file)
    : app_(app), view_(view), file_(std::move(file)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
  // The report is refreshed just before each wait for events, so it describes the state after
  // everything ready has been handled.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &IdleReport::Write);
}

IdleReport::~IdleReport() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool IdleReport::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
#ifdef KS_XCB
  // Only core key presses are counted, including ones sent by other clients (the mask drops that
  // bit); releases and XInput events are not.
  if (type == "xcb_generic_event_t" && message != nullptr &&
      (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
    ++keys_;
#else
  (void)type;
  (void)message;
#endif
  return false;
}

std::string IdleReport::Text() const {
  const std::size_t waiting = app_.Keys().WaitingInAll();
  forms::Form* active = app_.ActiveForm();
  const forms::Control* control = active != nullptr ? active->ActiveControl() : nullptr;
  // Where the keyboard belongs: an open menu holds it; else the modal window on top, else the
  // active form's window.
  const QWidget* dialog = QApplication::activeModalWidget();
  const std::string modal = dialog != nullptr ? dialog->windowTitle().toStdString() : std::string();
  // An open popup menu holds the keyboard, so the state counts as settled without looking further.
  bool settled = QApplication::activePopupWidget() != nullptr;
  if (!settled) {
    const QWidget* want = dialog;
    if (want == nullptr && active != nullptr) want = view_.WindowOf(*active);
    const QWindow* focus = QGuiApplication::focusWindow();
    // Settled needs a wanted window and Qt's focus window to be that window's handle; with neither
    // a modal window nor an active form, it is 0.
    settled = want != nullptr && focus != nullptr && want->windowHandle() == focus;
  }
  return "keys " + std::to_string(keys_) + "\nwaiting " + std::to_string(waiting) + "\nsettled " +
         (settled ? "1" : "0") + "\nwindow " + (active != nullptr ? active->Name() : std::string()) + "\ncontrol " +
         (control != nullptr ? control->Name() : std::string()) + "\nmodal " + modal + "\n" + MainWindowText();
}

namespace {

// One line of the report: line ends become blanks.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

std::string IdleReport::MainWindowText() const {
  // Outfrm is reported when it exists, else Infrm; with neither, the report has no main-window
  // lines.
  const forms::Form* main = app_.FindForm("Outfrm");
  if (main == nullptr) main = app_.FindForm("Infrm");
  if (main == nullptr) return {};
  std::string text;
  if (const auto* message = dynamic_cast<const forms::Label*>(main->FindControl("lblDialog")))
    text += "message " + OneLine(message->Caption()) + "\n";
  if (const auto* list = dynamic_cast<const forms::ListView*>(main->FindControl("ListView1"))) {
    text += "rows " + std::to_string(list->ItemCount()) + "\n";
    // List items are numbered from 1, and at most kRowsReported (8) rows are written, while "rows"
    // gives the full count.
    for (int i = 1; i <= std::min(list->ItemCount(), kRowsReported); ++i) {
      const forms::ListItem& item = list->Item(i);
      std::string row = item.text;
      for (const std::string& sub : item.sub_items) row += "|" + sub;
      text += "row" + std::to_string(i) + " " + OneLine(row) + "\n";
    }
  }
  return text;
}

void IdleReport::Write() {
  const std::string text = Text();
  if (text == written_) return;
  written_ = text;
  const std::filesystem::path part = file_.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed write returns before the rename, so the previous file stays in place.
    if (!out) return;
  }
  std::error_code ignored;
  // The rename puts the whole new text in place in one step, so a reader never sees a half-written
  // file; its error is ignored.
  std::filesystem::rename(part, file_, ignored);
}

}  // namespace ks::qt
