// A contact typed while Morse is sent is stored on the band, mode and frequency of its Enter,
// though the rig's poll runs between the characters and takes the radio's move right after it;
// a contact typed once the move is taken goes on the new ones. Both main windows.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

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

class BandAtEnter : public ::testing::TestWithParam<std::tuple<Move, bool>> {
 protected:
  BandAtEnter() {
    bench.WriteRigSettings("Kenwood", "FA;", "MD;", 1, "F");
    bench.radio.hertz = 14026000;
    bench.radio.kenwood_mode = 3;
  }
  SendingBench bench;
};

TEST_P(BandAtEnter, TheRadioMovedRightAfterTheEnterChangesNotTheContact) {
  const auto& [move, in_state] = GetParam();
  bench.settings().OutOfState = in_state ? 0 : 1;
  bench.OpenWithKeyer({{1, kLong}, {4, kLong}});
  bench.radio.Serve();
  bench.headless().Advance(50);
  bench.PollCycle(50);
  bench.PollCycle(50);
  ASSERT_EQ(bench.app().State<MainWindowState>().NextQSOFrequency, "14.026");
  double moved_at = -1, taken_at = -1;
  bench.meanwhile = [&](double now) {
    // The radio moves as soon as the program has let the third contact's Enter in.
    if (moved_at < 0 && bench.Entered().size() == 3) {
      bench.radio.hertz = move.hertz;
      bench.radio.kenwood_mode = move.kenwood_mode;
      moved_at = now;
    }
    const StationSettings& s = bench.settings();
    if (moved_at >= 0 && taken_at < 0 && s.CurrentBand == move.band && s.CurrentMode == move.mode &&
        bench.app().State<MainWindowState>().NextQSOFrequency == move.frequency)
      taken_at = now;
  };
  bench.Type("{F1}" + ContactTyped(1, in_state) + "|{F4}" + ContactTyped(2, in_state) + "|{F4}" +
             ContactTyped(3, in_state) + "|");
  // The poll took the move between characters of the message.
  ASSERT_GE(taken_at, 0);
  EXPECT_TRUE(bench.KeyedAfter(taken_at));
  bench.Type(ContactTyped(4, in_state) + "|");

  // Each contact is stored as its Enter found the station: the first three on 20 m CW (the
  // first with 14.026, the others with 14.026 or with no frequency when no poll had read the
  // radio again since the contact before was stored), the fourth as the radio had moved.
  const std::vector<LogRecord> contacts = bench.Contacts();
  const std::vector<SendingBench::Station>& at_enter = bench.AtEnter();
  ASSERT_EQ(contacts.size(), 4u);
  ASSERT_EQ(at_enter.size(), 4u);
  EXPECT_EQ(at_enter[0], (SendingBench::Station{"20", "CW", "14.026"}));
  for (int i : {1, 2}) {
    EXPECT_EQ(at_enter[i].band, "20");
    EXPECT_EQ(at_enter[i].mode, "CW");
  }
  EXPECT_EQ(at_enter[3], (SendingBench::Station{move.band, move.mode, move.frequency}));
  for (int i : {0, 1, 2, 3}) {
    SCOPED_TRACE(contacts[i].LogCall);
    EXPECT_EQ((SendingBench::Station{contacts[i].LogBand, contacts[i].LogMode, contacts[i].LogFrequency}),
              at_enter[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, BandAtEnter,
                         ::testing::Combine(::testing::Values(Move{"ToAnotherBand", 7037000, 3, "40", "CW", "7.037"},
                                                              Move{"ToPhone", 14026000, 2, "20", "PH", "14.026"},
                                                              Move{"WithinTheBand", 14031000, 3, "20", "CW", "14.031"}),
                                            ::testing::Values(false, true)),
                         [](const ::testing::TestParamInfo<std::tuple<Move, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  WindowSuffix(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace ks::testing
