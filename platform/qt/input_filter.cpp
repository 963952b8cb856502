#include "platform/qt/input_filter.h"

#include <memory>
#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/qt/access_keys.h"
#include "platform/qt/appearance.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/cp1252.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/keys.h"
#include "platform/qt/x_focus.h"
#include "platform/vb/constants.h"

namespace ks::qt {
namespace {

using forms::ControlKind;

bool IsEditableCombo(const forms::Control& c) {
  return c.Kind() == ControlKind::ComboBox && static_cast<const forms::ComboBox&>(c).Style != 2;
}

// A key that the program hands to a menu, which the menu passes on to its bar and window when
// no item takes it: Qt's, not a key typed again (struck, it would go back to the menu without
// end). A window that the menu's item opens meanwhile is another window and takes its keys
// as typed.
bool IsHanded(const QKeyEvent& key) { return dynamic_cast<const HandedKey*>(&key) != nullptr; }

// Kinds whose clicks are the operator's press and release on them as a whole.
bool IsPlainClickKind(ControlKind kind) {
  return kind == ControlKind::Label || kind == ControlKind::Image || kind == ControlKind::Frame ||
         kind == ControlKind::PictureBox;
}

}  // namespace

void InputFilter::Run(const std::function<void()>& action) {
  router_.Loop().RunFromQt([&] { router_.Loop().Dispatch(action); });
}

bool InputFilter::PassAsOperator(QObject* watched) {
  QPointer<QWidget> widget = router_.MainWidgetOf(watched);
  if (widget.isNull()) return false;
  widget->setProperty(kOperatorInputProperty, true);
  QTimer::singleShot(0, widget, [widget] {
    if (!widget.isNull()) widget->setProperty(kOperatorInputProperty, false);
  });
  return false;
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
  if (!enabled) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride: return ShortcutOverride(watched, static_cast<QKeyEvent&>(*event));
    case QEvent::KeyPress: return KeyPress(watched, static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // A click lands on what is at its spot when its turn comes: what the handlers before it
      // changed (a list's rows after a contact logged) is drawn first.
      router_.DrawPending();
      return Mouse(watched, static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: return Mouse(watched, static_cast<QMouseEvent&>(*event));
    case QEvent::FocusIn: FocusIn(watched, static_cast<QFocusEvent&>(*event)); return false;
    case QEvent::WindowUnblocked: WindowUnblocked(watched); return false;
    default: return false;
  }
}

// Every key goes to the model once, by one road: the window's key queue strikes it on the
// control that has the focus when its turn comes, and Qt carries it no further (a key the
// widget leaves alone would otherwise reach the window's own filter a second time).
bool InputFilter::KeyPress(QObject* watched, QKeyEvent& key) {
  if (IsHanded(key)) return false;
  forms::Form* form = router_.FormOf(watched);
  return form != nullptr && Take(form, key);
}

bool InputFilter::TakeForWindowToCome(QKeyEvent& key) { return Take(nullptr, key); }

// The key taken into `form`'s key queue; with no form, into the queue of keys that wait for the
// window that takes the keyboard next.
bool InputFilter::Take(forms::Form* form, QKeyEvent& key) {
  // A character that the program's files cannot hold is refused, not shown.
  if (!HoldsInCp1252(key.text())) {
    QApplication::beep();
    return true;
  }
  const Keystroke k = KeystrokeOf(key);
  if (k.key_code == 0 && k.key_ascii == 0) return false;
  std::shared_ptr<QKeyEvent> copy(key.clone());
  // Should its window go while it waits and no form have the keyboard at its turn, a message or
  // input box that has it then (asked before the first window is shown) takes it, as typed there.
  auto strike_elsewhere = [this, copy] {
    QWidget* to = router_.KeyboardWindow();
    if (to != nullptr && to->windowHandle() != nullptr) SendKeyTo(to->windowHandle(), *copy, nullptr);
  };
  if (const char letter = AccessLetterOf(key); form != nullptr && HasAccessKey(*form, letter)) {
    Run([&] {
      form->TakeKey(
          k.key_code, 0, k.shift,
          [this, letter, copy](forms::Form& on) {
            if (!ToWhereItIsTyped(on, *copy)) router_.AccessKeyBy(on, letter);
          },
          strike_elsewhere);
    });
    return true;
  }
  // A key is struck on a window that is alive: its own, or, when that one went while the key
  // waited (or none had the keyboard as it came), the window that has the keyboard at the key's
  // turn, where an Alt+letter is that window's access key.
  auto strike_on = [this, k, letter = AccessLetterOf(key), copy](forms::Form& on) {
    if (!HasAccessKey(on, letter)) Strike(on, k, *copy);
    else if (!ToWhereItIsTyped(on, *copy)) router_.AccessKeyBy(on, letter);
  };
  Run([&] {
    if (form != nullptr) form->TakeKey(k.key_code, k.key_ascii, k.shift, strike_on, strike_elsewhere);
    else router_.TakeKeyForWindowToCome(k.key_code, k.key_ascii, k.shift, strike_on, strike_elsewhere);
  });
  return true;
}

// A key struck on `form` that is no longer that window's by the time its turn comes goes where
// it would have gone typed then: to a modal window over it, to the window the keyboard is at
// once it has been hidden, or to a menu of its menu bar that is open. True when it went there.
bool InputFilter::ToWhereItIsTyped(forms::Form& form, QKeyEvent& key) {
  return ToModalWindow(form, key) || ToWindowShownNow(form, key) || router_.KeyToOpenMenu(form, key) ||
         ToKeyboardWindow(form, key);
}

// A key struck on a window that a modal window now keeps from the keyboard (it waited in the
// queue while a key before it opened that window) goes to the modal window, pressed and
// released, as typed there.
bool InputFilter::ToModalWindow(const forms::Form& form, const QKeyEvent& key) {
  const QPointer<QWindow> modal = router_.ModalWindowOver(form);
  if (modal.isNull()) return false;
  SendKeyTo(modal, key, &form.App().Keys());
  return true;
}

// A key struck on a window that has been hidden since it was typed is typed into the window
// the keyboard is at once the handler that hid it is done: the active window then, else the
// one that was active when the hidden window was shown. Struck on the hidden window, it would
// change what nobody sees.
bool InputFilter::ToWindowShownNow(const forms::Form& form, const QKeyEvent& key) {
  if (form.Visible()) return false;
  const QPointer<QWidget> shown_from = router_.WindowShownFrom(form);
  const QPointer<InputFilter> self = this;
  std::shared_ptr<QKeyEvent> copy(key.clone());
  forms::KeyQueue* keys = &form.App().Keys();
  router_.AfterEvent([self, shown_from, copy, keys] {
    if (self.isNull()) return;
    QWidget* to = self->router_.ActiveWindow();
    if (to == nullptr) to = shown_from.data();
    if (to != nullptr && to->isVisible() && to->windowHandle() != nullptr) SendKeyTo(to->windowHandle(), *copy, keys);
  });
  return true;
}

// A key struck on a window that is shown but no longer has the program's keyboard (a window
// that leaves it usable, opened by a key typed before this one, took the keyboard) goes to the
// window that has it, pressed and released, as typed there.
bool InputFilter::ToKeyboardWindow(const forms::Form& form, const QKeyEvent& key) {
  QWidget* to = router_.KeyboardWindow();
  if (to == nullptr || router_.FormOf(to) == &form || to->windowHandle() == nullptr) return false;
  SendKeyTo(to->windowHandle(), key, &form.App().Keys());
  return true;
}

// The key pressed and released on `window`, as the keyboard sends it there: a key struck of
// its own, never a held key's repeat. Qt takes a press that comes in the same millisecond as
// the release of the same key for a repeat (keys typed that fast, behind a starved program),
// and a dialog's button ignores a repeated Space; the release it would repeat went to another
// window before this key waited its turn. Handed on, it keeps its place ahead of the program's
// events that came after it (a radio reading).
void InputFilter::SendKeyTo(QWindow* window, const QKeyEvent& key, forms::KeyQueue* keys) {
  const QPointer<QWindow> to = window;
  auto press = [&] {
    QKeyEvent down(QEvent::KeyPress, key.key(), key.modifiers(), key.text(), false, key.count());
    QApplication::sendEvent(to, &down);
  };
  if (keys != nullptr) keys->HandOn(press);
  else press();
  QKeyEvent release(QEvent::KeyRelease, key.key(), key.modifiers(), key.text(), false, key.count());
  if (!to.isNull()) QApplication::sendEvent(to, &release);
}

// The window that has the program's keyboard is unblocked as the modal window or dialog over it
// is about to be hidden: the X focus is requested for it with the hide (x_focus.h).
void InputFilter::WindowUnblocked(QObject* watched) {
  QWidget* window = router_.KeyboardWindow();
  if (window != nullptr ? window != watched : !XFocusHolder::Is(qobject_cast<QWindow*>(watched))) return;
  if (!KeyboardIsOurs()) return;
  if (window != nullptr) RequestXFocus(*window);
  else RequestXFocus(*static_cast<QWindow*>(watched));
}

// An access key of a menu or button is the window's, not Qt's shortcut: it comes in as a key
// press and takes its turn in the window's key queue, behind the keys typed before it (a hold
// after a refused line may keep those waiting), and then does its work.
bool InputFilter::ShortcutOverride(QObject* watched, QKeyEvent& key) {
  if (IsHanded(key)) return false;
  forms::Form* form = router_.FormOf(watched);
  if (form == nullptr || !HasAccessKey(*form, AccessLetterOf(key))) return false;
  key.accept();
  return true;
}

// The model's keystroke, then what the focused control's widget does with the key itself:
// the caret keys in a text box, typing in an editable combo box (which tells the model). While
// a menu that an earlier key opened is open, the key is the menu's.
void InputFilter::Strike(forms::Form& form, const Keystroke& k, QKeyEvent& key) {
  if (ToWhereItIsTyped(form, key)) return;
  forms::Control* control = form.ActiveControl();
  QPointer<QWidget> widget = control != nullptr ? router_.WidgetOfControl(*control) : nullptr;
  form.KeyStroke(k.key_code, k.key_ascii, k.shift);
  // The handlers may have closed the window or removed the control meanwhile.
  if (widget.isNull() || router_.ControlOf(widget) != control) return;
  if (control->Kind() == ControlKind::TextBox) {
    if (IsNavigationKey(k.key_code)) PassToWidget(*widget, key);
    return;
  }
  if (NavigateByKey(*control, *widget, k.key_code)) return;
  // An editable combo box edits its own text, and tells the model (see the report).
  if (IsEditableCombo(*control) && (k.key_ascii >= 32 || k.key_ascii == 8 || k.key_code == vb::vbKeyDelete ||
                                    IsNavigationKey(k.key_code)))
    PassToWidget(*widget, key);
}

// The widget handles the key as the operator's, and Qt sends it on to no parent. The caret
// it moves is the operator's only while it handles the key: a key struck after it in the same
// turn of the loop (Shift+Tab back into the box, which selects its text) is the program's to
// show.
void InputFilter::PassToWidget(QWidget& widget, QKeyEvent& key) {
  const QPointer<QWidget> handling = &widget;
  handling->setProperty(kOperatorInputProperty, true);
  key.setAccepted(true);
  static_cast<QObject&>(widget).event(&key);
  if (!handling.isNull()) handling->setProperty(kOperatorInputProperty, false);
}

bool InputFilter::Mouse(QObject* watched, QMouseEvent& mouse) {
  forms::Control* control = router_.ControlOf(watched);
  if (control == nullptr || router_.FormOf(watched) == nullptr) return false;
  const ControlKind kind = control->Kind();
  const int button = ButtonsOf(mouse.button());
  const int shift = ShiftOf(mouse.modifiers());
  const float x = Twips(mouse.position().toPoint().x());
  const float y = Twips(mouse.position().toPoint().y());
  const QEvent::Type type = mouse.type();
  if (kind == ControlKind::TextBox) {
    if (type == QEvent::MouseButtonPress) Run([&] { control->MouseDownBy(button, shift, x, y); });
    if (router_.ControlOf(watched) != control) return true;
    if (type == QEvent::MouseButtonRelease) {
      PassAsOperator(watched);
      Run([&] { control->MouseUpBy(button, shift, x, y); });
      if (mouse.button() == Qt::MiddleButton) {
        if (router_.ControlOf(watched) == control) PasteSelection(watched, static_cast<forms::TextBox&>(*control));
        return true;  // the widget's own paste would put in what typing could not
      }
    }
    return PassAsOperator(watched);
  }
  if (IsPlainClickKind(kind)) {
    if (type == QEvent::MouseMove) Run([&] { control->MouseMoveBy(ButtonsOf(mouse.buttons()), shift, x, y); });
    if (type == QEvent::MouseButtonRelease && QRect(QPoint(), static_cast<QWidget*>(watched)->size()).contains(mouse.position().toPoint()))
      Run([&] { control->ClickBy(button, x, y); });
    if (type == QEvent::MouseButtonDblClick) Run([&] { control->DoubleClickBy(x, y); });
    return true;
  }
  return false;
}

// A middle click pastes the desktop's selection where the window system keeps one: typed
// into the box, as the model's paste types, when the box has the focus in the model.
void InputFilter::PasteSelection(QObject* watched, forms::TextBox& box) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) return;
  const QString text = clipboard->text(QClipboard::Selection);
  if (!HoldsInCp1252(text)) {
    QApplication::beep();
    return;
  }
  forms::Form* form = router_.FormOf(watched);
  if (form == nullptr || form->ActiveControl() != &box) return;
  Run([&] { box.PasteText(ToCp1252(text)); });
}

// A control that the operator clicks takes the focus in the model too (its LostFocus and
// GotFocus run); where the model keeps it elsewhere, Qt's focus goes back there.
void InputFilter::FocusIn(QObject* watched, QFocusEvent& focus) {
  if (focus.reason() != Qt::MouseFocusReason && focus.reason() != Qt::ShortcutFocusReason) return;
  forms::Form* form = router_.FormOf(watched);
  forms::Control* control = router_.ControlOf(watched);
  if (form == nullptr || control == nullptr || control == form->ActiveControl()) return;
  Run([&] { control->SetFocus(); });
  if (router_.FormOf(watched) == form && form->IsLoaded()) router_.ShowFocus(*form);
}

}  // namespace ks::qt
