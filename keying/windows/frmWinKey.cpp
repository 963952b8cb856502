/*
 * Builds the WinKeyer setup window and keeps its settings in WK.txt in the data folder. Two tables
 * tie each keyer-mode and pin-5 option button to the byte it stands for: Design captions the
 * options in their order, Wire gives each its click, and ReadSettingsFile selects the option whose
 * byte was read. Form_Load resets mode and pin configuration to the design's defaults, then reads
 * the file, which may replace them, the port and the five box texts. Done writes the same values
 * in the same order and hides the window, leaving the keyer open; unloading closes it.
 */
#include "keying/windows/frmWinKey.h"

#include <optional>
#include <string>

#include "keying/keying_devices.h"
#include "keying/keying_state.h"
#include "keying/windows/CWFrm.h"
#include "platform/forms/application.h"
#include "platform/forms/form_resize.h"
#include "platform/io/files.h"
#include "platform/io/serial_port.h"
#include "platform/io/winkeyer.h"
#include "platform/vb/constants.h"
#include "platform/vb/line_format.h"
#include "platform/vb/number_text.h"
#include "platform/vb/parse.h"
#include "startup/file_reports.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

struct OptionValue {
  forms::OptionButton frmWinKey::*option;
  std::uint8_t value;
};
// Each value is the byte the option stores in KeyingState; index i is the i-th option in its
// frame, in the order Design captions them.
constexpr OptionValue kModes[] = {{&frmWinKey::optIambicA, 16},
                                  {&frmWinKey::optIambicB, 0},
                                  {&frmWinKey::optUltimatic, 32},
                                  {&frmWinKey::optBug, 48}};
constexpr OptionValue kPinConfigs[] = {{&frmWinKey::optPTT, 5},
                                       {&frmWinKey::optTone, 6},
                                       {&frmWinKey::optKey5Off3Out, 4},
                                       {&frmWinKey::optKey5Out3Off, 8}};

void Place(forms::Label& label, const char* caption, float left, float top, float width) {
  label.SetCaption(caption);
  label.Move(left, top, width, 285);
}

}  // namespace

frmWinKey::frmWinKey(forms::Application& app) : forms::Form(app, "frmWinKey") {
  Design();
  Wire();
  // The window holds the open keyer; only the program's end closes it with the window.
  CloseBoxHides = true;
}

frmWinKey::~frmWinKey() = default;

// Status and the open and close buttons at the top, the six boxes down the left with their
// notes, the two option frames on the right, and Test, Stop and Done at the bottom.
void frmWinKey::Design() {
  SetCaption(" WinKey Setup");
  Move(0, 0, 9600, 6600);
  lblOpenStatusCaption.SetCaption("WinKey Status:");
  lblOpenStatusCaption.Move(240, 240, 1455, 285);
  lblOpenStatus.SetCaption("Closed");
  lblOpenStatus.Move(1800, 240, 2400, 285);
  lblVersionCaption.SetCaption("WinKey Version:");
  lblVersionCaption.Move(240, 600, 1455, 285);
  lblVersion.SetCaption("Version #");
  lblVersion.Move(1800, 600, 2400, 285);
  cmdOpenWinkey.SetCaption("Open");
  cmdOpenWinkey.Move(4560, 240, 1215, 375);
  cmdCloseWinkey.SetCaption("Close");
  cmdCloseWinkey.Move(5880, 240, 1215, 375);
  struct Row {
    forms::TextBox* box;
    const char* caption;
    const char* design;
    const char* note;
  };
  // design is a box's starting text until WK.txt replaces it, or, for the speed, the CW window's
  // speed; an empty note gives the row no note label.
  const Row rows[] = {
      {&txtWKComPort, "Com Port:", "5", ""},
      {&txtWKWPM, "WPM:", "18", "Up / down arrows from main form change speeds."},
      {&txtWeight, "Weight:", "50", "Proportional amount added or subtracted (50 is standard)."},
      {&txtLeadIn, "Lead In:", "0", "Lead in time for transmitter (10 ms increments)."},
      {&txtTail, "Tail:", "0", "Tail time after keying has stopped (10 ms increments)."},
      {&txtRatio, "Ratio:", "50", "Ratio of dits to dahs (Range: 33 - 66)."},
  };
  // Rows stand 600 apart from 1080, with the sixth at 4080. Labels are numbered by row:
  // lblCaption1 to lblCaption6 and lblNote2 to lblNote6, since the port row has no note.
  float top = 1080;
  int n = 0;
  for (const Row& row : rows) {
    captions_.push_back(std::make_unique<forms::Label>(*this, "lblCaption" + std::to_string(++n)));
    Place(*captions_.back(), row.caption, 240, top + 30, 1095);
    row.box->Move(1440, top, 735, 315);
    row.box->SetText(row.design);
    if (*row.note != '\0') {
      captions_.push_back(std::make_unique<forms::Label>(*this, "lblNote" + std::to_string(n)));
      Place(*captions_.back(), row.note, 2280, top + 30, 4440);
      // The note label is placed at one line's height, then given word wrap and 480 of height so a
      // long note runs onto a second line.
      captions_.back()->WordWrap = true;
      captions_.back()->Move(2280, top + 30, 4440, 480);
    }
    top += 600;
  }
  fraMode.SetCaption("Keyer Mode");
  fraMode.Move(6960, 1080, 2400, 1755);
  const char* mode_captions[] = {"Iambic A", "Iambic B", "Ultimatic", "Bug Keyer"};
  for (int i = 0; i < 4; ++i) {
    forms::OptionButton& o = this->*kModes[i].option;
    o.SetCaption(mode_captions[i]);
    // Options stand 360 apart in their frame, at tops 300, 660, 1020 and 1380.
    o.Move(120, 300 + 360.0f * static_cast<float>(i), 2160, 315);
  }
  fraPin5.SetCaption("Pin 5 Configuration");
  fraPin5.Move(6960, 3000, 2400, 1755);
  const char* pin_captions[] = {"PTT", "Tone", "P5 Off, P3 Key Out", "P5 Key Out, P3 Off"};
  for (int i = 0; i < 4; ++i) {
    forms::OptionButton& o = this->*kPinConfigs[i].option;
    o.SetCaption(pin_captions[i]);
    o.Move(120, 300 + 360.0f * static_cast<float>(i), 2160, 315);
  }
  // Iambic B and Tone match the 0 and 6 that Form_Load writes before reading the file.
  optIambicB.SetValue(true);
  optTone.SetValue(true);
  Command3.SetCaption("Test");
  Command3.Move(2040, 5040, 1215, 435);
  cmdStop.SetCaption("Stop");
  cmdStop.Move(3480, 5040, 1215, 435);
  cmdDone.SetCaption("&Done");
  cmdDone.Move(4920, 5040, 1215, 435);
}

void frmWinKey::Wire() {
  cmdOpenWinkey.Click = [this] { cmdOpenWinkey_Click(); };
  cmdCloseWinkey.Click = [this] { cmdCloseWinkey_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  cmdStop.Click = [this] { cmdStop_Click(); };
  cmdDone.Click = [this] { cmdDone_Click(); };
  tmrKeyerWatch.Tick = [this] { tmrKeyerWatch_Timer(); };
  // Every box takes digits and Backspace only.
  for (forms::TextBox* box : {&txtWKComPort, &txtWKWPM, &txtWeight, &txtLeadIn, &txtTail, &txtRatio}) {
    box->KeyPress = [](int& k) {
      if (k != vb::vbKeyBack && (k < '0' || k > '9')) k = 0;
    };
  }
  txtWKComPort.LostFocus = [this] { txtWKComPort_LostFocus(); };
  txtWKWPM.LostFocus = [this] { txtWKWPM_LostFocus(); };
  txtWeight.LostFocus = [this] { txtWeight_LostFocus(); };
  txtLeadIn.LostFocus = [this] { txtLeadIn_LostFocus(); };
  txtTail.LostFocus = [this] { txtTail_LostFocus(); };
  txtRatio.LostFocus = [this] { txtRatio_LostFocus(); };
  // Each handler captures its table entry by value, so the member pointer stays valid after the
  // loop and is applied to this window on each click.
  for (const OptionValue& o : kModes) (this->*o.option).Click = [this, o] { Option_Click(this->*o.option); };
  for (const OptionValue& o : kPinConfigs) (this->*o.option).Click = [this, o] { Option_Click(this->*o.option); };
}

void frmWinKey::Form_Load() {
  const forms::Screen& screen = App().GetScreen();
  forms::ResizeFormTo(*this, screen.width, screen.height, 9600, 7200, 0, 1.0f, "Arial");
  KeyingState& keying = App().State<KeyingState>();
  // These are set before reading, so a WK.txt that ends after the five texts, or no file at all,
  // leaves pin 5 on Tone and the mode on Iambic B.
  keying.WinKeyPinConfig = 6;
  keying.WinKeyMode = 0;
  ReadSettingsFile();
}

// WK.txt: the port, the five box texts, then the pin configuration and the mode when the
// file holds them. Reading stops at the first value that is missing or does not fit, and
// then the speed, port and options are left as the window has them.
void frmWinKey::ReadSettingsFile() {
  KeyingState& keying = App().State<KeyingState>();
  std::string bytes;
  const fs::path path = App().State<Folders>().DataFolder / kWinKeyFileName;
  bool whole = true;
  if (io::IsFile(path) && io::ReadFile(path, bytes, io::kSettingsFileMaxBytes)) {
    vb::LineReader in(std::move(bytes));
    const std::optional<double> port = in.ReadNumber();
    // A port outside 0 to 255, such as 300, stops reading before anything is taken, and the window
    // keeps everything it had.
    whole = port && *port >= 0 && *port <= 255;
    if (whole) keying.WinKeyPort = static_cast<std::uint8_t>(*port);
    for (forms::TextBox* box : {&txtWKWPM, &txtWeight, &txtLeadIn, &txtTail, &txtRatio}) {
      if (!whole) break;
      const std::optional<std::string> text = in.ReadText();
      whole = text.has_value();
      if (whole) box->SetText(*text);
    }
    for (std::uint8_t* value : {&keying.WinKeyPinConfig, &keying.WinKeyMode}) {
      // Reaching the end here is not a failure: a file without these two lines keeps whole true
      // and keeps the values already set.
      if (!whole || in.AtEnd()) break;
      const std::optional<double> number = in.ReadNumber();
      whole = number && *number >= 0 && *number <= 255;
      if (whole) *value = static_cast<std::uint8_t>(*number);
    }
  }
  // Boxes read before a failed value keep their new text, but the port box, speed and options are
  // left alone. With no file, whole stays true, so they are filled from the current values; a byte
  // no option stands for selects none and leaves the current option set.
  if (!whole) return;
  // The CW window is loaded from the station setup on; its speed is the one in use.
  if (const CWFrm* cw = App().IfLoaded<CWFrm>()) txtWKWPM.SetText(cw->Text11.Text());
  txtWKComPort.SetText(std::to_string(keying.WinKeyPort));
  for (const OptionValue& o : kPinConfigs)
    if (o.value == keying.WinKeyPinConfig) (this->*o.option).SetValue(true);
  for (const OptionValue& o : kModes)
    if (o.value == keying.WinKeyMode) (this->*o.option).SetValue(true);
}

bool frmWinKey::WriteSettingsFile() {
  const KeyingState& keying = App().State<KeyingState>();
  // Lines go out in the order ReadSettingsFile takes them back: port, then the speed, weight,
  // lead-in, tail and ratio texts, then pin configuration, then mode.
  std::string out = vb::LineWriter().Int(keying.WinKeyPort).Line();
  for (const forms::TextBox* box : {&txtWKWPM, &txtWeight, &txtLeadIn, &txtTail, &txtRatio})
    out += vb::LineWriter().Text(box->Text()).Line();
  out += vb::LineWriter().Int(keying.WinKeyPinConfig).Line();
  out += vb::LineWriter().Int(keying.WinKeyMode).Line();
  return ks::WriteSettingsFile(App(), App().State<Folders>().DataFolder / kWinKeyFileName, out);
}

void frmWinKey::cmdDone_Click() {
  // Hide leaves the window loaded, so the keyer it holds stays open.
  WriteSettingsFile();
  Hide();
}

void frmWinKey::Form_Unload(int&) {
  // keyer_ is made only by Keyer() on first use, so a window that never used the keyer has none to
  // close.
  if (keyer_) keyer_->Close();
}

}  // namespace ks
