#pragma once
// The main window of a station whose radio is on a pseudo-terminal named as port 1.
#include <filesystem>
#include <utility>

#include "mainwin/main_window_state.h"
#include "platform/io/settings_store.h"
#include "rig/windows/RigControlfrm.h"
#include "rig/windows/frmFrequencyTest.h"
#include "tests/mainwin/main_window_fixture.h"
#include "tests/rig/confirm_answer.h"
#include "tests/rig/rig_settings_text.h"
#include "tests/rig/simulated_radio.h"

namespace ks::testing {

class RigBench : public MainWindowBench {
 public:
  explicit RigBench(SimulatedRadio::Kind kind = SimulatedRadio::Kind::kKenwood) : radio(kind) {
    app().Settings().SaveSetting("Keystone", "SerialPorts", "Port1", radio.line().SlavePath());
    CopySupplied("BandPlan.txt", dir().path());
  }

  // Writes RigCntrl.txt for `family` (tests/rig/rig_settings_text.h) and selects it.
  void WriteRigSettings(const std::string& family, const std::string& freq_request, const std::string& mode_request,
                        int mode_by = 1, const std::string& poll_rate = "M") {
    WriteBytes(dir() / "RigCntrl.txt", RigSettingsText(family, freq_request, mode_request, mode_by, poll_rate));
    settings().RigName = family;
  }

  RigControlfrm& rig() { return app().Get<RigControlfrm>(); }

  // Selects the Pegasus radio, reached through the files of its control program, in a folder
  // of the bench made for them; returns that folder.
  std::filesystem::path UsePegasusFolder() {
    WriteRigSettings("Ten Tec Pegasus", "", "");
    const std::filesystem::path folder = dir() / "pegasus";
    std::filesystem::create_directories(folder);
    app().Settings().SaveSetting("Keystone", "Pegasus", "Folder", folder.string());
    return folder;
  }

  // The main window loads (its start of polling sends the first requests at once), the radio
  // answers, and the read tick reads the answer; the radio is asked again at once, answers
  // again, and the frequency, read twice alike, is taken. A poll cycle follows, so that the
  // last answer is one a read tick took.
  void OpenAndAnswer() {
    Open();
    radio.Serve();
    headless().Advance(250);
    AnswerExchange();
    PollCycle();
  }

  // One poll cycle of ticks `tick_ms` apart: the send tick, the radio's answer (when the
  // request comes within `serve_ms`), the read tick, and, when that read asked the radio
  // again, its answer and the exchange's checks that read it.
  void PollCycle(int tick_ms = 250, int serve_ms = 500) {
    headless().Advance(tick_ms - std::exchange(into_tick_ms_, 0));
    radio.Serve(serve_ms);
    headless().Advance(tick_ms);
    AnswerExchange(serve_ms);
  }

  // The radio answers the exchange that confirms the last read, if one is under way
  // (tests/rig/confirm_answer.h). The next poll cycle's ticks keep their times.
  void AnswerExchange(int serve_ms = 500) { into_tick_ms_ += ks::testing::AnswerExchange(headless(), rig(), radio, serve_ms); }

  SimulatedRadio radio;

 private:
  int into_tick_ms_ = 0;  // virtual time spent on an exchange since the last read tick
};

}  // namespace ks::testing
