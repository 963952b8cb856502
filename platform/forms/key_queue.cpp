#include "platform/forms/key_queue.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/forms/application.h"
#include "platform/forms/types.h"

namespace ks::forms {
namespace {

// Shift, Ctrl or Alt pressed on its own, before the key it is held for.
bool IsModifierKey(const KeyQueue::Key& key) {
  return key.key_code == kShiftKey || key.key_code == kCtrlKey || key.key_code == kAltKey;
}

bool WithCtrlOrAlt(const KeyQueue::Key& key) { return (key.shift & (kCtrlMask | kAltMask)) != 0; }

bool EndsLine(const KeyQueue::Key& key) { return !WithCtrlOrAlt(key) && key.key_ascii == kEnter; }

bool IsEvent(const KeyQueue::Key& entry) { return entry.event_source != nullptr; }

// A character (Space included), Tab or Backspace: a key that goes on typing a line.
bool TypesIntoLine(const KeyQueue::Key& key) {
  if (WithCtrlOrAlt(key)) return false;
  return key.key_ascii == kBackspace || key.key_ascii == kTab || (key.key_ascii >= ' ' && key.key_ascii != kDeleteChar);
}

}  // namespace

KeyHold::KeyHold(KeyQueue& queue, Form& form) : queue_(&queue), form_(&form) { queue_->Hold(form_); }

KeyHold::KeyHold(KeyQueue& queue) : queue_(&queue), form_(nullptr) { queue_->Hold(nullptr); }

KeyHold::KeyHold(KeyHold&& other) noexcept : queue_(std::exchange(other.queue_, nullptr)), form_(other.form_) {}

KeyHold::~KeyHold() {
  if (queue_ != nullptr) queue_->Release(form_);
}

void KeyQueue::Hold(Form* form) {
  if (form == nullptr) ++all_held_;
  else ++holds_[form];
}

void KeyQueue::Release(Form* form) {
  if (form == nullptr) {
    if (all_held_ > 0) --all_held_;
    ScheduleIfDeliverable();
    return;
  }
  auto it = holds_.find(form);
  if (it == holds_.end()) return;  // forgotten with its window
  if (--it->second == 0) holds_.erase(it);
  ScheduleIfDeliverable();
}

void KeyQueue::AfterWaitingKeys(Form& form, const void* source, std::function<void()> event) {
  // A key struck and handed on to another window after the event under way (app_.AfterEvent)
  // is still on its way: the event waits for it.
  if (waiting_.empty() && !Held(form) && !app_.AfterEventsPending()) {
    event();
    return;
  }
  if (!waiting_.empty() && waiting_.back().event_source == source) {
    waiting_.back().strike = std::move(event);
    return;
  }
  Key entry;
  entry.form = &form;
  entry.strike = std::move(event);
  entry.event_source = source;
  waiting_.push_back(std::move(entry));
  ScheduleIfDeliverable();
}

Form* KeyQueue::LastWaitingForm() const {
  const auto last = std::find_if(waiting_.rbegin(), waiting_.rend(), [](const Key& k) { return !IsEvent(k); });
  return last == waiting_.rend() ? nullptr : last->form;
}

std::size_t KeyQueue::WaitingInAll() const {
  return static_cast<std::size_t>(std::count_if(waiting_.begin(), waiting_.end(), [](const Key& k) { return !IsEvent(k); }));
}

bool KeyQueue::Held(const Form& form) const { return all_held_ > 0 || holds_.count(&form) != 0; }

std::size_t KeyQueue::Waiting(const Form& form) const {
  return static_cast<std::size_t>(
      std::count_if(waiting_.begin(), waiting_.end(), [&](const Key& k) { return k.form == &form && !IsEvent(k); }));
}

void KeyQueue::Strike(Key& key) {
  striking_.push_back(&key);
  struct Done {
    std::vector<const Key*>& striking;
    ~Done() { striking.pop_back(); }
  } done{striking_};
  key.strike();
}

bool KeyQueue::Deliverable(const Key& key) const {
  if (all_held_ > 0) return false;
  if (IsEvent(key)) return !Held(*key.form) && !app_.AfterEventsPending();
  if (key.form == nullptr) {
    if (const Form* to = KeyboardForm()) return !Held(*to);
    return key.strike_elsewhere && KeyboardElsewhere();
  }
  return key.sent || !Held(*key.form);
}

// Keys whose window went wait ahead of every key typed after them.
bool KeyQueue::MustWait(const Form& form) const {
  return Held(form) || std::any_of(waiting_.begin(), waiting_.end(), [&](const Key& k) { return k.form == &form || k.form == nullptr; });
}

void KeyQueue::Take(Key key) {
  const bool handed_on = std::exchange(handing_on_, false);
  // A key that comes while no window has the keyboard waits for the one that takes it.
  if (key.form == nullptr && !key.strike_on) return;
  if (key.form != nullptr && !MustWait(*key.form)) {
    Strike(key);
    return;
  }
  // A key handed on stands for one typed before the events that wait.
  const auto at = handed_on ? std::find_if(waiting_.begin(), waiting_.end(), IsEvent) : waiting_.end();
  waiting_.insert(at, std::move(key));
  ScheduleIfDeliverable();
}

void KeyQueue::HandOn(const std::function<void()>& hand_on) {
  handing_on_ = true;
  struct Done {
    bool& handing_on;
    ~Done() { handing_on = false; }
  } done{handing_on_};
  hand_on();
}

void KeyQueue::TakeAll(std::vector<Key> keys, bool ahead) {
  if (keys.empty() || keys.front().form == nullptr) return;
  const Form* form = keys.front().form;
  const auto at = ahead ? std::find_if(waiting_.begin(), waiting_.end(), [&](const Key& k) { return k.form == form || IsEvent(k); })
                        : waiting_.end();
  waiting_.insert(at, std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end()));
  ScheduleIfDeliverable();
}

void KeyQueue::Send(Key key) {
  if (key.form == nullptr) return;
  key.sent = true;
  // Keys whose window went are typed where the keyboard is, so they are typed after it too.
  auto first_typed = std::find_if(waiting_.begin(), waiting_.end(),
                                  [&](const Key& k) { return (k.form == key.form || k.form == nullptr) && !k.sent; });
  waiting_.insert(first_typed, std::move(key));
  ScheduleIfDeliverable();
}

std::size_t KeyQueue::DropRestOfLine(const Form& form) {
  std::size_t scanned = 0;  // the form's keys looked at, in order
  std::size_t line = 0;     // how many of them type the refused line
  for (const Key& key : waiting_) {
    if (key.form != &form || key.sent || IsEvent(key)) continue;
    if (IsModifierKey(key)) {
      ++scanned;  // goes with the key it is pressed for
      continue;
    }
    if (EndsLine(key)) {
      line = ++scanned;
      break;
    }
    if (!TypesIntoLine(key)) break;
    line = ++scanned;
  }
  std::size_t left = line;
  for (auto it = waiting_.begin(); it != waiting_.end() && left != 0;) {
    if (it->form == &form && !it->sent && !IsEvent(*it)) {
      it = waiting_.erase(it);
      --left;
    } else {
      ++it;
    }
  }
  return line;
}

void KeyQueue::Forget(const Form& form) {
  // A key the program sent to the window was for that window alone.
  std::erase_if(waiting_, [&](const Key& k) { return k.form == &form && (k.sent || !k.strike_on); });
  for (Key& key : waiting_) {
    if (key.form != &form) continue;
    key.form = nullptr;
    key.strike = nullptr;
  }
  holds_.erase(&form);
  ScheduleIfDeliverable();
}

void KeyQueue::ScheduleIfDeliverable() {
  if (scheduled_) return;
  if (NextTurn() == waiting_.end()) return;
  scheduled_ = true;
  app_.Loop().Post([this] { StrikeNext(); });
}

// The first entry that may go now. An event of the program goes once every key typed before
// it has been struck (any of them may land in its window: handed on, or its window gone) and
// its window is not held; until then its window's keys typed after it, and those whose window
// went, wait behind it, while the keys of other windows go on.
std::deque<KeyQueue::Key>::iterator KeyQueue::NextTurn() {
  std::vector<const Form*> behind_event;
  for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
    if (IsEvent(*it)) {
      if (it == waiting_.begin() && Deliverable(*it)) return it;
      behind_event.push_back(it->form);
      continue;
    }
    const bool behind = it->form == nullptr ? !behind_event.empty()
                                            : std::find(behind_event.begin(), behind_event.end(), it->form) != behind_event.end();
    if (!behind && Deliverable(*it)) return it;
  }
  return waiting_.end();
}

// One key per event: a key that holds its window (Enter logging the line) keeps the rest
// waiting until it is done, and a key's own posted work (a Tab sent by Space) comes first.
void KeyQueue::StrikeNext() {
  scheduled_ = false;
  ++turns_;
  auto next = NextTurn();
  if (next == waiting_.end()) return;
  Key key = std::move(*next);
  waiting_.erase(next);
  struct Then {
    KeyQueue& queue;
    ~Then() { queue.ScheduleIfDeliverable(); }
  } then{*this};
  if (IsEvent(key)) {
    key.strike();
    return;
  }
  if (key.form == nullptr) {
    // Its window went while it waited: it is typed where the keyboard is now.
    Form* to = KeyboardForm();
    if (to != nullptr) {
      key.form = to;
      key.strike = [&key, to] { key.strike_on(*to); };
    } else if (key.strike_elsewhere && KeyboardElsewhere()) {
      key.strike = key.strike_elsewhere;
    } else {
      return;
    }
  }
  Strike(key);
}

}  // namespace ks::forms
