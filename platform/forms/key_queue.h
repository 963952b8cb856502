#pragma once
// The operator's keys in the order they were typed. A window holds its keys while one of its
// handlers does something that the next keys must not see half done (a contact checked and
// stored, a pause after a refusal); keys typed into it meanwhile wait, and once the last
// hold ends they are struck one after another, each as an event of its own, on whatever
// control has the focus then. A key typed while earlier keys of its window still wait goes
// behind them, so nothing overtakes.
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

namespace ks::forms {

class Application;
class Form;
class KeyQueue;

// Holds the keys of one window, or of every window, for as long as it lives.
class [[nodiscard]] KeyHold {
 public:
  KeyHold(KeyQueue& queue, Form& form);
  // Every key of the program waits: a modal display that has closed has not yet handed back
  // to the handler that showed it, and the keys typed behind the one that closed it are that
  // handler's window's, after it is done (as the keys behind a key always are).
  explicit KeyHold(KeyQueue& queue);
  ~KeyHold();
  KeyHold(KeyHold&& other) noexcept;
  KeyHold(const KeyHold&) = delete;
  KeyHold& operator=(const KeyHold&) = delete;
  KeyHold& operator=(KeyHold&&) = delete;

 private:
  KeyQueue* queue_;
  Form* form_;
};

class KeyQueue {
 public:
  struct Key {
    Form* form = nullptr;
    int key_code = 0;
    int key_ascii = 0;
    int shift = 0;
    std::function<void()> strike;  // what the key does, run when its turn comes
    bool sent = false;             // sent by the program, not typed (see Send)
    // What the key does struck on another window: a key whose window went while it waited is
    // struck on the window that has the keyboard at its turn. Without it, such a key is lost.
    std::function<void(Form&)> strike_on;
    // What a key whose window went (or that came while none had the keyboard) does when its
    // turn comes while a window that is no form has the keyboard (a message or input box asked
    // while no form is active): it is typed there. Without it, such a key waits for a form.
    std::function<void()> strike_elsewhere;
    // Not null: no key but an event of the program for `form` from this source
    // (AfterWaitingKeys), which `strike` runs at its turn.
    const void* event_source = nullptr;
  };

  explicit KeyQueue(Application& app) : app_(app) {}

  // Strikes the key now, or queues it behind the hold and the keys already waiting. A key
  // without a window (none had the keyboard as it came) waits as one whose window went.
  void Take(Key key);
  // Keys that one act of the operator stands for (the characters of a paste), all of one
  // window, struck one per event from the next event on: ahead of that window's waiting
  // keys when the act is the key being struck (those were typed after it), else behind them.
  void TakeAll(std::vector<Key> keys, bool ahead);
  // A key that the program sends (a Tab for Space) once the handler that sends it is done:
  // ahead of the keys typed after (its window's, and those whose window went), which wait for
  // it, and whatever holds its window.
  void Send(Key key);
  // The program's own event that changes what `form`'s keys see (a radio reading taken for the
  // main window): runs at once when no key waits and the window is not held, else at its turn,
  // once every key typed before it has been struck and the window is no longer held; that
  // window's keys typed after it wait behind it, other windows' keys do not. Taken while
  // an event of the same source waits last in the queue, it replaces that one (a later reading
  // stands for the earlier), so that they do not pile up while the keys are held.
  void AfterWaitingKeys(Form& form, const void* source, std::function<void()> event);
  // A key struck on one window that goes on to another (a modal window over it, the window the
  // keyboard went to): `hand_on` types it there, and the key taken meanwhile goes ahead of the
  // program's events that wait, as the key it stands for came before them.
  void HandOn(const std::function<void()>& hand_on);
  bool Held(const Form& form) const;
  // Whether a key taken for `form` now would wait (held, or keys typed before it wait).
  bool WouldWait(const Form& form) const { return MustWait(form); }
  std::size_t Waiting(const Form& form) const;
  bool AnyWaiting() const { return !waiting_.empty(); }
  // Every key that waits: those of each window, and those for the window that takes the
  // keyboard next (their window went, or none had the keyboard as they came).
  std::size_t WaitingInAll() const;
  // The window of the key typed last among those that wait (null: its window went, or none).
  Form* LastWaitingForm() const;
  // The key whose handlers run now (the innermost one), or null between keys.
  const Key* Striking() const { return striking_.empty() ? nullptr : striking_.back(); }
  // After a line was refused while it was being typed: drops the waiting keys of `form` that
  // go on typing it (characters, Space included, Tab and Backspace) through the Enter that
  // ends them. The first waiting key that types nothing into a line (Esc, a function, arrow,
  // page or editing key, any Ctrl or Alt combination) ends the line instead: the typing keys
  // before it are dropped, and it, with the Shift, Ctrl or Alt pressed for it, and every key
  // after it stay. When neither comes, every waiting typing key goes with the line, so the
  // next line starts empty. Returns how many keys were dropped.
  std::size_t DropRestOfLine(const Form& form);
  // The window has gone: its holds go with it, and its waiting keys go to the window that
  // has the keyboard when their turn comes.
  void Forget(const Form& form);
  // Where a key whose window went is struck (the active window); null: it waits for one.
  void SetKeyboardForm(std::function<Form*()> keyboard_form) { keyboard_form_ = std::move(keyboard_form); }
  // Whether a window that is no form (a message or input box) has the keyboard while no form
  // does: the keys whose window went are typed there (their strike_elsewhere).
  void SetKeyboardElsewhere(std::function<bool()> elsewhere) { keyboard_elsewhere_ = std::move(elsewhere); }
  // A handler lets events run (DoEvents): the waiting keys of windows not held come in then,
  // as keys typed at that moment would (Esc stopping the Morse that an earlier key started).
  void LetWaitingKeysIn() { ScheduleIfDeliverable(); }
  // A window that is no form has taken the keyboard (a message or input box is up): while no
  // form has the keyboard, the keys that wait for the window to come are typed there.
  void LetKeysInElsewhere() {
    if (KeyboardForm() == nullptr) ScheduleIfDeliverable();
  }
  // Whether a waiting key's turn is posted and has not come yet.
  bool TurnPosted() const { return scheduled_; }
  // How many turns have come so far: a count that grows with each.
  std::size_t Turns() const { return turns_; }

 private:
  friend class KeyHold;
  void Hold(Form* form);
  void Release(Form* form);
  Form* KeyboardForm() const { return keyboard_form_ ? keyboard_form_() : nullptr; }
  bool KeyboardElsewhere() const { return keyboard_elsewhere_ && keyboard_elsewhere_(); }
  bool MustWait(const Form& form) const;
  bool Deliverable(const Key& key) const;
  std::deque<Key>::iterator NextTurn();
  void ScheduleIfDeliverable();
  void StrikeNext();
  void Strike(Key& key);

  Application& app_;
  std::deque<Key> waiting_;
  std::unordered_map<const Form*, int> holds_;
  std::vector<const Key*> striking_;  // the keys being struck, innermost last
  int all_held_ = 0;                   // holds of every window's keys
  std::function<Form*()> keyboard_form_;
  std::function<bool()> keyboard_elsewhere_;
  bool scheduled_ = false;
  std::size_t turns_ = 0;
  bool handing_on_ = false;  // in HandOn, until the key handed on is taken
};

}  // namespace ks::forms
