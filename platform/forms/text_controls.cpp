// Text boxes, labels, buttons, check and option buttons, frames.
#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/pasted_keys.h"

namespace ks::forms {

TextBox::TextBox(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::TextBox, std::move(name), container, index) {
  SetBackColor(colors::kWindowBackground);
}

// Keeps the caret within the text (caret 9 on "abc" becomes 3) and collapses the selection. Text
// is notified and Change raised only when the text differs, but Selection is always notified;
// Change comes after both notices.
void TextBox::ReplaceText(std::string text, int caret) {
  const bool changed = text != text_;
  text_ = std::move(text);
  sel_start_ = std::clamp(caret, 0, static_cast<int>(text_.size()));
  sel_length_ = 0;
  if (changed) Notify(Property::Text);
  Notify(Property::Selection);
  if (changed) Raise(Change);
}

// Setting the text from code puts the caret at the start.
void TextBox::SetText(const std::string& text) { ReplaceText(text, 0); }

void TextBox::SetSelStart(int start) {
  sel_start_ = std::clamp(start, 0, static_cast<int>(text_.size()));
  sel_length_ = 0;
  Notify(Property::Selection);
}

void TextBox::SetSelLength(int length) {
  // The length is limited to the characters after the start: on a 5-character text with the start
  // at 3, a length of 10 becomes 2.
  sel_length_ = std::clamp(length, 0, static_cast<int>(text_.size()) - sel_start_);
  Notify(Property::Selection);
}

// Relies on both setters keeping start and length within the text.
std::string TextBox::SelText() const { return text_.substr(static_cast<std::size_t>(sel_start_), static_cast<std::size_t>(sel_length_)); }

void TextBox::SetSelText(const std::string& text) {
  std::string next = text_;
  // The caret lands after the inserted text: "hello" with "ell" selected and "a" inserted gives
  // "hao", caret 2.
  next.replace(static_cast<std::size_t>(sel_start_), static_cast<std::size_t>(sel_length_), text);
  ReplaceText(std::move(next), sel_start_ + static_cast<int>(text.size()));
}

void TextBox::CopySelection() {
  // With nothing selected the clipboard keeps what it held.
  if (sel_length_ > 0) ParentForm().App().Dialogs().SetClipboardText(SelText());
}

void TextBox::DeleteSelectionOrNext() {
  // With no selection, the character after the caret is selected so that it is deleted; at the end
  // of the text nothing happens.
  if (sel_length_ == 0 && sel_start_ < static_cast<int>(text_.size())) sel_length_ = 1;
  if (sel_length_ > 0) SetSelText("");
}

// A paste from the clipboard comes from the key being struck (Ctrl+V, Shift+Insert), so its keys
// go ahead of the window's waiting keys. Text pasted through PasteText goes behind them.
void TextBox::Paste() { TypePasted(ParentForm().App().Dialogs().ClipboardText(), true); }

void TextBox::PasteText(const std::string& text) { TypePasted(text, false); }

// Pasted characters are struck as keys through the form, so the box's own key handling decides
// what lands in it. A paste cut at the limit beeps but still types the keys kept. A key whose form
// goes while it waits is struck on the window that then has the keyboard; with no strike_elsewhere
// it waits for a form.
void TextBox::TypePasted(const std::string& text, bool ahead) {
  if (Locked) return;
  Form& form = ParentForm();
  const PastedKeys pasted = KeysOfPaste(text, MultiLine);
  if (pasted.cut) form.App().Beep();
  std::vector<KeyQueue::Key> keys;
  keys.reserve(pasted.keys.size());
  for (const TypedKey& k : pasted.keys)
    keys.push_back({&form, k.key_code, k.key_ascii, k.shift, [&form, k] { form.KeyStroke(k.key_code, k.key_ascii, k.shift); },
                    false, [k](Form& on) { on.KeyStroke(k.key_code, k.key_ascii, k.shift); }, nullptr});
  form.App().Keys().TakeAll(std::move(keys), ahead);
}

void TextBox::DefaultKeyDown(int key_code, int shift) {
  const bool ctrl = (shift & kCtrlMask) != 0;
  const bool with_shift = (shift & kShiftMask) != 0;
  // Copying and Ctrl+A selecting work in a locked box; the editing keys below do not.
  if (key_code == kInsert && ctrl) CopySelection();
  // Ctrl+A selects the whole text, so that what is typed next replaces it.
  if (key_code == kKeyA && (shift & (kCtrlMask | kShiftMask | kAltMask)) == kCtrlMask) {
    sel_start_ = 0;
    sel_length_ = static_cast<int>(text_.size());
    Notify(Property::Selection);
  }
  if (Locked) return;
  // Shift+Delete cuts: copies, then removes the selection.
  if (key_code == kDelete && with_shift) {
    CopySelection();
    if (sel_length_ > 0) SetSelText("");
  } else if (key_code == kDelete) {
    DeleteSelectionOrNext();
  } else if (key_code == kInsert && with_shift) {
    Paste();
  }
}

void TextBox::DefaultKeyAction(int key_ascii) {
  // Ctrl+C copies even in a locked box.
  if (key_ascii == kCtrlC) CopySelection();
  if (Locked || key_ascii <= 0) return;
  if (key_ascii == kCtrlX) {
    CopySelection();
    if (sel_length_ > 0) SetSelText("");
    return;
  }
  if (key_ascii == kCtrlV) {
    Paste();
    return;
  }
  if (key_ascii == kBackspace) {
    // Removes the selection if there is one, else the character before the caret; at the start
    // nothing changes.
    if (sel_length_ > 0) {
      SetSelText("");
    } else if (sel_start_ > 0) {
      std::string next = text_;
      next.erase(static_cast<std::size_t>(sel_start_ - 1), 1);
      ReplaceText(std::move(next), sel_start_ - 1);
    }
    return;
  }
  if (key_ascii == kEnter) {
    // A single-line box ignores Enter; a multi-line one gets CR LF.
    if (MultiLine) SetSelText("\r\n");
    return;
  }
  // Other control characters are not typed, and Tab only in a multi-line box.
  if (key_ascii < kSpace && key_ascii != '\t') return;
  if (key_ascii == '\t' && !MultiLine) return;
  // The selection counts as room, since typing replaces it: with MaxLength 5, five characters and
  // two selected, 3 < 5 and the character is typed.
  if (MaxLength > 0 && static_cast<int>(text_.size()) - sel_length_ >= MaxLength) return;
  SetSelText(std::string(1, static_cast<char>(key_ascii)));
}

Label::Label(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::Label, std::move(name), container, index) {}

void Label::SetCaption(const std::string& caption) {
  // An unchanged caption raises nothing; a label, unlike the buttons, raises Change.
  if (caption == caption_) return;
  caption_ = caption;
  Notify(Property::Caption);
  Raise(Change);
}

void Label::SetTransparent(bool transparent) {
  if (transparent == Transparent) return;
  Transparent = transparent;
  Notify(Property::Colors);
}

CommandButton::CommandButton(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::CommandButton, std::move(name), container, index) {}

void CommandButton::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Notify(Property::Caption);
}

void CommandButton::DefaultKeyAction(int key_ascii) {
  // Enter or Space clicks the button.
  if (key_ascii == kEnter || key_ascii == kSpace) Raise(Click);
}

CheckBox::CheckBox(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::CheckBox, std::move(name), container, index) {}

void CheckBox::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Notify(Property::Caption);
}

void CheckBox::SetValue(int value) {
  // Click is raised on every change of value, including one made from code.
  if (value == value_) return;
  value_ = value;
  Notify(Property::Value);
  Raise(Click);
}

void CheckBox::DefaultKeyAction(int key_ascii) {
  if (key_ascii == kSpace) OperatorClick();
}

OptionButton::OptionButton(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::OptionButton, std::move(name), container, index) {}

void OptionButton::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Notify(Property::Caption);
}

void OptionButton::SetValue(bool value) {
  if (value == value_) return;
  value_ = value;
  // Choosing one option clears the others in the same container. Those get a Value notice but no
  // Click.
  if (value) {
    for (Control* c : ParentForm().Controls()) {
      if (c != this && c->Kind() == ControlKind::OptionButton && c->Container() == Container()) {
        auto* other = static_cast<OptionButton*>(c);
        if (other->value_) {
          other->value_ = false;
          other->Notify(Property::Value);
        }
      }
    }
  }
  Notify(Property::Value);
  // Clearing an option raises no Click.
  if (value) Raise(Click);
}

// Choosing an option already chosen does nothing, as SetValue returns early.
void OptionButton::OperatorClick() { SetValue(true); }

std::vector<OptionButton*> OptionButton::Group() const {
  std::vector<OptionButton*> group;
  for (Control* c : ParentForm().Controls())
    if (c->Kind() == ControlKind::OptionButton && c->Container() == Container() && (c == this || c->Usable()))
      group.push_back(static_cast<OptionButton*>(c));
  // Stable sort: options with the same TabIndex keep the form's control order.
  std::stable_sort(group.begin(), group.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  return group;
}

// The arrow keys move to the previous or next option of the group, round its end, and
// choose it.
void OptionButton::DefaultKeyDown(int key_code, int /*shift*/) {
  const int step = key_code == kLeft || key_code == kUp ? -1 : key_code == kRight || key_code == kDown ? 1 : 0;
  if (step == 0) return;
  const std::vector<OptionButton*> group = Group();
  const auto at = std::find(group.begin(), group.end(), this);
  if (group.size() < 2 || at == group.end()) return;
  const auto n = static_cast<std::ptrdiff_t>(group.size());
  // Wraps round: with three options and the first focused, a step of -1 gives (0 - 1 + 3) % 3 = 2,
  // the last one.
  OptionButton* next = group[static_cast<std::size_t>(((at - group.begin()) + step + n) % n)];
  ParentForm().MoveFocusTo(next);
  // The option is chosen only if focus really reached it.
  if (next->HasFocus()) next->OperatorClick();
}

Frame::Frame(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::Frame, std::move(name), container, index) {}

void Frame::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Notify(Property::Caption);
}

}  // namespace ks::forms
