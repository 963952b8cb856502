#pragma once
// The out-of-state main window and the CW window on virtual time while Morse is sent, with an
// operator who types at set times: Morse is keyed on DTR of serial port 2 (a recording line on
// a pseudo-terminal) and the application's clock follows the Morse waits, so its timers (the
// rig's poll of the radio on port 1) come due while characters are keyed and run between them,
// where the sender lets events run (one round of the loop each time, as on Qt's). Each key is
// struck at the first moment the program lets events run at or after its time, as the window
// system hands the program the keys typed meanwhile; the moments at which contacts were stored
// are noted on the same clock.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "keying/keying_state.h"
#include "keying/windows/CWFrm.h"
#include "logstore/log_store.h"
#include "mainwin/main_window_state.h"
#include "platform/forms/pasted_keys.h"
#include "platform/vb/constants.h"
#include "station/station_settings.h"
#include "tests/keying/keying_fixture.h"
#include "tests/rig/rig_fixture.h"
#include "tests/support/pty_peer.h"

namespace ks::testing {

inline constexpr double kKeyEveryMs = 30;  // the operator's pace
inline constexpr double kWpm = 40;
inline constexpr double kUnitMs = 1200 / kWpm;

struct TimedKey {
  double at_ms;
  int key_code;
  int key_ascii;
  bool logs;  // the key that logs a contact: Enter, or an F-key whose message begins with "!"
};

// The keys of `typed`, one every `every_ms` from `start_ms`: characters as typed, "|" for
// Enter, "{F1}" to "{F12}" and "{Esc}" for those keys, "{F3!}" for F3 when its message logs.
inline std::vector<TimedKey> KeysOf(const std::string& typed, double start_ms, double every_ms = kKeyEveryMs) {
  std::vector<TimedKey> keys;
  double at = start_ms;
  for (std::size_t i = 0; i < typed.size(); ++i, at += every_ms) {
    if (typed[i] == '|') {
      keys.push_back({at, vb::vbKeyReturn, vb::vbKeyReturn, true});
    } else if (typed[i] == '{') {
      const std::size_t end = typed.find('}', i);
      std::string name = typed.substr(i + 1, end - i - 1);
      const bool logs = name.back() == '!';
      if (logs) name.pop_back();
      if (name == "Esc") keys.push_back({at, vb::vbKeyEscape, vb::vbKeyEscape, false});
      else keys.push_back({at, vb::vbKeyF1 + std::stoi(name.substr(1)) - 1, 0, logs});
      i = end;
    } else {
      const forms::TypedKey k = forms::KeyOfCharacter(static_cast<unsigned char>(typed[i]));
      keys.push_back({at, k.key_code, k.key_ascii, false});
    }
  }
  return keys;
}

// Contact n (1 to 26) as typed into either main window, without its Enter: the call, a serial
// and the county of Pennsylvania (out of state) or a section (in state).
inline std::string ContactCall(int n) { return "K" + std::to_string(n % 10) + "A" + static_cast<char>('A' + n - 1); }
inline std::string ContactTyped(int n, bool in_state) {
  std::string typed = ContactCall(n) + " " + std::to_string(n + 4) + (in_state ? " me" : " york");
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return typed;
}

// The window's part of a test's name.
inline std::string WindowSuffix(bool in_state) { return in_state ? "_InState" : "_OutOfState"; }

class SendingBench : public RigBench {
 public:
  explicit SendingBench(SimulatedRadio::Kind kind = SimulatedRadio::Kind::kKenwood) : RigBench(kind) {
    app().Settings().SaveSetting("Keystone", "SerialPorts", "Port2", keyer_port_.SlavePath());
    auto owned = std::make_unique<RecordingDevices>(app(), headless().clock());
    devices = owned.get();
    devices->waits.clock = &headless().clock();
    UseKeyingDevices(app(), std::move(owned));
    headless().loop().AlsoRunInDoEvents([this] { LetOperatorIn(); });
  }

  // The main window, with the keyer on DTR of port 2 at kWpm sending `messages` (F-key number,
  // 1 to 11, to text).
  MainWindow& OpenWithKeyer(const std::vector<std::pair<int, std::string>>& messages) {
    MainWindow& w = Open();
    CWFrm& cw = app().Get<CWFrm>();
    forms::TextBox* boxes[] = {&cw.Text1, &cw.Text2, &cw.Text3, &cw.Text4, &cw.Text5,  &cw.Text6,
                               &cw.Text7, &cw.Text8, &cw.Text9, &cw.Text12, &cw.Text13};
    for (const auto& [key, text] : messages) boxes[key - 1]->SetText(text);
    cw.Text10.SetText("2");
    cw.Text11.SetText(std::to_string(static_cast<int>(kWpm)));
    cw.Option2.SetValue(true);
    app().State<KeyingState>().CWKeying = kKeyingDTR;
    main_ = &w;
    w.Show();
    w.txtCall.SetFocus();
    stored_before_ = app().State<LogStore>().QSOCount;
    return w;
  }

  // Types `typed` (KeysOf) from now, a key every `every_ms` (0: all at once, a burst that
  // comes in as one), then lets the program run until it is idle.
  void Type(const std::string& typed, double every_ms = kKeyEveryMs) {
    keys_ = KeysOf(typed, Now(), every_ms);
    next_ = 0;
    while (next_ < keys_.size()) {
      MoveTo(keys_[next_].at_ms);
      LetOperatorIn();
    }
    headless().Advance(2000);
    NoteStores();
  }

  double Now() { return devices->waits.NowMs(); }

  // The times of the keys that logged, and of the contacts stored, in order.
  const std::vector<double>& Entered() const { return entered_; }
  // The band, mode and frequency that each key that logged found, as the operator saw them
  // when striking it.
  struct Station {
    std::string band, mode, frequency;
    bool operator==(const Station&) const = default;
  };
  const std::vector<Station>& AtEnter() const { return at_enter_; }
  const std::vector<double>& Stored() const { return stored_; }

  // When each character keyed began: a key-down after at least two units up.
  std::vector<double> CharacterStarts() const {
    std::vector<double> starts;
    double up_since = -1e9;
    for (const Transition& t : devices->transitions) {
      if (t.down && t.at_ms - up_since >= 2 * kUnitMs - 0.5) starts.push_back(t.at_ms);
      if (!t.down) up_since = t.at_ms;
    }
    return starts;
  }
  int CharactersBegunBetween(double from_ms, double to_ms) const {
    int n = 0;
    for (double s : CharacterStarts()) n += s > from_ms && s < to_ms ? 1 : 0;
    return n;
  }
  // The key-downs (elements keyed) from `from_ms` on and before `to_ms`.
  int KeyDownsBetween(double from_ms, double to_ms) const {
    int n = 0;
    for (const Transition& t : devices->transitions) n += t.down && t.at_ms >= from_ms && t.at_ms < to_ms ? 1 : 0;
    return n;
  }
  // Whether a character begins at `ms` or later (at the same moment, it begins after what the
  // program did then: no time passes while events run).
  bool KeyedAfter(double ms) const {
    for (double s : CharacterStarts())
      if (s >= ms) return true;
    return false;
  }

  // The contacts stored from the opening on.
  std::vector<LogRecord> Contacts() {
    LogStore& store = app().State<LogStore>();
    std::vector<LogRecord> out;
    for (long i = stored_before_ + 1; i <= store.QSOCount; ++i) out.push_back(store.Record(i));
    return out;
  }

  // Runs at every moment the program lets events run, after the keys due then (the radio
  // moving, say).
  std::function<void(double now_ms)> meanwhile;
  RecordingDevices* devices = nullptr;

 private:
  void MoveTo(double ms) {
    const auto tick = headless().clock().TickMs();
    const auto target = static_cast<std::int64_t>(std::ceil(ms));
    if (target > tick) headless().Advance(target - tick);
  }

  void NoteStores() {
    const long stored = app().State<LogStore>().QSOCount - stored_before_;
    while (static_cast<long>(stored_.size()) < stored) stored_.push_back(Now());
  }

  // The keys whose time has come, each struck once (a key may start a Morse message, during
  // which the keys after it come in from here again).
  void LetOperatorIn() {
    NoteStores();
    radio.Serve(0);
    while (main_ != nullptr && next_ < keys_.size() && keys_[next_].at_ms <= Now()) {
      const TimedKey key = keys_[next_++];
      if (key.logs) {
        entered_.push_back(key.at_ms);
        const StationSettings& s = settings();
        at_enter_.push_back({s.CurrentBand, s.CurrentMode, app().State<MainWindowState>().NextQSOFrequency});
      }
      main_->TypeKey(key.key_code, key.key_ascii);
      NoteStores();
    }
    if (meanwhile) meanwhile(Now());
  }

  PtyPeer keyer_port_;
  MainWindow* main_ = nullptr;
  long stored_before_ = 0;
  std::vector<TimedKey> keys_;
  std::size_t next_ = 0;
  std::vector<double> entered_;
  std::vector<Station> at_enter_;
  std::vector<double> stored_;
};

}  // namespace ks::testing
