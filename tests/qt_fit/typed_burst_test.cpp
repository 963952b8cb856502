// Keys typed in one burst, faster than the program takes them, give what the same keys give
// typed one at a time with the program idle between them: the same lines of log.txt, the
// same band and mode, the focus on the same box. Typed into the Qt view's widgets of both
// main windows, on virtual time. The rule that tells the two apart (the rest of a line
// refused in a duplicate's hold) is told in burst_station.h.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/qt_fit/burst_station.h"
#include "tests/qt_fit/typed_strokes.h"

namespace ks::testing {
namespace {

// The roads into the hold, each followed by the next contact.
struct Road {
  const char* name;
  std::string keys;
  std::vector<std::string> added;  // the lines log.txt gains
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

class TypedBurstRoads : public ::testing::TestWithParam<Road> {};

TEST_P(TypedBurstRoads, TheBurstGivesWhatSlowTypingGivesLessTheRefusedLine) {
  const Road& road = GetParam();
  BurstStation station(Window::kInState);
  const std::vector<Stroke> strokes = Strokes(road.keys);
  const BurstOutcome burst = station.Burst(strokes);
  std::string typed;
  const BurstOutcome slowly = station.Slowly(strokes, typed);
  EXPECT_EQ(burst, slowly) << "slowly typed: " << typed;
  const std::vector<std::string> worked = {"W1AAA/5/ME//Centre/2/20/CW", "K3XYZ/5/PA/York/Centre/2/20/CW"};
  std::vector<std::string> log = worked;
  log.insert(log.end(), road.added.begin(), road.added.end());
  EXPECT_EQ(burst.log, log);
  EXPECT_EQ(burst.focus, "txtCall");
}

// The same keys typed at 8 ms a key and handed over in batches to a program that gets the
// processor now and then, over a few draws of the batches and the stops.
TEST_P(TypedBurstRoads, StarvedGivesWhatSlowTypingGivesLessTheRefusedLine) {
  const Road& road = GetParam();
  BurstStation station(Window::kInState);
  const std::vector<Stroke> strokes = Strokes(road.keys);
  std::string typed;
  const BurstOutcome slowly = station.Slowly(strokes, typed);
  for (std::uint32_t seed = 1; seed <= 12; ++seed)
    EXPECT_EQ(station.Starved(strokes, seed), slowly) << "seed " << seed << ", slowly typed: " << typed;
}

const std::string kZq = "K1ZQ/11/ME//Centre/2/20/CW";
const std::string kZy = "K1ZY/5/ME//Centre/2/20/CW";

INSTANTIATE_TEST_SUITE_P(
    InState, TypedBurstRoads,
    ::testing::Values(Road{"refused_by_enter", "w1aaa\rk1zq 11 me\r", {kZq}},
                      Road{"refused_by_space", "w1aaa 17 me\rk1zq 11 me\r", {kZq}},
                      Road{"refused_by_tab", "w1aaa{Tab}17{Tab}me\rk1zq 11 me\r", {kZq}},
                      Road{"refused_by_a_digit", "w1aaa17 me\rk1zq 11 me\r", {kZq}},
                      Road{"a_double_space", "w1aaa  {Wait}k1zy 5 me\r", {kZy}},
                      Road{"a_lone_tab", "w1aaa {Tab}{Wait}k1zy 5 me\r", {kZy}},
                      Road{"tab_then_a_lone_tab", "w1aaa{Tab}{Tab}{Wait}k1zy 5 me\r", {kZy}},
                      Road{"the_next_call_typed_in_the_hold", "w1aaa k1zq{Wait}k1zy 5 me\r", {kZy}},
                      Road{"esc_in_the_hold", "w1aaa 17{Esc}k1zq 11 me\r", {kZq}},
                      Road{"refused_by_enter_in_the_serial_box", "k3xyz 5 pa y\rk1zq 11 me\r", {kZq}}),
    [](const auto& info) { return info.param.name; });

// The sequences that open a menu are a case of their own.
bool OpensAMenu(const std::string& keys) {
  return keys.find("{Alt+B}") != std::string::npos || keys.find("{Alt+M}") != std::string::npos;
}

constexpr int kDraws = 150;
constexpr int kDrawsPerSlice = 25;

// Draws first .. first + kDrawsPerSlice - 1 of the fixed seed's sequences, those that open a
// menu or those that do not.
void ExpectBurstsAsTypedSlowly(Window kind, int first, bool with_menus) {
  BurstStation station(kind);
  const std::vector<std::string> draws = DrawnSequences(OperatorKeys(), 41, kDraws);
  for (int i = first; i < first + kDrawsPerSlice; ++i) {
    const std::string& keys = draws[static_cast<std::size_t>(i)];
    if (OpensAMenu(keys) != with_menus) continue;
    const std::vector<Stroke> strokes = Strokes(keys);
    const BurstOutcome burst = station.Burst(strokes);
    std::string typed;
    const BurstOutcome slowly = station.Slowly(strokes, typed);
    EXPECT_EQ(burst, slowly) << "keys \"" << Printable(keys) << "\", slowly typed: " << typed;
  }
}

// Each slice of the draws is a test of its own, so that none takes long on a busy machine.
class TypedBurstDrawn : public ::testing::TestWithParam<std::tuple<Window, int>> {};

TEST_P(TypedBurstDrawn, EachBurstGivesWhatSlowTypingGivesLessTheRefusedLine) {
  const auto [kind, slice] = GetParam();
  ExpectBurstsAsTypedSlowly(kind, slice * kDrawsPerSlice, false);
}

TEST_P(TypedBurstDrawn, EachBurstThatOpensAMenuGivesWhatSlowTypingGives) {
  const auto [kind, slice] = GetParam();
  ExpectBurstsAsTypedSlowly(kind, slice * kDrawsPerSlice, true);
}

INSTANTIATE_TEST_SUITE_P(BothWindows, TypedBurstDrawn,
                         ::testing::Combine(::testing::Values(Window::kInState, Window::kOutOfState),
                                            ::testing::Range(0, kDraws / kDrawsPerSlice)),
                         [](const auto& info) {
                           // No structured binding here: its comma would split the macro's arguments.
                           return DrawnSliceName(std::get<0>(info.param) == Window::kInState ? "Infrm" : "Outfrm",
                                                 std::get<1>(info.param), kDrawsPerSlice);
                         });

}  // namespace
}  // namespace ks::testing
