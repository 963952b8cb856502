// Every family of the rig list polled over a line that is never clean: stray bytes (FE, FD,
// ";", CR, digits, any value) at random moments, 0.2 to 2 a second, and answers up to 1.1 s
// late in one to three pieces, while the radio moves among the bands and contacts are logged.
// When a read differs and the poll asks the radio again at once, that answer's moment is
// drawn too (on time, late past the exchange into the poll's next read, in two pieces), and
// stray bytes fall into the exchange. Never is a frequency held, shown or stored that the
// radio never had, and every move of the radio is followed once a clean read has been
// confirmed by a clean exchange, and within two clean polls. RapidCheck draws the scripts; a
// failure is shrunk to its quiet cycles and printed with the seed. KEYSTONE_SOAK_POLLS sets
// the polls of each family (scripts/soak-rig.sh); the test command runs a bounded share.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "rig/protocol/hex.h"
#include "tests/rig/noisy_line.h"
#include "tests/rig/radio_families.h"

namespace ks::testing {
namespace {


struct Rate {
  const char* letter;
  int tick_ms;
};
constexpr Rate kRates[] = {{"F", 50}, {"M", 250}, {"S", 1000}, {"R", 5000}};

// A frequency on a band the family's radios tune, on a ten-hertz step.
rc::Gen<long long> FrequencyOn(float highest_mhz) {
  struct Band {
    double from_mhz, to_mhz;
  };
  static constexpr Band kBands[] = {{1.8, 2.0},     {3.5, 4.0},     {7.0, 7.3},   {10.1, 10.15}, {14.0, 14.35},
                                    {18.068, 18.168}, {21.0, 21.45}, {24.89, 24.99}, {28.0, 29.7}, {50.0, 54.0},
                                    {144.0, 148.0}};
  std::vector<Band> bands;
  for (const Band& b : kBands)
    if (highest_mhz <= 0 || b.to_mhz <= highest_mhz) bands.push_back(b);
  if (highest_mhz <= 0) bands.resize(9);  // a family that reads no frequency: the HF bands
  return rc::gen::exec([bands] {
    const Band& b = bands[static_cast<size_t>(*rc::gen::inRange<int>(0, static_cast<int>(bands.size())))];
    const auto steps = static_cast<long long>(std::llround((b.to_mhz - b.from_mhz) * 1e5));
    return std::llround(b.from_mhz * 1e6) + 10 * *rc::gen::inRange<long long>(0, steps);
  });
}

// The number of events of a Poisson process of mean `mean` below the fraction `u`.
int PoissonCount(double mean, double u) {
  double p = std::exp(-mean), cumulative = p;
  int k = 0;
  while (u > cumulative && k < 100) {
    ++k;
    p *= mean / k;
    cumulative += p;
  }
  return k;
}

unsigned char StrayByte(int kind, int digit, int value) {
  switch (kind) {
    case 0: return 0xFE;
    case 1: return 0xFD;
    case 2: return ';';
    case 3: return '\r';
    case 4: return static_cast<unsigned char>('0' + digit);
    default: return static_cast<unsigned char>(value);
  }
}

// One cycle of `cycle_ms`: stray bytes at `strays_per_10s`, answers late in `late_percent` of
// the cycles, a move in one cycle of ten. Every choice shrinks towards a quiet cycle.
rc::Gen<CycleScript> Cycle(int cycle_ms, int strays_per_10s, int late_percent, float highest_mhz) {
  return rc::gen::exec([=] {
    CycleScript c;
    if (*rc::gen::inRange(0, 100) >= 90) {
      c.move_to_hertz = *FrequencyOn(highest_mhz);
      c.move_at_ms = *rc::gen::inRange(0, cycle_ms);
    }
    if (*rc::gen::inRange(0, 100) >= 100 - late_percent) {
      c.late_ms = *rc::gen::inRange(0, 1101);
      c.pieces = *rc::gen::inRange(1, 4);
      c.cut1 = *rc::gen::inRange(0, 1001);
      c.cut2 = *rc::gen::inRange(0, 1001);
    }
    const int count = PoissonCount(strays_per_10s * cycle_ms / 10000.0, *rc::gen::inRange(0, 10000) / 10000.0);
    for (int i = 0; i < count; ++i) {
      const int at = *rc::gen::inRange(0, cycle_ms);
      const int kind = *rc::gen::inRange(0, 6);
      c.strays.push_back({at, StrayByte(kind, *rc::gen::inRange(0, 10), *rc::gen::inRange(0, 256))});
    }
    // When the poll asks again in this cycle: its answer on time or late (at times past the
    // end of the exchange), whole or in two pieces, and stray bytes in the first moments after
    // the request.
    if (*rc::gen::inRange(0, 100) >= 100 - late_percent) {
      c.again_late_ms = *rc::gen::inRange(0, static_cast<int>(rig::ConfirmExchange::kLongestMs) + 200 + 1);
      c.again_pieces = *rc::gen::inRange(1, 3);
      c.again_cut = *rc::gen::inRange(0, 1001);
    }
    if (*rc::gen::inRange(0, 100) >= 70) {
      const int again_count = *rc::gen::inRange(1, 3);
      for (int i = 0; i < again_count; ++i) {
        const int at = *rc::gen::inRange(0, 121);
        const int kind = *rc::gen::inRange(0, 6);
        c.again_strays.push_back({at, StrayByte(kind, *rc::gen::inRange(0, 10), *rc::gen::inRange(0, 256))});
      }
    }
    return c;
  });
}

// A value drawn at full size in every case (RapidCheck starts its first case at size 0, which
// would make every cycle quiet).
template <typename T>
T Draw(rc::Gen<T> gen) {
  return *rc::gen::resize(100, std::move(gen));
}

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && std::atol(text) > 0 ? std::atol(text) : fallback;
}

class NoisyRigLine : public ::testing::TestWithParam<NoisyFamily> {};

TEST_P(NoisyRigLine, HoldsOnlyTheRadiosFrequenciesAndFollowsItsMoves) {
  const NoisyFamily& f = GetParam();
  // The polls of the family: a bounded share here, any number on demand; a script is at most
  // a thousand cycles, so that a failure shrinks in reasonable time.
  const long polls = EnvNumber("KEYSTONE_SOAK_POLLS", 240);
  const long per_script = std::min<long>(polls, 1000);
  rc::detail::TestParams params = rc::detail::configuration().testParams;
  params.maxSuccess = static_cast<int>((polls + per_script - 1) / per_script);
  // Each family draws scripts of its own from the run's seed (RC_PARAMS="seed=..." repeats them).
  const std::uint64_t seed = params.seed;
  for (const char* c = f.family; *c != '\0'; ++c) params.seed = (params.seed ^ static_cast<unsigned char>(*c)) * 1099511628211ULL;
  const float highest = rig::SingleMhz(rig::FindRigFamily(f.family).highest);
  long followed = 0, clean = 0, contacts = 0, exchanges = 0;
  rc::detail::TestMetadata metadata;
  metadata.id = metadata.description = f.family;
  const auto result = rc::detail::checkTestable(
      [&] {
        const Rate& rate = kRates[Draw(rc::gen::inRange(0, 4))];
        const int strays_per_10s = Draw(rc::gen::inRange(2, 21));
        const int late_percent = Draw(rc::gen::inRange(0, 101));
        const long long start = Draw(FrequencyOn(highest));
        const auto script = Draw(rc::gen::container<std::vector<CycleScript>>(
            static_cast<size_t>(per_script), Cycle(2 * rate.tick_ms, strays_per_10s, late_percent, highest)));
        NoisyLine line(f, rate.letter, rate.tick_ms);
        SetUpRadio(f.family, line.bench.radio);
        const LineVerdict v = line.Run(start, script, 40);
        if (std::getenv("KEYSTONE_NOISE_TRACE") != nullptr) {
          std::cout << f.family << " every " << 2 * rate.tick_ms << " ms, " << strays_per_10s << " strays in 10 s, "
                    << late_percent << "% late: " << v.frequency_polls << " frequency polls, " << v.clean_polls
                    << " clean\n";
        }
        followed += v.moves_followed;
        clean += v.clean_polls;
        contacts += v.contacts;
        exchanges += v.exchanges;
        if (!v.fault.empty()) {
          const std::vector<CycleScript> prefix(script.begin(), script.begin() + v.cycle + 1);
          RC_FAIL(std::string(f.family) + " polled every " + std::to_string(2 * rate.tick_ms) + " ms from " +
                  std::to_string(start) + " Hz: " + v.fault + " in cycle " + std::to_string(v.cycle) + "\n" +
                  ShowScript(prefix));
        }
      },
      metadata, params);
  if (!result.template is<rc::detail::SuccessResult>()) {
    std::ostringstream message;
    rc::detail::printResultMessage(result, message);
    ADD_FAILURE() << "seed " << seed << " (RC_PARAMS=\"seed=" << seed << "\" repeats it)\n"
                  << message.str();
  }
  RecordProperty("moves_followed", static_cast<int>(followed));
  if (f.reads_frequency) {
    std::cout << f.family << ": " << params.maxSuccess * per_script << " polls, " << clean << " clean frequency polls, "
              << exchanges << " asked again, " << followed << " moves followed, " << contacts << " contacts\n";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, NoisyRigLine, ::testing::ValuesIn(kNoisyFamilies), FamilyTestName);

}  // namespace
}  // namespace ks::testing
