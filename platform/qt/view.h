#pragma once
// The Qt view of the window runtime: one FormWindow per loaded form, one widget per control,
// drawn from the model's change notices and carrying the operator's actions back into it.
//
// The road of a key, from the X server to its box (the view builds every part of it):
// 1. The X server's key event comes in on Qt's connection through the native filters: a key
//    for a window of ours that has gone goes to KeyboardWindow (gone_window_keys.h).
// 2. KeyTurns sees it as Qt is about to deliver it (key_turns.h). A repeat of a message key
//    held down (a function key, Esc) is dropped there: it counts once (HeldKeys, held_keys.h;
//    asked to, the X server sends repeats as presses without releases, x_key_repeat.h).
// 3. Then, behind keys that still wait, it joins them in the key queue; else it goes to
//    KeyboardWindow (a modal window keeping the keys of the windows beneath it); with no
//    window to take it, it waits for the next one.
// 4. InputFilter::KeyPress takes it from the window's widget into its form's key queue
//    (input_filter.h, platform/forms/key_queue.h), and Qt carries it no further.
// 5. At its turn the queue strikes it: on its form, or where it is typed then (a modal window
//    over it, the window that took the keyboard), through Form::KeyStroke to the control that
//    has the focus (platform/forms/form_keys.cpp); the box's widget then shows the model's text.
// A click takes the same road (gone_window_clicks.h, then KeyTurns, waiting behind the keys
// struck before it); InputFilter draws the model's pending changes before the click is
// hit-tested, so it lands on what the model holds then. The X focus follows KeyboardWindow:
// requested as a window goes (RequestXFocus, x_focus.h), held between windows by XFocusHolder,
// and given back by XFocusKeeper when the window manager lets it fall (x_focus_keeper.h).
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QObject>
#include <QPointer>

#include "platform/forms/view.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/form_window.h"
#include "platform/qt/input_filter.h"
#include "platform/qt/key_turns.h"
#include "platform/qt/gone_window_clicks.h"
#include "platform/qt/gone_window_keys.h"
#include "platform/qt/x_focus.h"
#include "platform/qt/x_focus_keeper.h"

class QMenu;
class QScreen;

namespace ks::forms {
class Application;
}

namespace ks::qt {

class QtEventLoop;

class QtView final : public QObject,
                     public forms::View,
                     private OperatorInput,
                     private InputRouter,
                     private WindowEvents {
 public:
  QtView(forms::Application& app, QtEventLoop& loop);
  ~QtView() override;

  void FormShown(forms::Form& form, bool modal) override;
  void FormHidden(forms::Form& form) override;
  void FormUnloaded(forms::Form& form) override;
  void FormChanged(forms::Form& form, forms::Property what) override;
  void ControlChanged(forms::Control& control, forms::Property what) override;
  void ControlAdded(forms::Control& control) override;
  void ControlRemoved(forms::Control& control) override;
  void FocusChanged(forms::Form& form, forms::Control* control) override;
  void PaintNow() override;
  forms::Form* KeyboardFormWhenNoneIsActive() override;
  bool KeyboardIsAtADialog() override;

  // The widget that shows a control, the window of a form (null when there is none).
  QWidget* WidgetOf(const forms::Control& control) const;
  FormWindow* WindowOf(const forms::Form& form) const;
  // Draws every change that is still waiting.
  void DrawPending() override;
  // Appends a line for each window shown (its name) and each message or input box (its
  // kind and title) to `file`; empty: none.
  void SetTraceFile(std::filesystem::path file) { trace_file_ = std::move(file); }
  void Trace(const std::string& line) const;

  // The screen in twips, from Qt's primary screen.
  static forms::Screen ScreenOf(const QScreen* screen);

 private:
  struct Binding {
    forms::Control* control = nullptr;
    QPointer<QWidget> widget;
    unsigned pending = 0;  // properties waiting for the next pass of the loop
  };

  // OperatorInput
  void Act(QObject* source, const std::function<void(forms::Control&)>& action) override;
  void AddPart(QObject* part, QWidget* widget) override;
  // InputRouter
  forms::Form* FormOf(QObject* object) override;
  forms::Control* ControlOf(QObject* object) override;
  QWidget* MainWidgetOf(QObject* object) override;
  QWidget* WidgetOfControl(const forms::Control& control) override { return WidgetOf(control); }
  void ShowFocus(forms::Form& form) override;
  bool KeyToOpenMenu(forms::Form& form, QKeyEvent& key) override;
  void AccessKeyBy(forms::Form& form, char letter) override;
  QWindow* ModalWindowOver(const forms::Form& form) override;
  QWidget* WindowShownFrom(const forms::Form& form) override;
  QWidget* ActiveWindow() override;
  // The window that has the program's keyboard, the one every part of the key road asks for:
  // the modal window or dialog on the screen, else KeyboardFormWindow. Null when none has it.
  QWidget* KeyboardWindow() override;
  // KeyboardWindow's native window, for the parts of the key road that deal in those.
  std::function<QWindow*()> KeyboardWindowHandle();
  // The window of the form that has the keyboard: the active form's, else, while no form is
  // active (the active one has just been hidden or unloaded and the window system has not yet
  // said which window it activates), the window it was shown from.
  QWidget* KeyboardFormWindow();
  // Whether `window` is a form's window that the program has hidden or unloaded.
  bool IsGoing(const QWidget* window) const;
  void NoteWhereKeyboardGoes(const forms::Form& going);
  void ActivateWhereKeyboardWent();
  void TakeKeyForWindowToCome(int key_code, int key_ascii, int shift, std::function<void(forms::Form&)> strike_on,
                              std::function<void()> strike_elsewhere) override;
  void AfterEvent(std::function<void()> action) override;
  QtEventLoop& Loop() override { return loop_; }
  // WindowEvents
  bool CloseBy(forms::Form& form) override;
  void MouseOnBackgroundBy(forms::Form& form, QEvent::Type type, int button, int shift, QPoint at) override;
  void MovedBy(forms::Form& form, QPoint frame_position) override;
  void ResizedBy(forms::Form& form, QSize client) override;
  void StateChangedBy(forms::Form& form, forms::WindowState state) override;
  void ActivatedBy(forms::Form& form) override;
  bool ActivationIsOlderThanTheLastShow(const forms::Form& form);
  void MenuChosenBy(forms::Form& form, forms::Menu& menu) override;

  FormWindow& WindowFor(forms::Form& form);
  QMenu* OpenMenuOf(forms::Form& form);
  void Bind(forms::Control& control);
  void Unbind(const forms::Control& control);
  void Restack(const forms::Control& control);
  void RestackNow(const forms::Control& control);
  void Defer(Binding& binding, forms::Property what);
  void ScheduleDrawPending();
  void Run(const std::function<void()>& action);
  void EndWhenNoWindowIsLoaded();
  // The hourglass over the whole program while any window's pointer is the hourglass.
  void SyncBusyPointer(const forms::Form& form, bool busy);
  forms::Form* LastWaitingForm();
  forms::Form* QueueBehindKeysFor(forms::Form& form);
  bool IsWindowOf(const forms::Form* form, const FormWindow* window) const;
  bool TakeKeyBehindWaiting(QKeyEvent& key);
  bool TakeMouseBehindWaiting(QWindow* window, bool follows, std::function<void()> deliver);
  void HideHandingKeyboardOn(FormWindow& going);

  forms::Application& app_;
  QtEventLoop& loop_;
  InputFilter* filter_;
  XFocusHolder x_focus_holder_;
  GoneWindowKeys gone_window_keys_;
  GoneWindowClicks gone_window_clicks_;
  XFocusKeeper x_focus_keeper_;
  KeyTurns key_turns_;
  std::unordered_map<const forms::Control*, Binding> bindings_;
  std::unordered_map<const QObject*, QWidget*> parts_;  // inner objects to their main widget
  std::unordered_map<const QObject*, const forms::Control*> controls_by_widget_;
  std::unordered_map<const forms::Form*, QPointer<FormWindow>> windows_;
  // The window that was active when each window was last shown.
  std::unordered_map<const forms::Form*, QPointer<FormWindow>> shown_from_;
  // Where the keyboard goes when the active window went and no other has been activated yet.
  QPointer<FormWindow> keyboard_goes_to_;
  // The window the program showed last, until the window system has put it on the screen.
  QPointer<FormWindow> showing_;
  std::vector<const forms::Control*> dirty_;
  std::vector<const forms::Form*> menus_to_build_;
  std::vector<const forms::Control*> stacks_to_order_;  // one control of each container to restack
  bool draw_scheduled_ = false;
  std::vector<const forms::Form*> busy_forms_;
  std::filesystem::path trace_file_;
};

}  // namespace ks::qt
