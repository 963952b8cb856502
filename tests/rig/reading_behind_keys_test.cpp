// A contact whose keys wait while the one before it is stored (the main window holds its keys)
// is stored on the band, mode and frequency it was typed on, though the radio moves and the
// poll takes the move before its keys are struck: the main window takes the reading behind
// them. The rig window shows the move at once.
#include <gtest/gtest.h>

#include "logstore/log_store.h"
#include "mainwin/main_window_state.h"
#include "platform/vb/constants.h"
#include "tests/rig/rig_fixture.h"

namespace ks::testing {
namespace {

TEST(ReadingBehindKeys, AContactTypedBeforeTheRadioMovedIsStoredAsTypedThoughItsKeysWaited) {
  RigBench bench;
  bench.WriteRigSettings("Kenwood", "FA;", "MD;");
  bench.radio.hertz = 7040000;
  bench.radio.kenwood_mode = 3;
  bench.settings().OutOfState = 1;
  bench.OpenAndAnswer();
  MainWindow& w = bench.Open();
  w.Show();
  w.txtCall.SetFocus();
  bench.rig().Show();
  const auto& next_frequency = bench.app().State<MainWindowState>().NextQSOFrequency;
  ASSERT_EQ(next_frequency, "7.040");
  {
    const forms::KeyHold storing = w.HoldKeys();  // the contact before is being stored
    w.TypeText("k3xyz 42 york");
    w.PressKey(vb::vbKeyReturn);
    bench.radio.hertz = 14250000;  // then the operator turns to 20 m phone
    bench.radio.kenwood_mode = 2;
    bench.PollCycle();
    bench.PollCycle();
    EXPECT_EQ(bench.rig().lblFreq.Caption(), "14.25000");
    EXPECT_EQ(bench.settings().CurrentBand, "40");
    EXPECT_EQ(bench.settings().CurrentMode, "CW");
    EXPECT_EQ(next_frequency, "7.040");
  }
  bench.headless().Advance(10);
  const LogStore& store = bench.app().State<LogStore>();
  ASSERT_EQ(store.QSOCount, 4);
  const LogRecord& contact = store.Records[4];
  EXPECT_EQ(contact.LogCall, "K3XYZ");
  EXPECT_EQ(contact.LogBand, "40");
  EXPECT_EQ(contact.LogMode, "CW");
  EXPECT_EQ(contact.LogFrequency, "7.040");
  // The move is the main window's once the contact is stored.
  EXPECT_EQ(bench.settings().CurrentBand, "20");
  EXPECT_EQ(bench.settings().CurrentMode, "PH");
  EXPECT_EQ(next_frequency, "14.250");
}

}  // namespace
}  // namespace ks::testing
