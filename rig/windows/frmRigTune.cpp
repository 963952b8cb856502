/*
 * A window that moves the radio by band button, typed MHz, up and down tune steps, mode buttons,
 * or a scan that Timer1 steps from the From text to the To text. Every frequency is turned into
 * whole hertz by FrequencyOf and sent with RigControlfrm::ChangeFrequency, and failures land in
 * lblNotice or, during a scan, stop it. ChangeFrequency lets events run while it waits for the
 * radio. going_ therefore keeps a scan tick from sending again meanwhile, and stopping_scan_ keeps
 * chkScan_Click idle when the code itself clears the check box.
 */
#include "rig/windows/frmRigTune.h"

#include <cmath>

#include "platform/forms/application.h"
#include "platform/forms/form_resize.h"
#include "platform/vb/constants.h"
#include "platform/vb/number_text.h"
#include "platform/vb/parse.h"
#include "rig/windows/RigControlfrm.h"
#include "station/station_settings.h"

namespace ks {
namespace {

struct BandPreset {
  const char* caption;
  float mhz;
};
// There are 16 presets: the first eight fill the top row of band buttons and the next eight the
// second, and each sends its mhz when clicked.
constexpr BandPreset kBands[16] = {{"160", 1.9f},   {"80", 3.75f},   {"60", 5.368f}, {"40", 7.15f},
                                   {"30", 10.13f},  {"20", 14.175f}, {"17", 18.118f}, {"15", 21.225f},
                                   {"12", 24.94f},  {"10", 28.5f},   {"6", 52.0f},   {"2", 146.0f},
                                   {"1.25", 223.5f}, {"70", 435.0f},  {"33", 915.0f},  {"23", 1270.0f}};

// Steps of the tune buttons by index / 2: 10 Hz, 1 MHz, 5 kHz, 1 kHz, 100 Hz.
constexpr double kTuneSteps[5] = {0.00001, 1, 0.005, 0.001, 0.0001};
// These captions are in the same order as kTuneSteps, so a button's index / 2 picks both its step
// and its caption.
constexpr const char* kTuneCaptions[5] = {"10 Hz", "1 MHz", "5 KHz", "1 KHz", "100 Hz"};
// Left-to-right column of each step on the tune rows.
constexpr int kTuneColumn[5] = {4, 0, 1, 2, 3};

// A frequency text as a number within a Single's range (a longer run of digits is not one),
// in the whole hertz its digits say.
std::optional<rig::Hertz> FrequencyOf(const std::string& text) {
  return vb::CSng(text) ? rig::HertzOfMhzText(text) : std::nullopt;
}

}  // namespace

frmRigTune::frmRigTune(forms::Application& app) : forms::Form(app, "frmRigTune") {
  Design();
  Wire();
}

void frmRigTune::Design() {
  SetCaption(" Change Frequency and Mode (Ctrl G (Go))");
  SetClientSize(4905, 5010);
  // With key preview on, the form sees each key first, so Form_KeyPress can stop a scan on any
  // keystroke.
  KeyPreview = true;
  ShowInTaskbar = false;
  for (int i = 0; i < 16; ++i) {
    auto& button = cmdBand.Design(i);
    button.SetCaption(kBands[i].caption);
    // The column is i % 8, spaced 585 twips, and the row is top for i < 8. For example, i = 10
    // sits in column 2 at x = 1290 on the row at y = 480.
    button.Move(120 + static_cast<float>(i % 8) * 585, i < 8 ? 120 : 480, 555, 315);
  }
  int column = 0;
  for (auto* mode : {&cmdCW, &cmdUSB, &cmdLSB, &cmdAM, &cmdFM, &cmdRTTY}) {
    mode->Move(120 + static_cast<float>(column++) * 780, 960, 735, 345);
  }
  cmdCW.SetCaption("&CW");
  cmdUSB.SetCaption("&USB");
  cmdLSB.SetCaption("&LSB");
  cmdAM.SetCaption("&AM");
  cmdFM.SetCaption("&FM");
  cmdRTTY.SetCaption("&RTTY");
  Label1.SetCaption("Frequency in MHz:");
  Label1.Move(120, 1530, 1500, 255);
  txtFreq.Move(1680, 1470, 1800, 315);
  Command1.SetCaption("&Go");
  Command1.Move(3600, 1440, 1170, 375);
  for (auto* label : {&Label2, &Label3}) {
    label->SetFontSize(9.75f);
    label->SetFontBold(true);
  }
  Label2.SetCaption(" UP");
  Label2.Move(120, 2040, 735, 285);
  Label3.SetCaption(" Down");
  Label3.Move(120, 2430, 735, 285);
  for (int i = 0; i < 10; ++i) {
    auto& button = cmdTune.Design(i);
    button.SetCaption(kTuneCaptions[i / 2]);
    // Even indexes go on the UP row and odd ones on the Down row. For example, i = 5 is the 5 KHz
    // step in column 1 (x = 1680) on the Down row. All ten start disabled until txtFreq holds a
    // frequency.
    button.Move(900 + static_cast<float>(kTuneColumn[i / 2]) * 780, i % 2 == 0 ? 2010 : 2400, 735, 315);
    button.SetEnabled(false);
  }
  chkScan.SetCaption("Scan");
  chkScan.Move(120, 2970, 855, 255);
  Label4.SetCaption("From:");
  Label4.Move(1080, 2985, 540, 255);
  txtFrom.SetText("1.8");
  txtFrom.Move(1620, 2940, 1080, 315);
  Label5.SetCaption("To:");
  Label5.Move(2820, 2985, 390, 255);
  txtTo.SetText("54");
  txtTo.Move(3210, 2940, 1080, 315);
  Frame1.SetCaption("Scan Steps");
  Frame1.Move(120, 3390, 4665, 735);
  int place = 0;
  for (auto [option, caption] : {std::pair{&Option5, "2.5 KHz"}, {&Option1, "500 Hz"}, {&Option2, "100 Hz"},
                                 {&Option3, "30 Hz"}, {&Option4, "10 Hz"}}) {
    option->SetCaption(caption);
    option->Move(120 + static_cast<float>(place++) * 900, 330, 900, 255);
  }
  // The 10 Hz step is checked at the start, and it is also the step Timer1 uses when no other
  // option is set.
  Option4.SetValue(true);
  lblNotice.Move(120, 4380, 3330, 375);
  lblNotice.WordWrap = true;
  cmdDone.SetCaption("&Done");
  cmdDone.Move(3570, 4380, 1215, 375);
}

void frmRigTune::Wire() {
  Command1.Click = [this] { Command1_Click(); };
  // Index is captured by value, so each button in the array reports its own index.
  for (int i = 0; i < 16; ++i) cmdBand(i).Click = [this, i] { cmdBand_Click(i); };
  for (int i = 0; i < 10; ++i) cmdTune(i).Click = [this, i] { cmdTune_Click(i); };
  cmdCW.Click = [this] { cmdCW_Click(); };
  cmdUSB.Click = [this] { cmdUSB_Click(); };
  cmdLSB.Click = [this] { cmdLSB_Click(); };
  cmdAM.Click = [this] { cmdAM_Click(); };
  cmdFM.Click = [this] { cmdFM_Click(); };
  cmdRTTY.Click = [this] { cmdRTTY_Click(); };
  txtFreq.Change = [this] { txtFreq_Change(); };
  txtFreq.KeyPress = [this](int& k) { txtFreq_KeyPress(k); };
  txtFrom.KeyPress = [this](int& k) { txtFrom_KeyPress(k); };
  txtTo.KeyPress = [this](int& k) { txtTo_KeyPress(k); };
  chkScan.Click = [this] { chkScan_Click(); };
  Timer1.Tick = [this] { Timer1_Timer(); };
  cmdDone.Click = [this] { cmdDone_Click(); };
}

void frmRigTune::Form_Load() {
  forms::FitRule rule;
  rule.form_font = forms::FitRule::FontRatio::Width;
  rule.control_font = forms::FitRule::FontRatio::WidthCapped;
  forms::FitFormToScreen(*this, rule);
}

void frmRigTune::Command1_Click() {
  // Clearing the notice first leaves only this attempt's failure in the label.
  ShowNotice("", "");
  SendFrequency(RigControlfrm::TellIn(lblNotice));
}

void frmRigTune::ShowNotice(const std::string& notice, const std::string& why) {
  lblNotice.SetCaption(notice);
  lblNotice.SetToolTipText(why);
}

void frmRigTune::SendFrequency(const RigControlfrm::SetFailureTeller& tell) {
  auto frequency = FrequencyOf(txtFreq.Text());
  // Text that is not a frequency, or a station with no rig, sends nothing and shows no notice.
  if (!frequency || App().State<StationSettings>().RigName == "None") return;
  // going_ stays true while ChangeFrequency waits for the radio, so a Timer1 tick that runs
  // meanwhile returns at once.
  going_ = true;
  App().Get<RigControlfrm>().ChangeFrequency(*frequency, tell);
  going_ = false;
}

void frmRigTune::cmdBand_Click(int Index) {
  txtFreq.SetText(vb::FormatSingle(kBands[Index].mhz));
  Command1_Click();
}

void frmRigTune::cmdTune_Click(int Index) {
  auto value = vb::CDbl(txtFreq.Text());
  if (!value) return;
  const double step = kTuneSteps[Index / 2];
  // An even index adds the step and an odd one subtracts it. For example, 14.2 with index 6 (1 KHz
  // up) becomes 14.201, which is then sent as Go would.
  txtFreq.SetText(vb::FormatDouble(Index % 2 == 0 ? *value + step : *value - step));
  Command1_Click();
  // Sending lets events run, so the window may have been unloaded before the focus moves.
  if (IsLoaded()) cmdDone.SetFocus();
}

void frmRigTune::txtFreq_Change() {
  const bool number = FrequencyOf(txtFreq.Text()).has_value();
  // The tune buttons work only on a number FrequencyOf accepts, and CDbl in cmdTune_Click parses
  // the same text.
  for (int i = 0; i < 10; ++i) cmdTune(i).SetEnabled(number);
}

void frmRigTune::txtFreq_KeyPress(int& KeyAscii) {
  if (KeyAscii == vb::vbKeyReturn) {
    // Return is swallowed by setting it to 0 and acts as Go. The caret is then put back at the end
    // of the text.
    KeyAscii = 0;
    Command1_Click();
    if (!IsLoaded()) return;
    txtFreq.SetFocus();
    txtFreq.SetSelStart(static_cast<int>(txtFreq.Text().size()));
    return;
  }
  NumberKeyPress(KeyAscii);
}

void frmRigTune::NumberKeyPress(int& KeyAscii) {
  // Backspace and codes 46 to 57, '.' through '9', get through, and every other key is dropped.
  if (KeyAscii != vb::vbKeyBack && (KeyAscii < 46 || KeyAscii > 57)) KeyAscii = 0;
}

void frmRigTune::ModeButton_Click(const char* mode) {
  float frequency = 0;
  std::string text = mode;
  ShowNotice("", "");
  // ChangeMode takes the mode by reference, hence the local copy of the caption text.
  App().Get<RigControlfrm>().ChangeMode(frequency, text, RigControlfrm::TellIn(lblNotice));
  if (IsLoaded()) cmdDone.SetFocus();
}

void frmRigTune::Form_KeyPress(int& KeyAscii) {
  if (chkScan.Value() == 1) chkScan.SetValue(0);
}

void frmRigTune::chkScan_Click() {
  if (stopping_scan_) return;
  if (chkScan.Value() == 1) {
    ShowNotice("", "");
    // A scan started without a usable frequency begins at the From text.
    if (!FrequencyOf(txtFreq.Text())) txtFreq.SetText(txtFrom.Text());
  }
  Command1.SetFocus();
}

void frmRigTune::StopScan(const char* notice, const std::string& why) {
  // The flag is raised around the programmatic uncheck, so chkScan_Click returns without moving
  // the focus.
  stopping_scan_ = true;
  chkScan.SetValue(0);
  stopping_scan_ = false;
  ShowNotice(notice, why);
}

// The scan stops, and says so, when a frequency cannot reach the radio: the rig's port fails
// under it, or the rig is no longer polled (the rig window found its port gone).
void frmRigTune::Timer1_Timer() {
  // A tick that falls while the last frequency still waits for the radio is skipped.
  if (chkScan.Value() != 1 || going_) return;
  auto from = FrequencyOf(txtFrom.Text());
  auto to = FrequencyOf(txtTo.Text());
  auto frequency = FrequencyOf(txtFreq.Text());
  // If any of the three texts is not a frequency, the tick does nothing and the scan stays
  // checked.
  if (!from || !to || !frequency) return;
  if (App().State<StationSettings>().RigName != "None" && !App().Get<RigControlfrm>().tmrGetData.Enabled()) {
    return StopScan(kNotPolledNotice, "");
  }
  // Counted in hertz: a Single's seven digits would lose a 10 Hz step above 100 MHz.
  rig::Hertz step = 10;
  // These are checked in order and the last one set wins. Option4 has no line, so it leaves the 10
  // Hz default.
  if (Option5.Value()) step = 2500;
  if (Option1.Value()) step = 500;
  if (Option2.Value()) step = 100;
  if (Option3.Value()) step = 30;
  rig::Hertz next = *frequency + step;
  // Past To, the scan wraps to From. For example, with From 1.8 and To 54, 54 MHz plus 10 Hz goes
  // back to 1.8 MHz.
  if (next > *to) next = *from;
  txtFreq.SetText(rig::TuneMhzText(next));
  std::string failure;
  // The teller keeps only the first failure, as "title: text", for the tip of the stop notice.
  SendFrequency([&failure](const std::string& text, const std::string& title) {
    if (failure.empty()) failure = title + ": " + text;
  });
  // The window can be unloaded while the frequency waits for the radio, and then no notice is
  // shown.
  if (!failure.empty() && IsLoaded()) StopScan(kPortErrorNotice, failure);
}

// Done only hides the window, so it stays loaded with its texts.
void frmRigTune::cmdDone_Click() { Hide(); }

}  // namespace ks
