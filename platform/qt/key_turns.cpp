#include "platform/qt/key_turns.h"

#include <stdexcept>
#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface_p.h>

#include "platform/qt/gone_window_clicks.h"
#include "platform/qt/held_keys.h"

namespace ks::qt {
namespace {

using WindowSystem = QWindowSystemInterfacePrivate;

QKeyEvent PressOf(const WindowSystem::KeyEvent& key) {
  return {QEvent::KeyPress, key.key, key.modifiers, key.nativeScanCode, key.nativeVirtualKey,
          key.nativeModifiers, key.unicode, key.repeat, static_cast<quint16>(key.repeatCount)};
}

// A mouse event whose window has gone by the time it is delivered goes to the program's window
// at its spot on the screen (gone_window_clicks.h; Qt sends the moves and the release after a
// press to the press's window). With no window of ours there, Qt looks one up itself and finds
// none.
void ToWindowAtItsSpot(WindowSystem::MouseEvent& mouse, QWindow* keyboard) {
  if (IsShownWindowOfProgram(mouse.window.data())) return;
  QWindow* at = ProgramWindowAt(mouse.globalPos, keyboard);
  mouse.window = at;
  if (at == nullptr) {
    mouse.flags |= WindowSystem::WindowSystemEvent::NullWindow;
    return;
  }
  mouse.flags &= ~WindowSystem::WindowSystemEvent::NullWindow;
  mouse.localPos = at->mapFromGlobal(mouse.globalPos);
}

}  // namespace

class KeyTurns::Handler final : public QWindowSystemEventHandler {
 public:
  explicit Handler(Program program)
      : program_(std::move(program)), held_keys_(program_.repeats_without_releases) {}
  bool sendEvent(WindowSystem::WindowSystemEvent* event) override;

 private:
  // One mouse event queued behind keys: counted until it is delivered, or dropped with its
  // window, while the handler's count lives.
  class QueuedMouseEvent {
   public:
    explicit QueuedMouseEvent(const std::shared_ptr<int>& count) : count_(count) { ++*count; }
    ~QueuedMouseEvent() { Done(); }
    QueuedMouseEvent(const QueuedMouseEvent&) = delete;
    QueuedMouseEvent& operator=(const QueuedMouseEvent&) = delete;
    void Done() {
      if (const std::shared_ptr<int> count = std::exchange(count_, {}).lock()) --*count;
    }

   private:
    std::weak_ptr<int> count_;
  };

  bool DeactivatesWhileKeyboardIsOurs(const WindowSystem::ActivatedWindowEvent& activation) const;
  bool RepeatOfKeyCountedOnce(const WindowSystem::KeyEvent& key);
  bool KeyBehindWaiting(const WindowSystem::KeyEvent& key);
  bool KeyForWindowToCome(const WindowSystem::KeyEvent& key);
  bool MouseBehindWaiting(const WindowSystem::MouseEvent& mouse);
  QWindow* WindowForKey(QWindow* addressed) const;
  QWindow* KeyboardWindow() const { return program_.keyboard_window ? program_.keyboard_window() : nullptr; }

  Program program_;
  HeldKeys held_keys_;
  // The mouse events queued behind keys and not yet delivered. The handler alone owns the
  // count: a queued event whose turn comes after the handler has gone finds it gone, and is
  // dropped.
  std::shared_ptr<int> queued_mouse_events_ = std::make_shared<int>(0);
};

bool KeyTurns::Handler::sendEvent(WindowSystem::WindowSystemEvent* event) {
  if (event != nullptr && event->type == WindowSystem::ActivatedWindow) {
    const auto& activation = *static_cast<WindowSystem::ActivatedWindowEvent*>(event);
    if (DeactivatesWhileKeyboardIsOurs(activation)) return true;  // dropped: the active window stays
    if (activation.activated.isNull()) held_keys_.Forget();
  }
  if (event != nullptr && event->type == WindowSystem::Mouse) {
    auto* mouse = static_cast<WindowSystem::MouseEvent*>(event);
    ToWindowAtItsSpot(*mouse, KeyboardWindow());
    if (MouseBehindWaiting(*mouse)) return true;
  }
  if (event != nullptr && event->type == WindowSystem::Key) {
    auto* key = static_cast<WindowSystem::KeyEvent*>(event);
    if (RepeatOfKeyCountedOnce(*key)) return true;  // dropped
    if (KeyBehindWaiting(*key)) return true;
    QWindow* to = WindowForKey(key->window.data());
    if (to == nullptr) {
      if (KeyForWindowToCome(*key)) return true;
    } else if (to != key->window.data()) {
      key->window = to;
      key->flags &= ~WindowSystem::WindowSystemEvent::NullWindow;
      // A press Qt takes for a repeat (the release before it in the same millisecond) repeats
      // a key of the window addressed; in another window it is a key struck of its own.
      key->repeat = false;
    }
  }
  return QWindowSystemEventHandler::sendEvent(event);
}

// Qt's deactivation of the program (no window active) while a shown window of ours is active in
// Qt and the window system gives the keyboard to a shown window of ours.
bool KeyTurns::Handler::DeactivatesWhileKeyboardIsOurs(const WindowSystem::ActivatedWindowEvent& activation) const {
  if (!activation.activated.isNull() || !IsShownWindowOfProgram(QGuiApplication::focusWindow())) return false;
  return program_.window_system_keyboard_window && program_.window_system_keyboard_window() != nullptr;
}

// A repeat of a message key held down, which counts once wherever it is typed: a repeated
// function key would start its message again at every repeat, a repeated Esc would go on from
// stopping the message to clearing the entry line, or to closing the window beneath a dialog.
bool KeyTurns::Handler::RepeatOfKeyCountedOnce(const WindowSystem::KeyEvent& key) {
  if (key.keyType == QEvent::KeyRelease) held_keys_.NoteRelease(key.nativeScanCode);
  if (key.keyType != QEvent::KeyPress) return false;
  const bool repeat = held_keys_.NotePress(key.nativeScanCode, key.repeat);
  return repeat && CountsOnceHeld(key.key);
}

// Sent on as addressed, a key that goes to a dialog would overtake the keys typed before it
// that still wait for their turn.
bool KeyTurns::Handler::KeyBehindWaiting(const WindowSystem::KeyEvent& key) {
  if (key.keyType != QEvent::KeyPress || !program_.take_key_behind_waiting) return false;
  QKeyEvent press = PressOf(key);
  return program_.take_key_behind_waiting(press);
}

// A key press that comes while no window of the program takes keys (the one that had the
// keyboard went, the next is not up yet; the window system addressed the key to the one gone)
// waits for the window that takes the keyboard: Qt would drop it, or type it into a window that
// nobody sees.
bool KeyTurns::Handler::KeyForWindowToCome(const WindowSystem::KeyEvent& key) {
  if (key.keyType != QEvent::KeyPress || !program_.take_key_for_window_to_come) return false;
  QKeyEvent press = PressOf(key);
  return program_.take_key_for_window_to_come(press);
}

// A press waits for the keys struck before it, and so does the pointer moved with no button
// held: a menu that those keys opened follows the pointer (to another title of its bar, to
// another item), and would take the keys behind them where the pointer went after them.
// Every mouse event behind one that waits waits too, so that the press, its moves and its
// release keep their order. A move with a button held belongs to a press already delivered,
// as its release does: they go on as they come. The same holds for the presses on a modal
// window that a queued click opens as it is delivered: its event loop takes them from the window
// system while keys typed before them may still wait.
bool KeyTurns::Handler::MouseBehindWaiting(const WindowSystem::MouseEvent& mouse) {
  if (!program_.take_mouse_behind_waiting) return false;
  const bool follows = *queued_mouse_events_ > 0;
  const bool hovers = mouse.buttonType == QEvent::MouseMove && mouse.buttons == Qt::NoButton;
  if (!follows && mouse.buttonType != QEvent::MouseButtonPress && !hovers) return false;
  auto copy = std::make_shared<WindowSystem::MouseEvent>(mouse);
  auto queued = std::make_shared<QueuedMouseEvent>(queued_mouse_events_);
  auto deliver = [this, handler = std::weak_ptr<int>(queued_mouse_events_), copy, queued] {
    queued->Done();
    if (handler.expired()) return;
    ToWindowAtItsSpot(*copy, KeyboardWindow());
    QGuiApplicationPrivate::processWindowSystemEvent(copy.get());
  };
  return program_.take_mouse_behind_waiting(mouse.window.data(), follows, std::move(deliver));
}

QWindow* KeyTurns::Handler::WindowForKey(QWindow* addressed) const {
  if (QWindow* modal = QGuiApplication::modalWindow()) {
    // The modal window itself, or a window above it, keeps its keys. A key for a window that
    // the modal one blocks goes to the modal window, even while a list of it has dropped down:
    // Qt drops a key for a blocked window before it looks for the list.
    if (IsShownWindowOfProgram(addressed) && !QGuiApplicationPrivate::instance()->isWindowBlocked(addressed)) return addressed;
    if (IsShownWindowOfProgram(modal)) return modal;
  }
  // A menu or a list that has dropped down holds the keyboard until it closes; Qt gives it the
  // keys whatever shown window they name, but drops a key whose window has gone.
  if (QWidget* popup = QApplication::activePopupWidget()) return IsShownWindowOfProgram(addressed) ? addressed : popup->windowHandle();
  QWindow* keyboard = KeyboardWindow();
  if (IsShownWindowOfProgram(keyboard)) return keyboard;
  return IsShownWindowOfProgram(addressed) ? addressed : nullptr;
}

KeyTurns::KeyTurns(Program program) : handler_(std::make_unique<Handler>(std::move(program))) {
  WindowSystem::installWindowSystemEventHandler(handler_.get());
  if (WindowSystem::eventHandler != handler_.get())
    throw std::logic_error(
        "another window-system event handler is installed: the keys would not keep the order they were typed in");
}

KeyTurns::~KeyTurns() { WindowSystem::removeWindowSystemEventhandler(handler_.get()); }

}  // namespace ks::qt
