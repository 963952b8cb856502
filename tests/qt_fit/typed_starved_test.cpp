// Keys typed at 8 ms a key into a program that is short of processor time (stopped at random,
// the window system handing it the keys in batches) give what the same keys give typed one at
// a time with the program idle between them: the same lines of log.txt, band, mode and focus.
// Menus opened by their access keys above all: a key struck after a menu's key is that
// menu's, whether Qt has shown the menu by the time the key comes in or not, and a key struck
// once the menu has closed is the window's, even when it came in addressed to the menu.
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

struct MenuRoad {
  const char* name;
  std::string keys;
};

void PrintTo(const MenuRoad& r, std::ostream* os) { *os << r.name; }

void ExpectStarvedAsTypedSlowly(BurstStation& station, const std::string& keys, std::uint32_t first_seed,
                                std::uint32_t seeds) {
  const std::vector<Stroke> strokes = Strokes(keys);
  std::string typed;
  const BurstOutcome slowly = station.Slowly(strokes, typed);
  for (std::uint32_t seed = first_seed; seed < first_seed + seeds; ++seed)
    EXPECT_EQ(station.Starved(strokes, seed), slowly)
        << "keys \"" << Printable(keys) << "\", seed " << seed << ", slowly typed: " << typed;
}

class TypedStarvedMenus : public ::testing::TestWithParam<std::tuple<MenuRoad, Window>> {};

TEST_P(TypedStarvedMenus, EachDrawOfBatchesAndStopsGivesWhatSlowTypingGives) {
  const auto& [road, window] = GetParam();
  BurstStation station(window);
  ExpectStarvedAsTypedSlowly(station, road.keys, 1, 16);
}

INSTANTIATE_TEST_SUITE_P(
    BothWindows, TypedStarvedMenus,
    ::testing::Combine(
        ::testing::Values(
            MenuRoad{"mode_by_its_letter_then_a_contact", "{Alt+M}pk1mo 5 york\r{Alt+M}ck1mp 5 york\r"},
            MenuRoad{"contacts_between_mode_changes",
                     "{Alt+M}pk1ma 5 york\r{Alt+M}ck1mb 5 york\r{Alt+M}pk1mc 5 york\r{Alt+M}ck1md 5 york\r"},
            MenuRoad{"band_menu_down_and_enter", "{Alt+B}{Down}\rk1mo 5 york\r{Alt+B}{Down}{Down}{Down}\rn3abc 5 me\r"},
            MenuRoad{"a_key_no_item_takes", "{Alt+B}x{Esc}k1abc 5 york\r"},
            MenuRoad{"esc_out_of_a_menu_then_clear", "{Alt+M}{Esc}k3zzz{Alt+C}k1abc 5 york\r"},
            MenuRoad{"clear_while_a_menu_is_open", "k3zzz{Alt+M}{Alt+C}k1abc 5 me\r"},
            MenuRoad{"one_menu_for_another", "{Alt+M}{Alt+B}{Down}\rk1abc 5 york\r"},
            MenuRoad{"menu_in_a_duplicate_hold", "w1aaa {Alt+M}pk1mi 25 me\r"},
            MenuRoad{"band_menu_in_a_duplicate_hold", "w1aaa {Esc}{Alt+B}{Down}{Down}\rk1pd 4 oh\r"}),
        ::testing::Values(Window::kInState, Window::kOutOfState)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == Window::kInState ? "_Infrm" : "_Outfrm");
    });

// Menu keys among calls, exchanges and the keys that work a menu, drawn from a fixed seed.
const std::vector<std::string>& MenuKeys() {
  static const std::vector<std::string> keys = {
      "{Alt+M}", "{Alt+M}", "{Alt+B}", "{Alt+C}", "p",      "c",     "k",     "x",       "k1mo",   "w1aaa",
      "n3abc",   " 5 york", " 5 me",   "5",       "york",   " ",     "\r",    "\r",      "{Down}", "{Down}",
      "{Up}",    "{Esc}",   "{Tab}",   "{Bs}"};
  return keys;
}

struct Draws {
  const char* name;
  const std::vector<std::string>& (*alphabet)();
  std::uint32_t seed;
};

class TypedStarvedDrawn : public ::testing::TestWithParam<std::tuple<Draws, Window>> {};

// Each sequence once, under a draw of batches and stops of its own.
TEST_P(TypedStarvedDrawn, EachSequenceGivesWhatSlowTypingGives) {
  const auto& [draws, window] = GetParam();
  BurstStation station(window);
  std::uint32_t seed = draws.seed;
  for (const std::string& keys : DrawnSequences(draws.alphabet(), draws.seed, 60))
    ExpectStarvedAsTypedSlowly(station, keys, ++seed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    BothWindows, TypedStarvedDrawn,
    ::testing::Combine(::testing::Values(Draws{"operator_keys", OperatorKeys, 43}, Draws{"menu_keys", MenuKeys, 47},
                                         Draws{"more_menu_keys", MenuKeys, 53}),
                       ::testing::Values(Window::kInState, Window::kOutOfState)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == Window::kInState ? "_Infrm" : "_Outfrm");
    });

}  // namespace
}  // namespace ks::testing
