#include "platform/forms/application.h"

#include <algorithm>
#include <utility>

#include "platform/forms/types.h"
#include "platform/forms/view.h"
#include "platform/io/clock.h"
#include "platform/io/environment.h"
#include "platform/io/settings_store.h"

namespace ks::forms {

Application::Application(Platform platform) : platform_(std::move(platform)) {
  keys_.SetKeyboardForm([this]() -> Form* {
    if (active_form_ != nullptr && active_form_->Visible()) return active_form_;
    return view_ != nullptr ? view_->KeyboardFormWhenNoneIsActive() : nullptr;
  });
  keys_.SetKeyboardElsewhere([this] { return view_ != nullptr && view_->KeyboardIsAtADialog(); });
}

Application::~Application() {
  view_ = nullptr;
  // Windows go before the shared state and the platform they use.
  for (Form* f : load_order_) f->MarkUnloaded();
  load_order_.clear();
  forms_.clear();
  unloaded_.clear();
  states_.clear();
}

std::vector<Form*> Application::LoadedForms() const { return load_order_; }

Form* Application::FindForm(const std::string& name) const {
  for (Form* f : load_order_)
    if (f->Name() == name) return f;
  return nullptr;
}

void Application::LoadForm(Form& form) {
  form.MarkLoaded();
  load_order_.push_back(&form);
  if (view_ != nullptr)
    for (Control* c : form.Controls()) view_->ControlAdded(*c);
  Dispatch([&] { form.Form_Load(); });
}

bool Application::UnloadWithEvents(Form& form, UnloadMode mode) {
  if (!form.IsLoaded()) return true;
  int cancel = 0;
  form.Form_QueryUnload(cancel, mode);
  if (cancel != 0 || !form.IsLoaded()) return cancel == 0;
  form.Form_Unload(cancel);
  if (cancel != 0) return false;
  if (form.IsLoaded()) Discard(form);
  return true;
}

// The window leaves the registry at once; the object itself lives until no handler can be
// running in it, at the start of the next top-level event.
void Application::Discard(Form& form) {
  form.MarkUnloaded();
  keys_.Forget(form);
  if (view_ != nullptr) view_->FormUnloaded(form);
  if (active_form_ == &form) active_form_ = nullptr;
  load_order_.erase(std::remove(load_order_.begin(), load_order_.end(), &form), load_order_.end());
  for (auto it = forms_.begin(); it != forms_.end(); ++it) {
    if (it->second.get() == &form) {
      unloaded_.push_back(std::move(it->second));
      forms_.erase(it);
      break;
    }
  }
}

void Application::FreeUnloaded() {
  if (!ended_) unloaded_.clear();
}

void Application::Dispatch(const std::function<void()>& event) {
  if (ended_) return;
  if (dispatch_depth_ == 0) FreeUnloaded();
  ++dispatch_depth_;
  try {
    event();
  } catch (const ProgramEnded&) {
    --dispatch_depth_;
    if (dispatch_depth_ > 0) throw;
    EndNow();
    return;
  } catch (...) {
    --dispatch_depth_;
    throw;
  }
  --dispatch_depth_;
  if (end_parked_) {
    if (dispatch_depth_ > 0) throw ProgramEnded{};
    EndNow();
    return;
  }
  if (!after_event_.empty() && dispatch_depth_ <= EventBase()) {
    std::vector<AfterEventAction> later;
    for (AfterEventAction& after : std::exchange(after_event_, {})) {
      if (after.base >= dispatch_depth_) Loop().Post(std::move(after.action));
      else later.push_back(std::move(after));
    }
    after_event_ = std::move(later);
  }
}

int Application::EventBase() const {
  for (auto run = loop_runs_.rbegin(); run != loop_runs_.rend(); ++run)
    if (run->form == nullptr || (run->form->Visible() && run->form->IsLoaded())) return run->depth;
  return 0;
}

void Application::AfterEvent(std::function<void()> action) {
  // Counted until it has run: the key queue's events wait for it (a key on its way to the
  // window the keyboard went to).
  ++after_events_pending_;
  auto counted = [this, action = std::move(action)] {
    struct Done {
      Application& app;
      ~Done() {
        if (--app.after_events_pending_ == 0) app.keys_.LetWaitingKeysIn();
      }
    } done{*this};
    action();
  };
  const int base = EventBase();
  if (dispatch_depth_ <= base) return Loop().Post(std::move(counted));
  after_event_.push_back({base, std::move(counted)});
}

void Application::End() {
  if (dispatch_depth_ == 0) EndNow();
  throw ProgramEnded{};
}

// Every window goes without its events; the objects stay until the application goes, since
// handlers of theirs may still be on the stack.
void Application::EndNow() {
  if (ended_) return;
  ended_ = true;
  const std::vector<Form*> forms = load_order_;
  for (Form* f : forms) Discard(*f);
  platform_.loop->Quit();
}

int Application::MsgBox(const std::string& text, int buttons, const std::string& title) {
  return Dialogs().MessageBox({text, buttons, title.empty() ? kProgramTitle : title});
}

std::string Application::InputBox(const std::string& prompt, const std::string& title,
                                  const std::string& default_text) {
  auto answer = Dialogs().InputBox({prompt, title.empty() ? kProgramTitle : title, default_text});
  return answer.value_or("");
}

void Application::DispatchTimerTick(const std::function<void()>& tick) {
  Dispatch([&] {
    ++timer_events_;
    struct Done {
      int& count;
      ~Done() { --count; }
    } done{timer_events_};
    tick();
  });
}

namespace {

// The events run below an event loop's call are not the tick's that made the call.
struct OwnEvents {
  explicit OwnEvents(int& count) : count_(count), saved_(count) { count_ = 0; }
  ~OwnEvents() { count_ = saved_; }
  OwnEvents(const OwnEvents&) = delete;
  OwnEvents& operator=(const OwnEvents&) = delete;

 private:
  int& count_;
  int saved_;
};

}  // namespace

class Application::LoopRun {
 public:
  LoopRun(Application& app, const Form* form, bool modal) : runs_(app.loop_runs_) {
    runs_.push_back({app.dispatch_depth_, form, modal});
  }
  ~LoopRun() { runs_.pop_back(); }
  LoopRun(const LoopRun&) = delete;
  LoopRun& operator=(const LoopRun&) = delete;

 private:
  std::vector<LoopDepth>& runs_;
};

// Every waiting key that may come in now does, each as an event of its own, as the toolkit's
// DoEvents empties the queue of messages: a key's turn is posted when the one before it is
// done, and a loop that runs one round of the events pending (Qt's) would let one key in per
// call, one per Morse character of a message being sent, while the keys typed behind it wait.
void Application::DoEvents() {
  OwnEvents own(timer_events_);
  LoopRun run(*this, nullptr, false);
  keys_.LetWaitingKeysIn();
  Loop().DoEvents();
  while (keys_.TurnPosted()) {
    const std::size_t turns = keys_.Turns();
    Loop().DoEvents();
    if (keys_.Turns() == turns) break;  // the loop ran no turn: it is not this call's to wait for
  }
}

// The keys that wait for another window come in while the modal window or dialog is up:
// typed before it came up, they are its keys, as they would be typed a moment later (the
// view gives a key struck on a window below a modal one to the modal window).
void Application::AsModal(const std::string& what, const std::function<void()>& show, const Form* form) {
  if (InTimerEvent() && modal_in_timer_watch_) modal_in_timer_watch_(what);
  OwnEvents own(timer_events_);
  LoopRun run(*this, form, true);
  keys_.LetWaitingKeysIn();
  show();
}

int Application::ModalsRunning() const {
  return static_cast<int>(std::count_if(loop_runs_.begin(), loop_runs_.end(), [](const LoopDepth& run) { return run.modal; }));
}

void Application::RunModal(Form& form) {
  AsModal("window " + form.Name() + " \"" + form.Caption() + "\"", [&] { Loop().RunModal(form); }, &form);
}

void Application::PaintNow() {
  if (view_ != nullptr) view_->PaintNow();
}

// The Tab takes its turn among the keys: those typed after the key that sent it come after.
void Application::SendTab() {
  auto tab = [this] {
    if (Form* f = active_form_) f->TabBy(false);
  };
  if (active_form_ == nullptr) return Loop().Post(tab);
  keys_.Send({active_form_, kTab, kTab, 0, tab, true, nullptr, nullptr});
}

}  // namespace ks::forms
