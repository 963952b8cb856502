// The rig window's load, its settings file, the presets of the radio families and the
// handlers of its options, check boxes and buttons.
#include <utility>
#include <algorithm>

#include "mainwin/windows/Form1.h"
#include "platform/forms/application.h"
#include "platform/forms/form_resize.h"
#include "platform/io/files.h"
#include "platform/io/serial_port.h"
#include "platform/vb/constants.h"
#include "platform/vb/text.h"
#include "rig/control/rig_cntrl_file.h"
#include "rig/windows/RigControlfrm.h"
#include "rig/windows/frmFrequencyTest.h"
#include "startup/file_reports.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

// One row per radio family for ApplyPreset. The four member pointers pick which option button of
// the baud, data, stop and parity groups to check. freq and mode are the request texts put into
// txtFreq and txtMode. to_hex is passed straight to chkConvToHex, so 0 unchecks the box and 1
// checks it.
struct Preset {
  const char* family;
  // Each member pointer is resolved against the window with this->*, so the table holds no window
  // instance and can stay a constant.
  forms::OptionButton RigControlfrm::*baud;
  forms::OptionButton RigControlfrm::*data;
  forms::OptionButton RigControlfrm::*stop;
  forms::OptionButton RigControlfrm::*parity;
  const char* freq;
  const char* mode;
  int to_hex;
};

using R = RigControlfrm;
// A null member leaves that group as it is.
const Preset kPresets[] = {
    {"Elecraft", &R::optBaud48, &R::optData8, &R::optStop2, &R::optParityNone, "FA;", "MD;", 0},
    {"Icom", &R::optBaud12, &R::optData8, &R::optStop1, &R::optParityNone, "FE FE 64 E0 03 FD", "FE FE 64 E0 04 FD", 1},
    {"Icom 735", &R::optBaud12, &R::optData8, &R::optStop1, &R::optParityNone, "FE FE 64 E0 03 FD", "FE FE 64 E0 04 FD", 1},
    {"Kenwood", &R::optBaud48, &R::optData8, &R::optStop2, &R::optParityNone, "FA;", "MD;", 0},
    {"Kenwood 2", &R::optBaud48, &R::optData8, &R::optStop2, &R::optParityNone, "IF;", "", 0},
    {"Ten Tec Omni VI", &R::optBaud12, &R::optData8, &R::optStop1, &R::optParityNone, "FE FE 04 E0 03 FD", "FE FE 04 E0 04 FD", 1},
    {"Ten Tec Orion", &R::optBaud560, &R::optData8, &R::optStop1, &R::optParityNone, "?AF", "?RMM", 0},
    {"Ten Tec Fnt Pnl", &R::optBaud560, &R::optData8, &R::optStop1, &R::optParityNone, "3F 41 0D", "3F 4D 0D", 1},
    {"Yaesu", &R::optBaud48, &R::optData8, &R::optStop2, &R::optParityNone, "00 00 00 00 03", "", 1},
    {"Yaesu 757 GX II", &R::optBaud48, &R::optData8, &R::optStop2, &R::optParityNone, "00 00 00 00 10", "", 1},
    {"Yaesu 890", &R::optBaud48, &R::optData8, &R::optStop2, &R::optParityNone, "00 00 00 02 10", "", 1},
    {"Yaesu 920", &R::optBaud48, &R::optData8, &R::optStop2, &R::optParityNone, "00 00 00 02 10", "", 1},
    {"Yaesu 990", &R::optBaud48, &R::optData8, &R::optStop2, &R::optParityNone, "00 00 00 02 10", "", 1},
    {"Yaesu 1000 D", &R::optBaud48, &R::optData8, &R::optStop2, &R::optParityNone, "00 00 00 02 10", "", 1},
    {"Yaesu 1000", &R::optBaud48, &R::optData8, &R::optStop2, &R::optParityNone, "00 00 00 02 10", "", 1},
    {"Yaesu FTdx9000", &R::optBaud48, nullptr, nullptr, nullptr, "FA;", "MD0;", 0},
};

// Each option of a group is checked when its value is the stored one.
void CheckByValue(std::initializer_list<std::pair<forms::OptionButton*, const char*>> options, const std::string& value) {
  // Every option gets SetValue(value == text) with an exact, case-sensitive match. A stored value
  // that matches none of the texts, for example "n" for parity, leaves the whole group unchecked.
  for (auto& [option, text] : options) option->SetValue(value == text);
}

}  // namespace

// Each handler lambda captures this, so it is only valid while this window object exists.
void RigControlfrm::WireHandlers() {
  List1.Click = [this] { List1_Click(); };
  cmdDone.Click = [this] { cmdDone_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  chkConvToHex.Click = [this] { chkConvToHex_Click(); };
  txtFreq.Change = [this] { txtFreq_Change(); };
  txtMode.Change = [this] { txtMode_Change(); };
  txtFreq.GotFocus = [this] { txtFreq_GotFocus(); };
  txtMode.GotFocus = [this] { txtMode_GotFocus(); };
  // i is captured by value, so each port button passes its own index; optComm_Click ignores it.
  for (int i = 0; i < optComm.Count(); ++i) optComm(i).Click = [this, i] { optComm_Click(i); };
  // Pairs 23 option buttons with member-function pointers so that one loop can wire them all.
  const std::pair<forms::OptionButton*, void (RigControlfrm::*)()> serial_options[] = {
      {&optBaud12, &RigControlfrm::optBaud12_Click},
      {&optBaud24, &RigControlfrm::optBaud24_Click},
      {&optBaud48, &RigControlfrm::optBaud48_Click},
      {&optBaud96, &RigControlfrm::optBaud96_Click},
      {&optBaud144, &RigControlfrm::optBaud144_Click},
      {&optBaud192, &RigControlfrm::optBaud192_Click},
      {&optBaud288, &RigControlfrm::optBaud288_Click},
      {&optBaud384, &RigControlfrm::optBaud384_Click},
      {&optBaud560, &RigControlfrm::optBaud560_Click},
      {&optParityOdd, &RigControlfrm::optParityOdd_Click},
      {&optParityNone, &RigControlfrm::optParityNone_Click},
      {&optParityEven, &RigControlfrm::optParityEven_Click},
      {&optData7, &RigControlfrm::optData7_Click},
      {&optData8, &RigControlfrm::optData8_Click},
      {&optStop1, &RigControlfrm::optStop1_Click},
      {&optStop2, &RigControlfrm::optStop2_Click},
      {&optPowerNone, &RigControlfrm::optPowerNone_Click},
      {&optPowerRTS, &RigControlfrm::optPowerRTS_Click},
      {&optPowerDTR, &RigControlfrm::optPowerDTR_Click},
      {&optPollFast, &RigControlfrm::optPollFast_Click},
      {&optPollMed, &RigControlfrm::optPollMed_Click},
      {&optPollSlow, &RigControlfrm::optPollSlow_Click},
      {&optReallySlow, &RigControlfrm::optReallySlow_Click},
  };
  // The init-capture copies the pointer because a structured binding cannot be captured by a
  // lambda before C++20.
  for (const auto& [option, handler] : serial_options) option->Click = [this, handler = handler] { (this->*handler)(); };
  OptRig.Click = [this] { OptRig_Click(); };
  OptFreq.Click = [this] { OptFreq_Click(); };
  OptDont.Click = [this] { OptDont_Click(); };
  tmrGetData.Tick = [this] { tmrGetData_Timer(); };
  tmrConfirm.Tick = [this] { tmrConfirm_Timer(); };
}

// Fits the window to the screen's work area, then fills List1 before loading settings, because
// LoadRigSettings looks up RigName in that list. RigSettingsLoading is 1 while the settings load,
// and List1_Click returns at once while it is set. So selecting the stored family does not clear
// the stored requests or apply a preset over them.
void RigControlfrm::Form_Load() {
  const auto& screen = App().GetScreen();
  forms::FitRule rule;
  rule.form_font = forms::FitRule::FontRatio::NewWidth;
  rule.control_font = forms::FitRule::FontRatio::WidthCapped;
  rule.target_width = screen.work_width;
  rule.target_height = screen.work_height;
  forms::FitFormToScreen(*this, rule);
  for (const auto& family : rig::RigFamilies()) List1.AddItem(std::string(family.name));
  RigSettingsLoading = 1;
  LoadRigSettings();
  LoadBandPlan();
  RigSettingsLoading = 0;
  // Set after the settings load on every load, so no value read from the file survives it.
  KenwoodVFO = 10;
}

// If the file is missing or unreadable, nothing changes. read.count is how many fields parsed, and
// they are applied in file order. For example, a count of 9 sets baud through the power line and
// keeps the poll rate and rig name as they were.
void RigControlfrm::LoadRigSettings() {
  std::string bytes;
  if (!io::ReadFile(WorkingFile(App(), "RigCntrl.txt"), bytes, io::kSettingsFileMaxBytes).ok()) return;
  const auto read = rig::ParseRigSettings(std::move(bytes));
  const auto& v = read.values;
  const int n = read.count;
  if (n >= 1) RigBaud = v.baud;
  if (n >= 2) RigParity = v.parity;
  if (n >= 3) RigDataBits = v.data_bits;
  if (n >= 4) RigStopBits = v.stop_bits;
  if (n >= 5) ModeRequest = v.mode_request;
  if (n >= 6) FreqRequest = v.freq_request;
  if (n >= 7) RigCommSettings = v.comm_settings;
  // A port number outside the window's ten is taken as the nearest of them.
  if (n >= 8) RigPortNumber = static_cast<std::uint8_t>(std::clamp(v.port_number, 1, 10));
  if (n >= 9) RigPowerLine = v.power_line;
  if (n >= 10) RigPollRate = v.poll_rate;
  if (n >= 11) RigName() = v.rig_name;
  // With fewer than 14 fields no control is touched: the check boxes, texts, list and option
  // groups keep their current state.
  if (n < 14) return;
  chkConvToHex.SetValue(v.convert_to_hex == 1 ? 1 : 0);
  chkFrequency.SetValue(v.use_frequency == 1 ? 1 : 0);
  // A mode_by outside 1 to 3 checks none of the three options.
  if (v.mode_by == 1) OptRig.SetValue(true);
  if (v.mode_by == 2) OptFreq.SetValue(true);
  if (v.mode_by == 3) OptDont.SetValue(true);
  txtFreq.SetText(FreqRequest);
  txtMode.SetText(ModeRequest);
  // If several entries match, the last one wins; if none match, the list index is left unchanged.
  for (int i = 0; i < List1.ListCount(); ++i) {
    if (List1.List(i) == RigName()) List1.SetListIndex(i);
  }
  if (RigName() == "Other") chkConvToHex.SetEnabled(true);
  if (RigName() == "Icom") Label10.SetVisible(true);
  // n is at least 14 here, so RigPortNumber was clamped to 1..10 above, and the zero-based index
  // is 0..9.
  optComm(RigPortNumber - 1).SetValue(true);
  // RTrim strips trailing spaces first, so a stored "4800  " still checks optBaud48.
  CheckByValue({{&optBaud12, "1200"}, {&optBaud24, "2400"}, {&optBaud48, "4800"}, {&optBaud96, "9600"},
                {&optBaud144, "14400"}, {&optBaud192, "19200"}, {&optBaud288, "28800"}, {&optBaud384, "38400"},
                {&optBaud560, "56000"}}, vb::RTrim(RigBaud));
  CheckByValue({{&optParityOdd, "O"}, {&optParityNone, "N"}, {&optParityEven, "E"}}, RigParity);
  CheckByValue({{&optData7, "7"}, {&optData8, "8"}}, RigDataBits);
  CheckByValue({{&optStop1, "1"}, {&optStop2, "2"}}, RigStopBits);
  CheckByValue({{&optPowerNone, "N"}, {&optPowerRTS, "R"}, {&optPowerDTR, "D"}}, RigPowerLine);
  CheckByValue({{&optPollFast, "F"}, {&optPollMed, "M"}, {&optPollSlow, "S"}, {&optReallySlow, "R"}}, RigPollRate);
}

// Writes the same fields that LoadRigSettings reads, including the three control-state fields that
// need 14 fields to load back.
void RigControlfrm::SaveRigSettings() {
  rig::RigSettingsFile file;
  file.baud = RigBaud;
  file.parity = RigParity;
  file.data_bits = RigDataBits;
  file.stop_bits = RigStopBits;
  file.mode_request = ModeRequest;
  file.freq_request = FreqRequest;
  file.comm_settings = RigCommSettings;
  file.port_number = RigPortNumber;
  file.power_line = RigPowerLine;
  file.poll_rate = RigPollRate;
  file.rig_name = RigName();
  // Any check value other than 1, such as a grayed state, is saved as 0.
  file.convert_to_hex = chkConvToHex.Value() == 1 ? 1 : 0;
  file.use_frequency = chkFrequency.Value() == 1 ? 1 : 0;
  // OptDont wins over OptFreq. If neither is checked, 1 is saved even when OptRig is not checked.
  file.mode_by = OptDont.Value() ? 3 : OptFreq.Value() ? 2 : 1;
  WriteSettingsFile(App(), WorkingFile(App(), "RigCntrl.txt"), rig::FormatRigSettings(file));
}

// Runs Command2_Click first, then sets RigName before ApplyPreset reads it. The texts, hex box and
// Label10 are reset beforehand, so a family with no preset row ends with empty requests and the
// hex box disabled.
void RigControlfrm::List1_Click() {
  if (RigSettingsLoading) return;
  Command2_Click();
  RigName() = List1.Text();
  txtFreq.SetText("");
  txtMode.SetText("");
  chkConvToHex.SetValue(0);
  chkConvToHex.SetEnabled(false);
  Label10.SetVisible(false);
  ApplyPreset(RigName());
}

// Compares family exactly against every row, without breaking on a match. "Other" has no row, so
// it only enables the hex box.
void RigControlfrm::ApplyPreset(const std::string& family) {
  if (family == "Other") chkConvToHex.SetEnabled(true);
  for (const auto& preset : kPresets) {
    if (family != preset.family) continue;
    // Null pointers are skipped, so the FTdx9000 row sets only the baud and keeps the data, stop
    // and parity choices.
    for (auto member : {preset.baud, preset.data, preset.stop, preset.parity})
      if (member) (this->*member).SetValue(true);
    txtFreq.SetText(preset.freq);
    txtMode.SetText(preset.mode);
    chkConvToHex.SetValue(preset.to_hex);
    if (family == "Icom" || family == "Icom 735") Label10.SetVisible(true);
  }
}

// Copies the check state into ChkConvHex on every click.
void RigControlfrm::chkConvToHex_Click() { ChkConvHex.SetValue(chkConvToHex.Value()); }
void RigControlfrm::txtFreq_Change() { FreqRequest = txtFreq.Text(); }
void RigControlfrm::txtMode_Change() { ModeRequest = txtMode.Text(); }
// Focusing either request box or choosing a port runs Command2_Click, the same first step as
// changing the family.
void RigControlfrm::txtFreq_GotFocus() { Command2_Click(); }
void RigControlfrm::txtMode_GotFocus() { Command2_Click(); }
void RigControlfrm::optComm_Click(int) { Command2_Click(); }

// All three mode-source options share this reset: RigMode is cleared and lblMode shows "No
// Response" until a new mode is read.
void RigControlfrm::OptRig_Click() {
  lblMode.SetCaption("No Response");
  RigMode.clear();
}
void RigControlfrm::OptFreq_Click() { OptRig_Click(); }
void RigControlfrm::OptDont_Click() { OptRig_Click(); }

// Runs Command1_Click for any rig except "None". IsLoaded is checked afterwards, so nothing is
// saved if the window has been unloaded by then. The main preferences are saved before the rig
// settings, and the window is hidden, not unloaded.
void RigControlfrm::cmdDone_Click() {
  if (RigName() != "None") Command1_Click();
  if (!IsLoaded()) return;
  App().Get<Form1>().SavePref();
  SaveRigSettings();
  Hide();
}

// The test window opens only while polling, that is, while tmrGetData is enabled. After the modal
// window returns, it is unloaded if it is still loaded.
void RigControlfrm::Command3_Click() {
  if (tmrGetData.Enabled()) {
    App().Get<frmFrequencyTest>().ShowModal();
    if (auto* test = App().IfLoaded<frmFrequencyTest>()) test->Unload();
    return;
  }
  App().MsgBox(
      "You must be polling your rig to test this function.  Please select your rig type and click the Test command "
      "button.",
      vb::vbInformation, "You must be polling your rig to test this function.");
}

void RigControlfrm::Command4_Click() {
  // Clears the clipboard before setting it to the unprocessed-reply caption, then returns focus to
  // Done.
  App().Dialogs().SetClipboardText("");
  App().Dialogs().SetClipboardText(lblUnProcess.Caption());
  cmdDone.SetFocus();
}

// Unlike SendBytes, a closed port or a failed write returns false instead of throwing.
bool RigControlfrm::WriteToRig(const std::string& bytes) { return port_->IsOpen() && port_->Write(bytes).ok(); }

}  // namespace ks
