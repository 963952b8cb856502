// A contact typed while Morse is sent is stored on the band, mode and frequency of its Enter,
// though the rig's poll runs between the characters and takes the radio's move right after it;
// a contact typed once the move is taken goes on the new ones.
#include <gtest/gtest.h>

#include <string>

#include "mainwin/main_window_state.h"
#include "station/station_settings.h"
#include "tests/keyer_typing/sending_bench.h"

namespace ks::testing {
namespace {

const std::string kLong = "TEST TEST TEST TEST TEST TEST";

struct Move {
  const char* name;
  long long hertz;
  int kenwood_mode;  // 1 LSB, 2 USB, 3 CW
  const char* band;
  const char* mode;
  const char* frequency;
};

void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

class BandAtEnter : public ::testing::TestWithParam<Move> {
 protected:
  BandAtEnter() {
    bench.WriteRigSettings("Kenwood", "FA;", "MD;", 1, "F");
    bench.radio.hertz = 14026000;
    bench.radio.kenwood_mode = 3;
  }
  SendingBench bench;
};

TEST_P(BandAtEnter, TheRadioMovedRightAfterTheEnterChangesNotTheContact) {
  const Move& move = GetParam();
  bench.OpenWithKeyer({{1, kLong}, {4, kLong}});
  bench.radio.Serve();
  bench.headless().Advance(50);
  bench.PollCycle(50);
  bench.PollCycle(50);
  ASSERT_EQ(bench.app().State<MainWindowState>().NextQSOFrequency, "14.026");
  double moved_at = -1, taken_at = -1;
  bench.meanwhile = [&](double now) {
    // The radio moves as soon as the program has let the second contact's Enter in.
    if (moved_at < 0 && bench.Entered().size() == 2) {
      bench.radio.hertz = move.hertz;
      bench.radio.kenwood_mode = move.kenwood_mode;
      moved_at = now;
    }
    const StationSettings& s = bench.settings();
    if (moved_at >= 0 && taken_at < 0 && s.CurrentBand == move.band && s.CurrentMode == move.mode &&
        bench.app().State<MainWindowState>().NextQSOFrequency == move.frequency)
      taken_at = now;
  };
  bench.Type("{F1}k1ab 5 york|{F4}k2ac 6 york|");
  // The poll took the move between characters of the message.
  ASSERT_GE(taken_at, 0);
  EXPECT_TRUE(bench.KeyedAfter(taken_at));
  bench.Type("k3ad 7 york|");

  const std::vector<LogRecord> contacts = bench.Contacts();
  ASSERT_EQ(contacts.size(), 3u);
  for (int i : {0, 1}) {
    SCOPED_TRACE(contacts[i].LogCall);
    EXPECT_EQ(contacts[i].LogBand, "20");
    EXPECT_EQ(contacts[i].LogMode, "CW");
    EXPECT_EQ(contacts[i].LogFrequency, "14.026");
  }
  EXPECT_EQ(contacts[2].LogBand, move.band);
  EXPECT_EQ(contacts[2].LogMode, move.mode);
  EXPECT_EQ(contacts[2].LogFrequency, move.frequency);
}

INSTANTIATE_TEST_SUITE_P(Moves, BandAtEnter,
                         ::testing::Values(Move{"ToAnotherBand", 7037000, 3, "40", "CW", "7.037"},
                                           Move{"ToPhone", 14026000, 2, "20", "PH", "14.026"},
                                           Move{"WithinTheBand", 14031000, 3, "20", "CW", "14.031"}),
                         [](const ::testing::TestParamInfo<Move>& info) { return info.param.name; });

}  // namespace
}  // namespace ks::testing
