/*
 * Holds one window's state (geometry, caption, font, colours, visibility, focus and its registered
 * controls) and reports each change to the application's view, but only while the window is
 * loaded. Operator actions arrive through the ...By methods and through Show, ShowModal and TabBy,
 * each wrapped in Application::Dispatch so its handlers run as one event. Controls register
 * themselves in creation order, which sets their starting tab index. NextTabStop picks the tab
 * order and MoveFocusTo fires LostFocus and GotFocus. The application calls MarkLoaded and
 * MarkUnloaded around Form_Load and around the unload events.
 */
#include "platform/forms/form.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/form_resize.h"
#include "platform/forms/view.h"

namespace ks::forms {
namespace {
constexpr float kBorder = Form::kBorderWidth;
constexpr float kCaption = Form::kCaptionHeight;
constexpr float kMenuBar = Form::kMenuBarHeight;
}  // namespace

Form::Form(Application& app, std::string name) : app_(app), name_(std::move(name)) {}

Form::~Form() {
  // Members (the controls) unregister themselves as they go; nothing may call back here.
  active_ = nullptr;
}

void Form::SetCaption(const std::string& caption) {
  // Setting the same caption again returns here, so the view is not told of a change that did not
  // happen.
  if (caption == caption_) return;
  caption_ = caption;
  Notify(Property::Caption);
}

void Form::SetLeft(float v) { Move(v, top_, width_, height_); }
void Form::SetTop(float v) { Move(left_, v, width_, height_); }
void Form::SetWidth(float v) { Move(left_, top_, v, height_); }
void Form::SetHeight(float v) { Move(left_, top_, width_, v); }

void Form::Move(float left, float top, float width, float height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // This is computed before the fields are overwritten, since it compares against the old size.
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  // Negative sizes are clamped, e.g. Move(0, 0, -5, 20) stores width 0 and height 20.
  width_ = std::max(width, 0.0f);
  height_ = std::max(height, 0.0f);
  Notify(Property::Geometry);
  // A pure move only notifies the view. Form_Resize runs only when the size changed and the window
  // is loaded.
  if (resized && loaded_) Form_Resize();
}

bool Form::HasMenuBar() const {
  // Only a visible top-level menu (one with no parent menu) makes a menu bar. Submenus and hidden
  // menus do not.
  return std::any_of(controls_.begin(), controls_.end(), [](Control* c) {
    return c->Kind() == ControlKind::Menu && static_cast<Menu*>(c)->ParentMenu() == nullptr && c->Visible();
  });
}

Menu* Form::MenuOfAccessKey(char letter) const {
  for (Control* c : controls_) {
    if (c->Kind() != ControlKind::Menu) continue;
    auto* menu = static_cast<Menu*>(c);
    if (menu->ParentMenu() == nullptr && menu->Visible() && menu->Enabled() && menu->AccessKey() == letter) return menu;
  }
  return nullptr;
}

CommandButton* Form::ButtonOfAccessKey(char letter) const {
  for (Control* c : controls_) {
    if (c->Kind() != ControlKind::CommandButton || !c->Usable()) continue;
    auto* button = static_cast<CommandButton*>(c);
    if (AccessKeyOf(button->Caption()) == letter) return button;
  }
  return nullptr;
}

// The client width is the outer width less a border on each side, never below 0.
float Form::ScaleWidth() const { return std::max(0.0f, width_ - 2 * kBorder); }

float Form::ScaleHeight() const {
  return std::max(0.0f, height_ - kCaption - 2 * kBorder - (HasMenuBar() ? kMenuBar : 0));
}

void Form::SetClientSize(float width, float height) {
  // This is the inverse of ScaleWidth and ScaleHeight as they stand now, so ScaleWidth() then
  // returns width. A menu bar shown later takes its height out of the client height.
  Move(left_, top_, width + 2 * kBorder, height + kCaption + 2 * kBorder + (HasMenuBar() ? kMenuBar : 0));
}

void Form::SetFont(const Font& f) {
  if (f == font_) return;
  font_ = f;
  Notify(Property::Font);
}

void Form::SetFontSize(float size) {
  // Works on a copy so that SetFont's equality check sees the new size and notifies the view.
  Font f = font_;
  f.size = size;
  SetFont(f);
}

void Form::SetBackColor(Color c) {
  if (c == back_color_) return;
  back_color_ = c;
  Notify(Property::Colors);
}

void Form::SetWindowState(WindowState s) {
  if (s == window_state_) return;
  window_state_ = s;
  Notify(Property::WindowState);
}

void Form::SetMousePointer(MousePointer p) {
  if (p == mouse_pointer_) return;
  mouse_pointer_ = p;
  Notify(Property::MousePointer);
}

Control* Form::FindControl(const std::string& name, int index) const {
  for (Control* c : controls_)
    if (c->Name() == name && c->Index() == index) return c;
  return nullptr;
}

void Form::Show() {
  if (!loaded_) return;
  app_.Dispatch([&] {
    // KeepWithinScreen and FormShown run only when the window becomes visible. Activation runs on
    // every Show, so showing a visible window brings it back to the front.
    if (!visible_) {
      KeepWithinScreen(*this);
      visible_ = true;
      if (View* v = app_.GetView()) v->FormShown(*this, modal_depth_ > 0);
    }
    ActivateBy();
  });
}

void Form::ShowModal() {
  if (!loaded_) return;
  app_.Dispatch([&] {
    // The depth is raised before FormShown, so the view hears of a modal display. A plain Show
    // from inside it is reported as modal as well.
    ++modal_depth_;
    if (!visible_) KeepWithinScreen(*this);
    visible_ = true;
    if (View* v = app_.GetView()) v->FormShown(*this, true);
    ActivateBy();
    struct Shown {
      Form& form;
      ~Shown() {
        // This runs when RunModal returns or throws. The keys saved by Hide are dropped only when
        // the outermost modal display of this window ends.
        if (--form.modal_depth_ == 0) form.closing_keys_.reset();
      }
    } shown{*this};
    app_.RunModal(*this);
  });
}

void Form::ActivateBy() {
  if (!visible_) return;
  Form* previous = app_.ActiveForm();
  if (previous != this) {
    // Form_Deactivate is skipped for a previous window that has already been unloaded.
    if (previous != nullptr && previous->loaded_) previous->Form_Deactivate();
    app_.SetActiveForm(this);
    Form_Activate();
  }
  if (active_ == nullptr && loaded_) {
    // A window that gains activation with no focused control gives the focus to its first tab
    // stop.
    if (Control* first = NextTabStop(nullptr, false)) MoveFocusTo(first);
  }
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  // The keys typed behind the one that closed a modal window belong to the window beneath,
  // once the handler that showed this one has gone on to its end, as they would come in
  // after it on the platform whose windows these are.
  if (modal_depth_ > 0 && !closing_keys_) closing_keys_.emplace(app_.Keys());
  // The application is left with no active window. The next window shown or activated takes that
  // place and the waiting keys.
  if (app_.ActiveForm() == this) app_.SetActiveForm(nullptr);
  if (View* v = app_.GetView()) v->FormHidden(*this);
}

bool Form::Unload() { return app_.UnloadWithEvents(*this, UnloadMode::Code); }

void Form::MouseDownBy(int button, int shift, float x, float y) {
  // Mouse events are dropped while the window is unloaded or hidden.
  if (!loaded_ || !visible_) return;
  app_.Dispatch([&] { Form_MouseDown(button, shift, x, y); });
}

void Form::MouseUpBy(int button, int shift, float x, float y) {
  if (!loaded_ || !visible_) return;
  app_.Dispatch([&] {
    Form_MouseUp(button, shift, x, y);
    // Click follows MouseUp only for the left button, and only if the MouseUp handler did not
    // unload the window.
    if (button == kLeftButton && loaded_) Form_Click();
  });
}

void Form::MouseMoveBy(int button, int shift, float x, float y) {
  if (!loaded_ || !visible_) return;
  app_.Dispatch([&] { Form_MouseMove(button, shift, x, y); });
}

bool Form::CloseBy() {
  // A window without a control box cannot be closed this way, and the call returns false.
  if (!loaded_ || !ControlBox) return false;
  bool closed = false;
  app_.Dispatch([&] {
    if (CloseBoxHides) {
      Hide();
      closed = true;
      return;
    }
    // The result is false when a QueryUnload or Unload handler cancelled.
    closed = app_.UnloadWithEvents(*this, UnloadMode::CloseBox);
  });
  return closed;
}

void Form::RegisterControl(Control* c) {
  // The tab index is the control's position at registration: the first control gets 0.
  c->SetTabIndex(static_cast<int>(controls_.size()));
  controls_.push_back(c);
  // A control made while the window is loaded is still only its base here: the view hears
  // of it once it is whole (its first change, or the end of a control array's Load).
  if (loaded_) added_.push_back(c);
}

void Form::AnnounceAddedControls() {
  if (added_.empty()) return;
  // The pending list is taken out before the view is called, so a control added during
  // ControlAdded is queued again rather than lost.
  const std::vector<Control*> added = std::move(added_);
  added_.clear();
  if (!loaded_) return;
  if (View* v = app_.GetView())
    for (Control* c : added) v->ControlAdded(*c);
}

void Form::UnregisterControl(Control* c) {
  if (active_ == c) active_ = nullptr;
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  // A control still in added_ was never announced, so the view is not told of its removal.
  const bool announced = std::find(added_.begin(), added_.end(), c) == added_.end();
  added_.erase(std::remove(added_.begin(), added_.end(), c), added_.end());
  if (loaded_ && announced) {
    if (View* v = app_.GetView()) v->ControlRemoved(*c);
  }
}

// LostFocus of the old control, then GotFocus of the new one. When a LostFocus handler sends
// the focus elsewhere (back into a box that failed its check, say), the control that was
// about to receive the focus gets neither event.
void Form::MoveFocusTo(Control* c, bool by_tab) {
  if (c == active_) return;
  if (c != nullptr && !(c->CanTakeFocus() && c->Visible() && c->EffectivelyEnabled())) return;
  Control* old = active_;
  // A control whose focus was still arriving never had its GotFocus, so it gets no LostFocus
  // either.
  const bool old_had_focus = old != nullptr && old != arriving_;
  active_ = c;
  arriving_ = c;
  if (View* v = app_.GetView()) v->FocusChanged(*this, c);
  if (old_had_focus && old->LostFocus) old->LostFocus();
  if (active_ == c) {
    arriving_ = nullptr;
    // Tabbing into a text box selects its whole text.
    if (by_tab && c != nullptr && c->Kind() == ControlKind::TextBox) {
      auto* box = static_cast<TextBox*>(c);
      box->SetSelStart(0);
      box->SetSelLength(static_cast<int>(box->Text().size()));
    }
    if (c != nullptr && c->GotFocus) c->GotFocus();
  }
}

namespace {

// A control other than an option button; or the chosen option of its group; or, in a group
// with none chosen, its first option.
bool IsGroupStop(Control& c) {
  if (c.Kind() != ControlKind::OptionButton) return true;
  auto& option = static_cast<OptionButton&>(c);
  if (option.Value()) return true;
  const std::vector<OptionButton*> group = option.Group();
  // A chosen option that is not usable does not count, so the group's first option stays a stop.
  if (std::any_of(group.begin(), group.end(), [](OptionButton* o) { return o->Value() && o->Usable(); })) return false;
  return !group.empty() && group.front() == &option;
}

}  // namespace

Control* Form::NextTabStop(Control* from, bool backwards) const {
  std::vector<Control*> stops;
  for (Control* c : controls_)
    if (c->CanTakeFocus() && c->TabStop() && c->Usable() && (c == from || IsGroupStop(*c))) stops.push_back(c);
  if (stops.empty()) return nullptr;
  // stable_sort keeps registration order among controls with equal TabIndex.
  std::stable_sort(stops.begin(), stops.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  auto it = std::find(stops.begin(), stops.end(), from);
  if (it == stops.end()) return backwards ? stops.back() : stops.front();
  const std::size_t n = stops.size();
  const std::size_t i = static_cast<std::size_t>(it - stops.begin());
  // The order wraps around. With 3 stops, forward from i=2 gives 0, and backwards from i=0 gives
  // (0+3-1)%3 = 2.
  return stops[backwards ? (i + n - 1) % n : (i + 1) % n];
}

void Form::TabBy(bool backwards) {
  app_.Dispatch([&] {
    if (Control* next = NextTabStop(active_, backwards)) MoveFocusTo(next, true);
  });
}

CommandButton* Form::DefaultButton() const {
  // The first usable Default button in registration order wins.
  for (Control* c : controls_)
    if (c->Kind() == ControlKind::CommandButton && static_cast<CommandButton*>(c)->Default && c->Usable())
      return static_cast<CommandButton*>(c);
  return nullptr;
}

CommandButton* Form::CancelButton() const {
  for (Control* c : controls_)
    if (c->Kind() == ControlKind::CommandButton && static_cast<CommandButton*>(c)->Cancel && c->Usable())
      return static_cast<CommandButton*>(c);
  return nullptr;
}

void Form::NotifyControl(Control& c, Property p) {
  if (!loaded_) return;
  // Pending controls are announced first, so the view knows a control before it hears of its
  // change.
  AnnounceAddedControls();
  if (View* v = app_.GetView()) v->ControlChanged(c, p);
}

void Form::Notify(Property p) {
  if (!loaded_) return;
  if (View* v = app_.GetView()) v->FormChanged(*this, p);
}

void Form::MarkUnloaded() {
  // Controls are told first. Hide then clears this window as the active one, and the focus and
  // pending list are reset.
  for (Control* c : controls_) c->FormUnloading();
  if (visible_) Hide();
  loaded_ = false;
  active_ = nullptr;
  added_.clear();
}

void Form::MarkLoaded() {
  loaded_ = true;
  added_.clear();  // the load tells the view of every control
  for (Control* c : controls_) c->FormLoading();
}

}  // namespace ks::forms
