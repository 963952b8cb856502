// The program's windows, listed from the program itself for the model of the typed-ahead
// chains (chain_model.py), as JSON on the standard output:
// - "classes": every window class the program has (WindowClasses), its name and caption;
// - "stations": for a station out of the state, in it and a rover, what the start-up shows,
//   its main window, and the ways out of the setup window;
// - "windows": for every window the keys reach, whether it is shown modal, each key or menu
//   item that opens it (from a main window: its menu items, Ctrl with a letter or a digit, the
//   function keys, its buttons by Alt and a letter or by Tab and Space; from the windows those
//   open: their buttons, also after a choice in the window or a button that changes which
//   buttons it offers), with what shows on the way and the devices it needs (a radio polled),
//   and every way it closes (each button by its letter, Enter, Esc, Tab to a button and Space,
//   the close box), with where the keyboard goes back to;
// - "commands": the main windows' menu items that open no window (those that only ask or
//   tell something in message boxes or a file box, or show nothing), with their captions, what
//   they showed (each box answered as Enter answers it, a file box cancelled) and whether the
//   log changed;
// - "ends": the keys that end the program from a window;
// - "never_shown": the classes that no key reached in any of these runs.
// Every key and way is found by striking it into a headless run of the program
// (window_probe.h), from the menus' and buttons' own definitions; nothing is listed by hand.
//
//   list_windows [DATA_FOLDER]    (the supplied files; the source tree's data/ by default)
//   list_windows --probe out|in|rover [rig] [cw] setup|main [KEY ...]
//                                 one run: what each key showed, and the window after them
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/typed_ahead/window_probe.h"

namespace ks::listing {
namespace {

namespace fs = std::filesystem;

// The runs the listing explores: each station as the start-up makes it; and, for the windows
// that keys reach from a station out of the state, the same with each device (what the rig
// window offers while the radio is polled, the CW window with its keyer chosen).
struct Config {
  Station station;
  Devices devices;
};
const Config kConfigs[] = {{Station::Out, {}}, {Station::In, {}}, {Station::Rover, {}}};
const Devices kDeviceConfigs[] = {{.rig = true}, {.cw = true}};
using Found = std::vector<std::vector<std::string>>;  // the devices of each run that found it
constexpr std::size_t kDeepest = 3;  // windows opened one from another, the main window's first
constexpr std::size_t kThreads = 4;  // runs side by side

struct Opener {
  std::string from;  // a station ("out", "in", "rover") for its main window, else a window
  std::vector<std::string> keys;
  bool modal = false;
  std::vector<std::string> shows;  // what the keys showed, up to the window itself
  bool log_changed = false;
  Found found_in;
};

struct Way {
  std::vector<std::string> keys;
  std::vector<std::string> shows;  // what showed on the way out (dialogs answered by Enter)
  std::string back_to;             // the window with the keyboard after it
  std::string focus;               // and its control with the focus
  bool unloads = false;            // the window is unloaded, not only hidden
  bool log_changed = false;
  Found found_in;
};

// A run that reaches a window: its configuration, and the keys from its main window.
struct Reach {
  Config config;
  std::vector<std::string> path;
  std::size_t depth = 1;  // the windows opened on the way, this one's included
  bool explored = false;
};

struct Window {
  std::string name, caption;
  bool modal = false;
  bool control_box = true;
  std::vector<Reach> reaches;  // one for each set of devices under which it was reached
  Found explored_in;           // the devices of each run that looked at its ways
  std::vector<Opener> openers;
  std::vector<Way> closes;
};

struct End {
  std::string from;
  std::vector<std::string> keys;
};

struct Command {
  std::string from;  // a station
  std::vector<std::string> keys;
  std::string caption;             // the menus' captions on the way, joined by " > "
  std::vector<std::string> shows;  // the boxes it showed
  bool log_changed = false;
};

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x80) {
      // Control characters escaped; the captions' Windows-1252 letters as the Latin-1 ones.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

const char* Bool(bool value) { return value ? "true" : "false"; }

std::string List(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + Quoted(items[i]);
  return out + "]";
}

std::string List(const Found& found) {
  std::string out = "[";
  for (std::size_t i = 0; i < found.size(); ++i) out += (i ? ", " : "") + List(found[i]);
  return out + "]";
}

void Add(Found& found, const Devices& devices) {
  if (std::find(found.begin(), found.end(), DeviceNames(devices)) == found.end()) found.push_back(DeviceNames(devices));
}

std::vector<std::string> Plus(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// The shows and hides of the keys from `first` on, in order.
std::vector<std::string> EventsFrom(const Probe& p, std::size_t first) {
  std::vector<std::string> events;
  for (std::size_t i = first; i < p.events.size(); ++i) events.insert(events.end(), p.events[i].begin(), p.events[i].end());
  return events;
}

bool IsWindowEvent(const std::string& e, const char* kind) { return e.rfind(kind, 0) == 0; }

// "show X" or "modal X": X; else "".
std::string ShownWindow(const std::string& e) {
  if (IsWindowEvent(e, "show ")) return e.substr(5);
  if (IsWindowEvent(e, "modal ")) return e.substr(6);
  return "";
}

bool IsDialog(const std::string& e) {
  return IsWindowEvent(e, "MsgBox ") || IsWindowEvent(e, "InputBox ") || IsWindowEvent(e, "FileDialog ") ||
         IsWindowEvent(e, "ColorDialog");
}

class Lister {
 public:
  explicit Lister(fs::path data) : data_(std::move(data)) {}

  void Explore() {
    for (const Config& config : kConfigs) ExploreStation(config);
    // With each device, the windows that open as they open without it are taken to do the
    // same; those that do not (the rig window while the radio is polled, the CW window with its
    // keyer chosen) are looked at again, with the windows they open.
    for (auto& [name, w] : windows_) {
      const std::vector<Reach> plain = w.reaches;
      for (const Reach& r : plain) {
        if (r.config.station != Station::Out || !(r.config.devices == Devices{})) continue;
        const KeyboardWindow without = Run(r.config, From::Main, r.path).after;
        for (const Devices& devices : kDeviceConfigs) {
          const Config with{Station::Out, devices};
          if (!Run(with, From::Main, r.path).after.SameAs(without)) w.reaches.push_back({with, r.path, r.depth, false});
        }
      }
    }
    // A window's ways, and the windows its buttons open, once found, under each set of
    // devices that reached it.
    for (bool more = true; more;) {
      more = false;
      for (auto& [name, w] : windows_) {
        for (std::size_t i = 0; i < w.reaches.size() && !more; ++i) {
          if (w.reaches[i].explored) continue;
          w.reaches[i].explored = more = true;
          const Reach reach = w.reaches[i];
          ExploreWindow(name, reach);
        }
        if (more) break;  // the map may have grown
      }
    }
  }

  void Write(std::ostream& out) const {
    out << "{\n  \"classes\": [";
    const std::vector<ClassInfo> classes = ProgramWindowClasses();
    for (std::size_t i = 0; i < classes.size(); ++i) {
      out << (i ? ",\n    " : "\n    ") << "{\"type\": " << Quoted(classes[i].type) << ", \"name\": "
          << Quoted(classes[i].name) << ", \"caption\": " << Quoted(classes[i].caption) << "}";
    }
    out << "\n  ],\n  \"stations\": {";
    bool first = true;
    for (const auto& [station, s] : stations_) {
      out << (first ? "\n    " : ",\n    ") << Quoted(station) << ": {\"main\": " << Quoted(s.main)
          << ", \"main_focus\": " << Quoted(s.main_focus) << ", \"startup\": " << List(s.startup)
          << ",\n      \"setup\": " << Quoted(s.setup) << ", \"setup_tab_order\": " << List(s.setup_tab_order)
          << ", \"setup_ways\": ";
      WriteWays(out, s.setup_ways, "      ");
      out << "}";
      first = false;
    }
    out << "\n  },\n  \"windows\": {";
    first = true;
    for (const auto& [name, w] : windows_) {
      out << (first ? "\n    " : ",\n    ") << Quoted(name) << ": {\"caption\": " << Quoted(w.caption)
          << ", \"modal\": " << Bool(w.modal) << ", \"control_box\": " << Bool(w.control_box)
          << ", \"explored_in\": " << List(w.explored_in) << ",\n      \"openers\": [";
      for (std::size_t i = 0; i < w.openers.size(); ++i) {
        const Opener& o = w.openers[i];
        out << (i ? ",\n        " : "\n        ") << "{\"from\": " << Quoted(o.from) << ", \"keys\": " << List(o.keys)
            << ", \"modal\": " << Bool(o.modal) << ", \"shows\": " << List(o.shows)
            << ", \"log_changed\": " << Bool(o.log_changed) << ", \"found_in\": " << List(o.found_in) << "}";
      }
      out << "],\n      \"closes\": ";
      WriteWays(out, w.closes, "        ");
      out << "}";
      first = false;
    }
    out << "\n  },\n  \"ends\": [";
    for (std::size_t i = 0; i < ends_.size(); ++i) {
      out << (i ? ",\n    " : "\n    ") << "{\"from\": " << Quoted(ends_[i].from) << ", \"keys\": " << List(ends_[i].keys)
          << "}";
    }
    out << "\n  ],\n  \"commands\": [";
    for (std::size_t i = 0; i < commands_.size(); ++i) {
      const Command& c = commands_[i];
      out << (i ? ",\n    " : "\n    ") << "{\"from\": " << Quoted(c.from) << ", \"keys\": " << List(c.keys)
          << ", \"caption\": " << Quoted(c.caption) << ", \"shows\": " << List(c.shows)
          << ", \"log_changed\": " << Bool(c.log_changed) << "}";
    }
    std::vector<std::string> unseen;
    for (const ClassInfo& c : classes) {
      if (!shown_.count(c.name)) unseen.push_back(c.name);
    }
    out << "\n  ],\n  \"never_shown\": " << List(unseen) << "\n}\n";
  }

 private:
  struct StationEntry {
    std::string main, main_focus, setup;
    std::vector<std::string> setup_tab_order;  // from the setup window's first focus
    std::vector<std::string> startup;
    std::vector<Way> setup_ways;  // the ways out of the setup window, to the main window
  };

  static void WriteWays(std::ostream& out, const std::vector<Way>& ways, const std::string& indent) {
    out << "[";
    for (std::size_t i = 0; i < ways.size(); ++i) {
      const Way& w = ways[i];
      out << (i ? "," : "") << "\n" << indent << "{\"keys\": " << List(w.keys) << ", \"shows\": " << List(w.shows)
          << ", \"back_to\": " << Quoted(w.back_to) << ", \"focus\": " << Quoted(w.focus)
          << ", \"unloads\": " << Bool(w.unloads) << ", \"log_changed\": " << Bool(w.log_changed)
          << ", \"found_in\": " << List(w.found_in) << "}";
    }
    out << "]";
  }

  Probe Run(const Config& config, From from, const std::vector<std::string>& keys) {
    return std::move(RunAll(config, from, {keys}).front());
  }

  // The runs of each of `keys`, side by side (each run is an application of its own), in
  // their order.
  std::vector<Probe> RunAll(const Config& config, From from, const std::vector<std::vector<std::string>>& keys) {
    std::vector<Probe> probes(keys.size());
    std::vector<std::string> failures(keys.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t i; (i = next++) < keys.size();) {
        try {
          probes[i] = RunProbe(data_, config.station, config.devices, from, keys[i]);
        } catch (const std::exception& e) {
          failures[i] = e.what();
        }
      }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::min<std::size_t>(kThreads, keys.size()); ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!failures[i].empty()) throw std::runtime_error(failures[i]);
      for (const std::string& e : probes[i].startup) Note(e);
      for (const auto& events : probes[i].events) {
        for (const std::string& e : events) Note(e);
      }
    }
    return probes;
  }

  void Note(const std::string& event) {
    if (!ShownWindow(event).empty()) shown_.insert(ShownWindow(event));
  }

  // The ways a window's keyboard offers: each button by its letter, Enter, Esc, Tab to each
  // button and Space, the close box.
  static std::vector<std::vector<std::string>> WaysOf(const KeyboardWindow& w) {
    std::vector<std::vector<std::string>> ways;
    for (const Button& b : w.buttons) {
      if (b.access != 0) ways.push_back({std::string("alt+") + static_cast<char>(std::tolower(b.access))});
    }
    ways.push_back({"Return"});
    ways.push_back({"Escape"});
    for (std::size_t i = 0; i < w.tab_order.size(); ++i) {
      if (w.tab_kinds[i] != "CommandButton") continue;
      std::vector<std::string> keys(i + 1, "Tab");
      keys.push_back("space");
      ways.push_back(keys);
    }
    if (w.control_box) ways.push_back({"close_box"});
    return ways;
  }

  // The keys from a main window: every item of its menus, Ctrl with each letter and digit, the
  // function keys, its buttons by their letters, and Tab to each of its buttons and Space
  // (Home on the way chooses the list's first row, which shows the list's own buttons).
  std::vector<std::vector<std::string>> MainKeys(const Config& config, const KeyboardWindow& main) {
    std::vector<std::vector<std::string>> keys;
    for (const MenuItem& item : main.menu_items) keys.push_back(item.keys);
    for (char c = 'a'; c <= 'z'; ++c) keys.push_back({std::string("ctrl+") + c});
    for (char c = '0'; c <= '9'; ++c) keys.push_back({std::string("ctrl+") + c});
    for (int f = 1; f <= 12; ++f) keys.push_back({"F" + std::to_string(f)});
    for (const Button& b : main.buttons) {
      if (b.access != 0) keys.push_back({std::string("alt+") + static_cast<char>(std::tolower(b.access))});
    }
    std::vector<std::string> tabs;
    std::set<std::string> reached;
    for (std::size_t n = 0; n < main.tab_order.size() + 4; ++n) {
      tabs.push_back("Tab");
      const KeyboardWindow at = Run(config, From::Main, tabs).after;
      if (at.name != main.name || at.focus == main.focus) break;
      if (at.list_has_rows && at.focus_kind == "ListView") tabs.push_back("Home");
      if (at.focus_kind == "CommandButton" && reached.insert(at.focus).second) keys.push_back(Plus(tabs, {"space"}));
    }
    return keys;
  }

  void ExploreStation(const Config& config) {
    const std::string station = StationName(config.station);
    const bool first = !stations_.count(station);
    StationEntry& entry = stations_[station];
    if (first) {
      const Probe setup = Run(config, From::Setup, {});
      entry.startup = setup.startup;
      entry.setup = setup.after.name;
      entry.setup_tab_order = setup.after.tab_order;
      const std::vector<std::vector<std::string>> ways = WaysOf(setup.after);
      const std::vector<Probe> probes = RunAll(config, From::Setup, ways);
      for (std::size_t i = 0; i < ways.size(); ++i) {
        const std::vector<std::string>& way = ways[i];
        const Probe& p = probes[i];
        if (p.ended) {
          AddEnd(entry.setup, way);
          continue;
        }
        if (p.after.name == entry.setup) continue;
        entry.setup_ways.push_back({way, Shows(EventsFrom(p, 0)), p.after.name, p.after.focus, false, p.log_changed,
                                  {DeviceNames(config.devices)}});
      }
    }
    const Probe main = Run(config, From::Main, {});
    entry.main = main.after.name;
    entry.main_focus = main.after.focus;
    const std::vector<std::vector<std::string>> keys = MainKeys(config, main.after);
    const std::vector<Probe> probes = RunAll(config, From::Main, keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const bool opened = Classify(config, station, main.after.name, {}, keys[i], probes[i], 1);
      // MainKeys lists the menu items first, in their order.
      if (opened || probes[i].ended || i >= main.after.menu_items.size()) continue;
      std::vector<std::string> boxes;
      for (const std::string& e : EventsFrom(probes[i], 0)) {
        if (IsDialog(e)) boxes.push_back(e);
      }
      commands_.push_back({station, keys[i], main.after.menu_items[i].caption, boxes, probes[i].log_changed});
    }
  }

  void AddEnd(const std::string& from, const std::vector<std::string>& keys) {
    for (const End& e : ends_) {
      if (e.from == from && e.keys == keys) return;
    }
    ends_.push_back({from, keys});
  }

  // What the keys `way`, struck in `parent` (opened by `path`), did: opened a window (its
  // opener), ended the program, or closed the parent (a way out of it).
  // Returns whether they opened a window.
  bool Classify(const Config& config, const std::string& from, const std::string& parent,
                const std::vector<std::string>& path, const std::vector<std::string>& way, const Probe& p,
                std::size_t depth) {
    if (p.ended) {
      AddEnd(from, way);
      return false;
    }
    const std::vector<std::string> events = EventsFrom(p, path.size());
    std::vector<std::string> shows;
    for (const std::string& e : events) {
      const std::string shown = ShownWindow(e);
      if (IsDialog(e)) shows.push_back(e);
      if (shown.empty() || shown == parent) continue;
      shows.push_back(shown);
      Window& w = windows_[shown];
      if (w.name.empty()) {
        w.name = shown;
        w.modal = IsWindowEvent(e, "modal ");
      }
      if (std::none_of(w.reaches.begin(), w.reaches.end(),
                       [&](const Reach& r) { return r.config.devices == config.devices; })) {
        w.reaches.push_back({config, Plus(path, way), depth, depth >= kDeepest});
      }
      for (Opener& o : w.openers) {
        if (o.from == from && o.keys == way) {
          Add(o.found_in, config.devices);
          return true;
        }
      }
      w.openers.push_back({from, way, IsWindowEvent(e, "modal "), shows, p.log_changed, {}});
      Add(w.openers.back().found_in, config.devices);
      return true;
    }
    return false;
  }

  static std::vector<std::string> Shows(const std::vector<std::string>& events) {
    std::vector<std::string> shows;
    for (const std::string& e : events) {
      if (IsDialog(e)) shows.push_back(e);
      if (!ShownWindow(e).empty()) shows.push_back(ShownWindow(e));
    }
    return shows;
  }

  void ExploreWindow(const std::string& name, const Reach& reach) {
    const Probe opened = Run(reach.config, From::Main, reach.path);
    if (opened.after.name != name) return;  // it does not keep the keyboard: no ways of its own
    windows_[name].caption = opened.after.caption;
    windows_[name].control_box = opened.after.control_box;
    Add(windows_[name].explored_in, reach.config.devices);
    const auto after = [&](const std::vector<std::vector<std::string>>& ways) {
      std::vector<std::vector<std::string>> keys;
      for (const std::vector<std::string>& way : ways) keys.push_back(Plus(reach.path, way));
      return RunAll(reach.config, From::Main, keys);
    };
    const std::vector<std::vector<std::string>> ways = WaysOf(opened.after);
    const std::vector<Probe> probes = after(ways);
    // A button that changes which buttons the window offers (a test started) is looked at
    // again with each button after it, by Tab and Space: that may open a window it did not
    // open before. Which buttons it offered is read just before the button's Space.
    std::vector<std::vector<std::string>> pressed, unpressed;
    for (std::size_t i = 0; i < ways.size(); ++i) {
      const std::vector<std::string>& way = ways[i];
      const Probe& p = probes[i];
      if (Classify(reach.config, name, name, reach.path, way, p, reach.depth + 1) || p.ended) continue;
      const std::vector<std::string> events = EventsFrom(p, reach.path.size());
      const bool gone = std::find(p.visible.begin(), p.visible.end(), name) == p.visible.end();
      std::vector<Way>& closes = windows_[name].closes;
      const auto known = std::find_if(closes.begin(), closes.end(), [&](const Way& c) { return c.keys == way; });
      if (gone && p.after.name != name && known != closes.end()) {
        Add(known->found_in, reach.config.devices);
      } else if (gone && p.after.name != name) {
        const bool unloads = std::find(events.begin(), events.end(), "unload " + name) != events.end();
        closes.push_back({way, Shows(events), p.after.name, p.after.focus, unloads, p.log_changed, {}});
        Add(closes.back().found_in, reach.config.devices);
      } else if (!gone && p.after.name == name && way.back() == "space") {
        pressed.push_back(way);
        unpressed.push_back({way.begin(), way.end() - 1});
      }
    }
    const std::vector<Probe> before = after(unpressed);
    std::vector<std::vector<std::string>> then;
    for (std::size_t i = 0; i < pressed.size(); ++i) {
      const Probe& p = probes[static_cast<std::size_t>(std::find(ways.begin(), ways.end(), pressed[i]) - ways.begin())];
      if (SameButtons(p.after, before[i].after)) continue;
      for (std::size_t j = 0; j < p.after.tab_order.size(); ++j) {
        if (p.after.tab_kinds[j] != "CommandButton" || p.after.tab_order[j] == p.after.focus) continue;
        std::vector<std::string> way = pressed[i];
        way.insert(way.end(), j + 1, "Tab");
        way.push_back("space");
        then.push_back(way);
      }
    }
    // A choice in the window (an option of a group by the arrows, a box ticked by Space) that
    // makes another of its buttons usable: that button, by Tab and Space, may open a window.
    const std::vector<std::vector<std::string>> choices = ChoicesOf(opened.after);
    const std::vector<Probe> chosen = after(choices);
    for (std::size_t i = 0; i < choices.size(); ++i) {
      const KeyboardWindow& w = chosen[i].after;
      if (w.name != name) continue;
      for (std::size_t j = 0; j < w.tab_order.size(); ++j) {
        if (w.tab_kinds[j] != "CommandButton" || HasButton(opened.after, w.tab_order[j])) continue;
        std::vector<std::string> way = choices[i];
        way.insert(way.end(), j + 1, "Tab");
        way.push_back("space");
        then.push_back(way);
      }
    }
    const std::vector<Probe> last = after(then);
    for (std::size_t i = 0; i < then.size(); ++i) Classify(reach.config, name, name, reach.path, then[i], last[i], reach.depth + 1);
  }

  // Whether the same buttons are usable in both.
  static bool SameButtons(const KeyboardWindow& a, const KeyboardWindow& b) {
    if (a.buttons.size() != b.buttons.size()) return false;
    for (std::size_t i = 0; i < a.buttons.size(); ++i) {
      if (a.buttons[i].name != b.buttons[i].name) return false;
    }
    return true;
  }

  static bool HasButton(const KeyboardWindow& w, const std::string& name) {
    return std::any_of(w.buttons.begin(), w.buttons.end(), [&](const Button& b) { return b.name == name; });
  }

  // The keys that make each choice of the window from its first focus: Tab to an option of a
  // group and Down to each other option of it; Tab to a box and Space.
  static std::vector<std::vector<std::string>> ChoicesOf(const KeyboardWindow& w) {
    std::vector<std::vector<std::string>> choices;
    for (std::size_t i = 0; i < w.tab_order.size(); ++i) {
      std::vector<std::string> to(i + 1, "Tab");
      if (w.tab_kinds[i] == "CheckBox") choices.push_back(Plus(to, {"space"}));
      if (w.tab_kinds[i] != "OptionButton") continue;
      for (std::size_t n = 1; n < w.group_sizes[i]; ++n) {
        to.push_back("Down");
        choices.push_back(to);
      }
    }
    return choices;
  }

  fs::path data_;
  std::map<std::string, StationEntry> stations_;
  std::map<std::string, Window> windows_;
  std::vector<End> ends_;
  std::vector<Command> commands_;
  std::set<std::string> shown_;
};

}  // namespace
}  // namespace ks::listing

namespace {

// One run, told as text: the start-up, each key with what it showed and hid, the window with
// the keyboard after them.
int ProbeOnce(const std::vector<std::string>& args) {
  using namespace ks::listing;
  std::size_t at = 0;
  const std::string station = at < args.size() ? args[at++] : "";
  const Station st = station == "in" ? Station::In : station == "rover" ? Station::Rover : Station::Out;
  Devices devices;
  for (; at < args.size() && (args[at] == "rig" || args[at] == "cw"); ++at) (args[at] == "rig" ? devices.rig : devices.cw) = true;
  const From from = at < args.size() && args[at++] == "setup" ? From::Setup : From::Main;
  const std::vector<std::string> keys(args.begin() + static_cast<std::ptrdiff_t>(at), args.end());
  const Probe p = RunProbe(KEYSTONE_DATA_DIR, st, devices, from, keys);
  std::cout << "start-up:";
  for (const std::string& e : p.startup) std::cout << " [" << e << "]";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::cout << "\n" << keys[i] << ":";
    for (const std::string& e : p.events[i]) std::cout << " [" << e << "]";
  }
  std::cout << "\nended: " << p.ended << ", log changed: " << p.log_changed << "\nafter: " << p.after.name << " ("
            << p.after.caption << ") modal " << p.after.modal << ", focus " << p.after.focus << " (" << p.after.focus_kind
            << ")\ntab order:";
  for (std::size_t i = 0; i < p.after.tab_order.size(); ++i) std::cout << " " << p.after.tab_order[i] << ":" << p.after.tab_kinds[i];
  std::cout << "\nbuttons:";
  for (const Button& b : p.after.buttons) std::cout << " " << b.name << " \"" << b.caption << "\"" << (b.is_default ? " default" : "") << (b.is_cancel ? " cancel" : "");
  std::cout << "\nvisible:";
  for (const std::string& v : p.visible) std::cout << " " << v;
  std::cout << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The program writes its files durably (fsync); a listing's scratch folders need not be, and
  // on a memory file system the runs take a third of the time.
  if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--probe") return ProbeOnce({args.begin() + 1, args.end()});
  const std::filesystem::path data = !args.empty() ? args[0] : KEYSTONE_DATA_DIR;
  try {
    ks::listing::Lister lister(data);
    lister.Explore();
    lister.Write(std::cout);
  } catch (const std::exception& e) {
    std::cerr << "list_windows: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
