#pragma once
// One run of the program without a display (the headless platform, on virtual time): its
// start-up from the supplied files, as a station out of the state, in it, or a rover (its call
// W3ABC, its county Lehigh), with a log of a few contacts; then keys struck one after another into the window that has the
// keyboard, as an operator strikes them (xdotool's key names). It records what the program
// shows and hides while each key is struck, and how the window with the keyboard stands once
// the last key is done.
#include <filesystem>
#include <string>
#include <vector>

namespace ks::listing {

enum class Station { Out, In, Rover };
const char* StationName(Station station);

// Where the keys start: the setup window of the start-up, or the main window it opens (its
// question about the log answered Yes).
enum class From { Setup, Main };

// The station's devices: a radio on serial port 1 (a pseudo-terminal that takes the rig poll
// and answers nothing), polled from the start; a keyer on the DTR line of serial port 2.
struct Devices {
  bool rig = false;
  bool cw = false;
  friend bool operator==(const Devices&, const Devices&) = default;
};
// "rig", "cw", as a list.
std::vector<std::string> DeviceNames(Devices devices);

struct Button {
  std::string name;     // "cmdDone", "optState(3)"
  std::string caption;  // with its "&"
  char access = 0;      // the letter Alt strikes it by, when the window gives it that letter
  bool is_default = false;
  bool is_cancel = false;
};

struct MenuItem {
  std::vector<std::string> keys;  // from the window, to the item chosen
  std::string caption;            // the captions on the way, joined by " > "
};

// The window with the keyboard once the keys are done.
struct KeyboardWindow {
  std::string name;
  std::string caption;
  bool modal = false;
  bool control_box = true;
  std::string focus;                      // the control with the focus, "" for none
  std::string focus_kind;                 // its kind ("TextBox", "CommandButton" ...)
  std::vector<std::string> tab_order;     // from the focus on, by Tab, until it comes round
  std::vector<std::string> tab_kinds;     // the kind of each, as tab_order
  std::vector<std::size_t> group_sizes;   // an option's usable options in its group, else 0
  std::vector<Button> buttons;            // usable command buttons
  std::vector<MenuItem> menu_items;       // every item of its menu bar that can be chosen
  bool list_has_rows = false;             // a list view of its own holds rows
  std::vector<std::string> choices;       // its options chosen and boxes ticked
  // The same controls, focus, tab order, buttons and choices: whatever keys do in one, they
  // do in the other.
  bool SameAs(const KeyboardWindow& other) const;
};

struct Probe {
  // What was shown and hidden while each key was struck, in order: "show X", "modal X",
  // "hide X", "unload X" (X a window's name), "MsgBox <title>", "InputBox <title>",
  // "FileDialog <title>"; events[i] for keys[i].
  std::vector<std::vector<std::string>> events;
  std::vector<std::string> startup;  // what the start-up showed, before the keys
  bool ended = false;                // the program ended (its events after are not kept)
  bool log_changed = false;          // log.txt holds other bytes after the keys than before
  KeyboardWindow after;              // empty name when no window has the keyboard
  std::vector<std::string> visible;  // the windows shown once the keys are done (as `after`)
  std::vector<std::string> never_shown;  // loaded windows never shown in the whole run
};

// Runs the program from `from` with `keys`; `data` is the supplied files' folder. `contacts`
// contacts are in log.txt at the start.
Probe RunProbe(const std::filesystem::path& data, Station station, Devices devices, From from,
               const std::vector<std::string>& keys, int contacts = 8);

// Every window class of the program: its class name, its name and its caption as designed.
struct ClassInfo {
  std::string type, name, caption;
};
std::vector<ClassInfo> ProgramWindowClasses();

}  // namespace ks::listing
