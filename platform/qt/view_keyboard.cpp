// Where the program's keyboard is (the modal window on the screen, the active window, or the
// window it went to), and the keys and clicks that wait there for their turn.

#include "platform/qt/view.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "platform/forms/application.h"
#include "platform/qt/x_focus.h"

namespace ks::qt {

// Qt keeps the keys from every window below a modal one (other than the modal window's own
// transient windows).
QWindow* QtView::ModalWindowOver(const forms::Form& form) {
  QWindow* modal = QGuiApplication::modalWindow();
  const FormWindow* window = WindowOf(form);
  const QWindow* handle = window != nullptr ? window->windowHandle() : nullptr;
  if (modal == nullptr || handle == nullptr || modal == handle || modal->isAncestorOf(handle, QWindow::IncludeTransients))
    return nullptr;
  return modal;
}

QWidget* QtView::WindowShownFrom(const forms::Form& form) {
  auto it = shown_from_.find(&form);
  return it == shown_from_.end() ? nullptr : it->second.data();
}

QWidget* QtView::ActiveWindow() {
  const forms::Form* active = app_.ActiveForm();
  FormWindow* window = active != nullptr && active->Visible() ? WindowOf(*active) : nullptr;
  return window != nullptr && window->isVisible() ? window : nullptr;
}

// When the active window goes, the keyboard is at the window it was shown from until the
// window system activates another.
void QtView::NoteWhereKeyboardGoes(const forms::Form& going) {
  if (app_.ActiveForm() != nullptr && app_.ActiveForm() != &going) return;
  auto it = shown_from_.find(&going);
  if (it != shown_from_.end() && !it->second.isNull()) keyboard_goes_to_ = it->second;
}

// With the active window gone, the window that took the keyboard is the active one once the
// event under way is over, whether or not the window system tells of it: a program whose
// focus never left that window in the window system's eyes hears nothing more, and would be
// left with no active window.
void QtView::ActivateWhereKeyboardWent() {
  if (app_.ActiveForm() != nullptr) return;
  app_.AfterEvent([self = QPointer<QtView>(this), to = keyboard_goes_to_] {
    if (self.isNull() || to.isNull() || self->app_.ActiveForm() != nullptr) return;
    forms::Form& form = to->form();
    if (self->WindowOf(form) == to.data() && form.Visible() && to->isVisible()) form.ActivateBy();
  });
}

// A modal window or dialog on the screen keeps the keys from every window beneath it; a modal
// window of a form that the program has hidden or unloaded, though Qt has not hidden it yet, has
// the keyboard no more.
QWidget* QtView::KeyboardWindow() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal->isVisible() && !IsGoing(modal)) return modal;
  return KeyboardFormWindow();
}

bool QtView::IsGoing(const QWidget* window) const {
  const auto* form_window = dynamic_cast<const FormWindow*>(window);
  if (form_window == nullptr) return false;
  for (const auto& [form, shown] : windows_)
    if (shown.data() == form_window) return !form->Visible();
  return true;  // unloaded
}

QWidget* QtView::KeyboardFormWindow() {
  if (QWidget* active = ActiveWindow()) return active;
  if (!keyboard_goes_to_.isNull() && keyboard_goes_to_->isVisible() &&
      WindowOf(keyboard_goes_to_->form()) == keyboard_goes_to_.data())
    return keyboard_goes_to_.data();
  return nullptr;
}

std::function<QWindow*()> QtView::KeyboardWindowHandle() {
  return [this]() -> QWindow* {
    QWidget* window = KeyboardWindow();
    return window != nullptr ? window->windowHandle() : nullptr;
  };
}

// A window that has the keyboard and goes hands it to the window that takes it, in the window
// system too, in one write with its unmap (see x_focus.h).
void QtView::HideHandingKeyboardOn(FormWindow& going) {
  // The program has the keyboard when any window of its own has it, or a modal window of its
  // own is on the screen.
  if (going.windowHandle() != nullptr && (going.isModal() || KeyboardIsOurs())) {
    QWidget* to = KeyboardWindow();
    if (to == nullptr) RequestXFocus(x_focus_holder_);
    else if (to != &going) RequestXFocus(*to);
  }
  going.hide();
  SendXRequests();  // should the window not have been on the screen
}

forms::Form* QtView::KeyboardFormWhenNoneIsActive() {
  auto* window = dynamic_cast<FormWindow*>(KeyboardFormWindow());
  return window != nullptr ? &window->form() : nullptr;
}

bool QtView::KeyboardIsAtADialog() {
  QWidget* window = KeyboardWindow();
  return window != nullptr && dynamic_cast<FormWindow*>(window) == nullptr;
}

// The window whose queue a key or a click joins while keys wait: the window of the last of them
// (or the window that has the keyboard, when that one went).
forms::Form* QtView::LastWaitingForm() {
  const forms::KeyQueue& keys = app_.Keys();
  if (!keys.AnyWaiting()) return nullptr;
  forms::Form* form = keys.LastWaitingForm();
  if (form == nullptr) form = KeyboardFormWhenNoneIsActive();
  if (form == nullptr) form = app_.ActiveForm();
  return form;
}

// A key press while typed keys wait in the key queue joins them, and goes from there at its
// turn to where it is typed then; while no form has the keyboard (a message or input box is up
// before the first window is shown), as a key for the window that takes the keyboard.
bool QtView::TakeKeyBehindWaiting(QKeyEvent& key) {
  if (!app_.Keys().AnyWaiting()) return false;
  forms::Form* form = LastWaitingForm();
  if (form == nullptr) return filter_->TakeForWindowToCome(key);
  FormWindow* window = WindowOf(*form);
  return window != nullptr && filter_->eventFilter(window, &key);
}

// The queue that a click or a close on `form`'s window joins: its own while its keys would
// wait. Qt keeps the keys from every window beneath the modal window on top, so each key that
// waits, whatever window it was struck on, goes to that window at its turn: a click or a close
// on it waits behind all of them, unless the window of the last of them holds its keys (a
// handler of it under way shows the modal window: they come after it). Null: it goes at once.
forms::Form* QtView::QueueBehindKeysFor(forms::Form& form) {
  if (app_.Keys().WouldWait(form)) return &form;
  const FormWindow* window = WindowOf(form);
  const QWindow* modal = QGuiApplication::modalWindow();
  if (window == nullptr || modal == nullptr || window->windowHandle() != modal || !app_.Keys().AnyWaiting())
    return nullptr;
  forms::Form* last = LastWaitingForm();
  return last != nullptr && !app_.Keys().Held(*last) ? last : nullptr;
}

// A click (or a move of the pointer) on a window of a form waits while keys typed before it
// would go there (QueueBehindKeysFor); on a dialog or a menu of the program, or on no window,
// while any key waits. It joins the queue of the keys it waits for.
bool QtView::TakeMouseBehindWaiting(QWindow* window, bool follows, std::function<void()> deliver) {
  forms::Form* form = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == window && window != nullptr) form = FormOf(top);
  if (form == nullptr) form = LastWaitingForm();
  else if (forms::Form* behind = QueueBehindKeysFor(*form)) form = behind;
  else if (!follows) return false;
  if (form == nullptr) return false;
  Run([&] { app_.Keys().Take({form, 0, 0, 0, std::move(deliver), false, nullptr, nullptr}); });
  return true;
}

void QtView::TakeKeyForWindowToCome(int key_code, int key_ascii, int shift, std::function<void(forms::Form&)> strike_on,
                                    std::function<void()> strike_elsewhere) {
  app_.Keys().Take({nullptr, key_code, key_ascii, shift, nullptr, false, std::move(strike_on), std::move(strike_elsewhere)});
}

}  // namespace ks::qt
