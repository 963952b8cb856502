#include "tests/typed_ahead/window_probe.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "keying/windows/CWFrm.h"
#include "logstore/log_store.h"
#include "mainwin/windows/Infrm.h"
#include "mainwin/windows/Outfrm.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless.h"
#include "platform/forms/listview.h"
#include "platform/forms/pasted_keys.h"
#include "platform/forms/view.h"
#include "platform/forms/window_classes.h"
#include "platform/io/files.h"
#include "platform/io/settings_store.h"
#include "platform/vb/constants.h"
#include "startup/windows/frmSplash.h"
#include "startup/windows/supplied_files.h"
#include "station/station_settings.h"
#include "station/windows/frmStationID.h"
#include "tests/rig/rig_settings_text.h"
#include "tests/support/temp_dir.h"

namespace ks::listing {
namespace {

namespace fs = std::filesystem;

// The program's windows and dialogs as they come and go, into the record of the key struck.
// A window that goes hands the keyboard back to the one it was shown from, as the view does.
class RecordingView final : public forms::View {
 public:
  RecordingView(forms::Application& app, std::vector<std::string>*& into) : app_(app), into_(into) {}
  void FormShown(forms::Form& form, bool modal) override {
    Note((modal ? "modal " : "show ") + form.Name());
    shown_.insert(form.Name());
    if (forms::Form* active = app_.ActiveForm(); active != &form) shown_from_[&form] = active;
    if (shown_from_.count(&form) == 0) shown_from_[&form] = nullptr;
  }
  void FormHidden(forms::Form& form) override {
    Note("hide " + form.Name());
    Going(form, false);
  }
  void FormUnloaded(forms::Form& form) override {
    Note("unload " + form.Name());
    Going(form, true);
  }
  // Where the keyboard went as the last window went; null when none is known.
  forms::Form* ReturnedTo() const { return returned_to_; }
  void FormChanged(forms::Form&, forms::Property) override {}
  void ControlChanged(forms::Control&, forms::Property) override {}
  void ControlAdded(forms::Control&) override {}
  void ControlRemoved(forms::Control&) override {}
  void FocusChanged(forms::Form&, forms::Control*) override {}
  void Note(const std::string& what) {
    if (into_ != nullptr) into_->push_back(what);
  }
  bool WasShown(const std::string& name) const { return shown_.count(name) > 0; }

 private:
  void Going(forms::Form& form, bool unloaded) {
    auto it = shown_from_.find(&form);
    if (it == shown_from_.end()) return;
    forms::Form* back = it->second;
    returned_to_ = back;
    for (auto& [shown, from] : shown_from_) {
      if (from == &form) from = back;
    }
    if (unloaded) shown_from_.erase(&form);
  }
  forms::Application& app_;
  std::vector<std::string>*& into_;
  std::set<std::string> shown_;
  std::map<forms::Form*, forms::Form*> shown_from_;
  forms::Form* returned_to_ = nullptr;
};

// Dialogs answered as an operator's Enter answers them (OK, Yes, the text offered), a file
// dialog cancelled; each noted as the program's trace names it.
class RecordingServices final : public forms::Services {
 public:
  explicit RecordingServices(RecordingView& view) : view_(view) {}
  int MessageBox(const forms::MessageBoxRequest& request) override {
    view_.Note("MsgBox " + request.title);
    switch (request.buttons & 7) {
      case 2: return vb::vbAbort;
      case 3: case 4: return vb::vbYes;
      case 5: return vb::vbRetry;
      default: return vb::vbOK;
    }
  }
  std::optional<std::string> InputBox(const forms::InputBoxRequest& request) override {
    view_.Note("InputBox " + request.title);
    return request.default_text;
  }
  forms::FileDialogResult FileDialog(const forms::FileDialogRequest& request) override {
    view_.Note("FileDialog " + request.title);
    return {};
  }
  forms::ColorDialogResult ColorDialog(const forms::ColorDialogRequest&) override {
    view_.Note("ColorDialog");
    return {};
  }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  std::string ClipboardText() override { return clipboard_; }
  void Beep() override {}

 private:
  RecordingView& view_;
  std::string clipboard_;
};

std::string ControlName(const forms::Control& c) {
  return c.Index() < 0 ? c.Name() : c.Name() + "(" + std::to_string(c.Index()) + ")";
}

// The key code of an xdotool key name without modifiers; 0 when it is a character's.
int KeyCodeOf(const std::string& key) {
  static const std::map<std::string, int> named = {
      {"Return", vb::vbKeyReturn}, {"Escape", vb::vbKeyEscape}, {"Tab", vb::vbKeyTab},
      {"BackSpace", vb::vbKeyBack}, {"Home", vb::vbKeyHome},     {"End", vb::vbKeyEnd},
      {"Up", vb::vbKeyUp},         {"Down", vb::vbKeyDown},     {"Left", vb::vbKeyLeft},
      {"Right", vb::vbKeyRight},   {"Delete", vb::vbKeyDelete}};
  if (auto it = named.find(key); it != named.end()) return it->second;
  if (key.size() >= 2 && key[0] == 'F' && std::all_of(key.begin() + 1, key.end(), ::isdigit)) {
    return vb::vbKeyF1 + std::stoi(key.substr(1)) - 1;
  }
  return 0;
}

char CharacterOf(const std::string& key) {
  static const std::map<std::string, char> named = {{"space", ' '}, {"period", '.'}, {"minus", '-'}};
  if (auto it = named.find(key); it != named.end()) return it->second;
  if (key.size() == 1) return key[0];
  if (key.rfind("shift+", 0) == 0 && key.size() == 7) return static_cast<char>(std::toupper(key[6]));
  return 0;
}

// The usable items of `menu` (its children, or the menu bar's menus when null), in order.
std::vector<forms::Menu*> ItemsOf(const forms::Form& form, const forms::Menu* menu) {
  std::vector<forms::Menu*> items;
  for (forms::Control* c : form.Controls()) {
    if (c->Kind() != forms::ControlKind::Menu) continue;
    auto* m = static_cast<forms::Menu*>(c);
    if (m->ParentMenu() == menu && m->Visible() && m->Enabled() && !m->IsSeparator()) items.push_back(m);
  }
  return items;
}

bool HasItems(const forms::Form& form, const forms::Menu* menu) { return !ItemsOf(form, menu).empty(); }

// A pseudo-terminal whose far end no one reads: a port that opens, for a radio that is polled
// or a keyer.
class SilentLine {
 public:
  SilentLine() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
    path_ = ::ptsname(master_);
  }
  ~SilentLine() { ::close(master_); }
  SilentLine(const SilentLine&) = delete;
  SilentLine& operator=(const SilentLine&) = delete;
  const std::string& Path() const { return path_; }

 private:
  int master_ = -1;
  std::string path_;
};

// The typed-ahead runs' time zone (TZ=EST5).
constexpr int kLocalOffsetMinutes = -300;

class Run {
 public:
  Run(const fs::path& data, Station station, Devices devices, int contacts) : station_(station), devices_(devices) {
    h_.env().Set("HOME", home_.path().string());
    h_.clock().SetUtc({2013, 10, 12, 20, 0, 0});
    h_.clock().SetLocalOffsetMinutes(kLocalOffsetMinutes);
    app().SetStartDirectory(work_.path());
    app().State<SuppliedFiles>().Folder = data;
    // The working folder as the operator's first run has it: the supplied files (the pictures
    // and sounds, which the program only reads, by links).
    for (const auto& entry : fs::directory_iterator(data)) {
      if (!entry.is_regular_file()) continue;
      const fs::path to = work_.path() / entry.path().filename();
      if (entry.path().extension() == ".txt") {
        fs::copy_file(entry.path(), to);
      } else {
        fs::create_symlink(entry.path(), to);
      }
    }
    if (devices_.rig) {
      radio_.emplace();
      app().Settings().SaveSetting("Keystone", "SerialPorts", "Port1", radio_->Path());
      io::WriteFileAtomic(work_.path() / "RigCntrl.txt", testing::RigSettingsText("Kenwood", "FA;", "MD;"));
    }
    std::string log;
    for (int i = 1; i <= contacts; ++i) {
      LogRecord r;
      // A station of Maine, as an in-state window logs it; a Pennsylvania county, as the
      // out-of-state window does.
      r.LogCall = "W" + std::to_string(i) + "AW";
      r.LogSPC = station_ == Station::Out ? "" : "ME";
      r.LogCounty = station_ == Station::Out ? "York" : "";
      r.LogCountySent = station_ == Station::Out ? "" : "Lehigh";
      r.LogSerialSent = std::to_string(i);
      r.LogDate = "2013/10/12";
      r.LogTime = "15:00:00";
      r.LogMode = "CW";
      r.LogBand = "20";
      r.LogPoints = 2;
      r.LogSerialReceived = std::to_string(i);
      log += FormatLogLine(r);
    }
    io::WriteFileAtomic(work_.path() / "log.txt", log);
    app().SetView(&view_);
    h_.dialogs().ShowDialogsBy(&services_);
  }
  ~Run() {
    app().SetView(nullptr);
    h_.dialogs().ShowDialogsBy(nullptr);
  }

  forms::Application& app() { return h_.app(); }

  // The start-up up to the setup window, then the station's choices in it.
  void StartUp() {
    into_ = &probe_.startup;
    app().Get<frmSplash>();
    h_.loop().RunPosted();
    frmStationID* setup = app().IfLoaded<frmStationID>();
    if (setup == nullptr) throw std::runtime_error("the start-up showed no setup window");
    setup->Text1.SetText("W3ABC");
    setup->Text8.SetText("Lehigh");
    (station_ == Station::Out ? setup->Option2 : setup->Option1).SetValue(true);
    if (station_ != Station::Out) (station_ == Station::Rover ? setup->Option4 : setup->Option3).SetValue(true);
    if (devices_.rig) app().State<StationSettings>().RigName = "Kenwood";
    if (devices_.cw) {
      // The keyer's choices as the CW window's operator makes them: DTR of port 2.
      keyer_.emplace();
      app().Settings().SaveSetting("Keystone", "SerialPorts", "Port2", keyer_->Path());
      CWFrm& cw = app().Get<CWFrm>();
      cw.Text10.SetText("2");
      cw.Option2.SetValue(true);
    }
  }

  void ToMain() {
    frmStationID* setup = app().IfLoaded<frmStationID>();
    setup->Command1.ClickBy();
    h_.loop().RunPosted();
    if (app().IfLoaded<Outfrm>() == nullptr && app().IfLoaded<Infrm>() == nullptr) {
      throw std::runtime_error("the setup window's Done opened no main window");
    }
  }

  Probe Strike(const std::vector<std::string>& keys) {
    log_before_ = LogBytes();
    probe_.events.assign(keys.size(), {});
    keys_.assign(keys.begin(), keys.end());
    // Each modal window takes the keys behind the one that showed it, while it is up.
    for (const ClassInfo& c : ProgramWindowClasses()) {
      for (int i = 0; i < 4; ++i) h_.loop().ScriptModal(c.name, [this](forms::Form& modal) { StrikeRest(&modal); });
    }
    striking_ = true;
    StrikeRest(nullptr);
    h_.loop().RunPosted();
    if (!inspected_) InspectNow();
    into_ = nullptr;
    probe_.ended = probe_.ended || app().Ended();
    for (forms::Form* f : app().LoadedForms()) {
      if (!view_.WasShown(f->Name())) probe_.never_shown.push_back(f->Name());
    }
    return probe_;
  }

 private:
  std::string LogBytes() const {
    std::string bytes;
    io::ReadFile(work_.path() / "log.txt", bytes, 1 << 20);
    return bytes;
  }

  // The window the keyboard is at: the active one, else the one shown last that is still up
  // (the window system activates it as the one above goes).
  forms::Form* KeyboardForm() {
    if (app().Ended()) return nullptr;
    if (forms::Form* active = app().ActiveForm(); active != nullptr && active->Visible()) return active;
    const std::vector<forms::Form*> loaded = app().LoadedForms();
    forms::Form* back = view_.ReturnedTo();
    if (back != nullptr && std::find(loaded.begin(), loaded.end(), back) != loaded.end() && back->Visible()) {
      back->ActivateBy();
      return back;
    }
    forms::Form* top = nullptr;
    for (forms::Form* f : loaded) {
      if (f->Visible() && (top == nullptr || f->IsModal() || !top->IsModal())) top = f;
    }
    if (top != nullptr) top->ActivateBy();
    return top;
  }

  // The keys left, struck one after another; within `modal` when a modal window that a key
  // showed runs them. The window with the keyboard is looked at once the keys are done: within
  // the modal window while it is still up (it holds the program), else once the key that closed
  // it has run to its end, with what it left to be done after it.
  void StrikeRest(forms::Form* modal) {
    if (!striking_) return;
    while (!keys_.empty() && !app().Ended()) {
      const std::string key = keys_.front();
      keys_.pop_front();
      into_ = &probe_.events[probe_.events.size() - keys_.size() - 1];
      forms::Form* on = KeyboardForm();
      if (on == nullptr) break;
      StrikeOn(*on, key);
      h_.loop().RunPosted();
    }
    if (!inspected_ && modal != nullptr && modal->Visible() && modal->IsModal() && !app().Ended()) InspectNow();
  }

  // The run is over once looked at: the modal windows still up go at once, rather than on
  // their timers.
  void InspectNow() {
    inspected_ = true;
    probe_.ended = app().Ended();
    probe_.log_changed = LogBytes() != log_before_;
    if (forms::Form* on = KeyboardForm()) probe_.after = Inspect(*on);
    for (forms::Form* f : app().LoadedForms()) {
      if (f->Visible()) probe_.visible.push_back(f->Name());
    }
    into_ = nullptr;
    h_.loop().Quit();
  }

  void StrikeOn(forms::Form& form, const std::string& key) {
    if (open_menu_ != nullptr) return StrikeInMenu(form, key);
    if (key == "close_box") {
      form.CloseBy();
      return;
    }
    if (key.rfind("alt+", 0) == 0 && key.size() == 5) {
      const char letter = static_cast<char>(std::toupper(key[4]));
      // As the view does: a button of the letter is clicked, else its menu opens.
      if (forms::CommandButton* button = form.ButtonOfAccessKey(letter)) {
        button->ClickBy();
      } else if (forms::Menu* menu = form.MenuOfAccessKey(letter)) {
        OpenOrChoose(*menu);
      }
      return;
    }
    if (key.rfind("ctrl+", 0) == 0 && key.size() == 6) {
      form.PressKey(std::toupper(key[5]), forms::kCtrlMask);
      return;
    }
    if (key == "Home" || key == "End") {
      // A list view's first or last row, as the view chooses it by the key.
      forms::Control* focus = form.ActiveControl();
      if (focus != nullptr && focus->Kind() == forms::ControlKind::ListView) {
        auto* list = static_cast<forms::ListView*>(focus);
        if (list->ItemCount() > 0) list->ClickItemBy(key == "Home" ? 1 : list->ItemCount());
        return;
      }
    }
    if (const int code = KeyCodeOf(key)) {
      form.PressKey(code);
      return;
    }
    if (const char ch = CharacterOf(key)) {
      const forms::TypedKey typed = forms::KeyOfCharacter(static_cast<unsigned char>(ch));
      form.TypeKey(typed.key_code, typed.key_ascii, typed.shift);
      return;
    }
    throw std::runtime_error("no such key: " + key);
  }

  // A menu opened from the keyboard shows its first item highlighted; an item without items
  // is chosen at once.
  void OpenOrChoose(forms::Menu& menu) {
    if (!HasItems(menu.ParentForm(), &menu)) {
      open_menu_ = nullptr;
      menu.ChooseBy();
      return;
    }
    open_menu_ = &menu;
    highlighted_ = 0;
  }

  void StrikeInMenu(forms::Form& form, const std::string& key) {
    const std::vector<forms::Menu*> items = ItemsOf(form, open_menu_);
    if (key == "Escape" || items.empty()) {
      open_menu_ = nullptr;
      return;
    }
    const int count = static_cast<int>(items.size());
    if (key == "Down" || key == "Up") {
      highlighted_ = (highlighted_ + (key == "Down" ? 1 : count - 1)) % count;
      return;
    }
    if (key == "Return" || key == "Right") {
      OpenOrChoose(*items[static_cast<std::size_t>(highlighted_)]);
      return;
    }
    const char letter = CharacterOf(key);
    for (forms::Menu* item : items) {
      if (letter != 0 && item->AccessKey() == std::toupper(letter)) return OpenOrChoose(*item);
    }
  }

  KeyboardWindow Inspect(forms::Form& form) {
    KeyboardWindow w;
    w.name = form.Name();
    w.caption = form.Caption();
    w.modal = form.IsModal();
    w.control_box = form.ControlBox;
    forms::Control* focus = form.ActiveControl();
    w.focus = focus != nullptr ? ControlName(*focus) : "";
    w.focus_kind = focus != nullptr ? forms::KindName(focus->Kind()) : "";
    for (forms::Control* c = focus; c != nullptr;) {
      c = form.NextTabStop(c, false);
      if (c == nullptr || c == focus || w.tab_order.size() > 200) break;
      w.tab_order.push_back(ControlName(*c));
      w.tab_kinds.push_back(forms::KindName(c->Kind()));
      w.group_sizes.push_back(c->Kind() == forms::ControlKind::OptionButton
                                  ? static_cast<forms::OptionButton*>(c)->Group().size()
                                  : 0);
    }
    for (forms::Control* c : form.Controls()) {
      if (c->Kind() == forms::ControlKind::ListView && static_cast<forms::ListView*>(c)->ItemCount() > 0) {
        w.list_has_rows = true;
      }
      if ((c->Kind() == forms::ControlKind::OptionButton && static_cast<forms::OptionButton*>(c)->Value()) ||
          (c->Kind() == forms::ControlKind::CheckBox && static_cast<forms::CheckBox*>(c)->Value() != 0)) {
        w.choices.push_back(ControlName(*c));
      }
      if (c->Kind() != forms::ControlKind::CommandButton || !c->Usable()) continue;
      auto* b = static_cast<forms::CommandButton*>(c);
      const char access = forms::AccessKeyOf(b->Caption());
      w.buttons.push_back({ControlName(*b), b->Caption(), form.ButtonOfAccessKey(access) == b ? access : '\0',
                           b->Default, b->Cancel});
    }
    ListMenuItems(form, nullptr, {}, "", w.menu_items);
    return w;
  }

  // The keys to each item: Alt and the menu's letter, then each item's letter, or Down to it
  // (the first is highlighted as the menu opens) and Enter where it has none.
  static void ListMenuItems(const forms::Form& form, const forms::Menu* menu, const std::vector<std::string>& keys,
                            const std::string& captions, std::vector<MenuItem>& into) {
    const std::vector<forms::Menu*> items = ItemsOf(form, menu);
    for (std::size_t i = 0; i < items.size(); ++i) {
      forms::Menu* item = items[i];
      std::vector<std::string> to = keys;
      const char letter = item->AccessKey();
      if (menu == nullptr) {
        if (letter == 0) continue;  // a menu of the bar without a letter: only the mouse opens it
        to.push_back(std::string("alt+") + static_cast<char>(std::tolower(letter)));
      } else if (letter != 0) {
        to.push_back(std::string(1, static_cast<char>(std::tolower(letter))));
      } else {
        to.insert(to.end(), i, "Down");
        to.push_back(HasItems(form, item) ? "Right" : "Return");
      }
      const std::string named = captions.empty() ? item->Caption() : captions + " > " + item->Caption();
      if (HasItems(form, item)) {
        ListMenuItems(form, item, to, named, into);
      } else {
        into.push_back({to, named});
      }
    }
  }

  Station station_;
  Devices devices_;
  std::optional<SilentLine> radio_;
  std::optional<SilentLine> keyer_;
  forms::Headless h_{forms::Screen::FromPixels(1366, 768)};
  testing::TempDir home_;
  testing::TempDir work_;
  std::vector<std::string>* into_ = nullptr;
  RecordingView view_{h_.app(), into_};
  RecordingServices services_{view_};
  Probe probe_;
  std::string log_before_;
  std::deque<std::string> keys_;
  bool striking_ = false;
  bool inspected_ = false;
  forms::Menu* open_menu_ = nullptr;
  int highlighted_ = 0;
};

}  // namespace

bool KeyboardWindow::SameAs(const KeyboardWindow& other) const {
  const auto names = [](const std::vector<Button>& buttons) {
    std::vector<std::string> n;
    for (const Button& b : buttons) n.push_back(b.name + "|" + b.caption);
    return n;
  };
  return name == other.name && focus == other.focus && tab_order == other.tab_order && choices == other.choices &&
         names(buttons) == names(other.buttons) && list_has_rows == other.list_has_rows;
}

std::vector<std::string> DeviceNames(Devices devices) {
  std::vector<std::string> names;
  if (devices.rig) names.push_back("rig");
  if (devices.cw) names.push_back("cw");
  return names;
}

const char* StationName(Station station) {
  switch (station) {
    case Station::Out: return "out";
    case Station::In: return "in";
    case Station::Rover: return "rover";
  }
  return "";
}

Probe RunProbe(const fs::path& data, Station station, Devices devices, From from, const std::vector<std::string>& keys,
               int contacts) {
  Run run(data, station, devices, contacts);
  run.StartUp();
  if (from == From::Main) run.ToMain();
  return run.Strike(keys);
}

std::vector<ClassInfo> ProgramWindowClasses() {
  static const std::vector<ClassInfo> classes = [] {
    std::vector<ClassInfo> found;
    forms::Headless h;
    for (const forms::WindowClass& c : forms::WindowClasses()) {
      std::unique_ptr<forms::Form> form = c.make(h.app());
      found.push_back({c.type, form->Name(), form->Caption()});
    }
    std::sort(found.begin(), found.end(), [](const ClassInfo& a, const ClassInfo& b) { return a.name < b.name; });
    return found;
  }();
  return classes;
}

}  // namespace ks::listing
