// How late the program shows a move of the radio, against the moment one read would show it,
// in real time: the rig window polls a simulated radio at the far end of a pseudo-terminal,
// the program's clock following the machine's (its timers fire within a millisecond of
// their time), and the radio answering each request after a turnaround of 10 ms and the
// answer's bytes at 4800 baud. The radio moves between 14.074 and 7.040 MHz at a random
// moment of the poll cycle; for each move the bench notes
//  - when one read would show it: the read tick that first takes the radio's answer with the
//    new frequency (the read after which the program asks the radio again, or takes it);
//  - when it is shown: the rig window's frequency label gives the new frequency.
// The first frequency after polling starts is timed the same way.
// Usage: rig_follow_bench [moves at the 250 ms tick [family]] (10 moves unless given, fewer at
// the slower rates; every family unless one is named). Prints one row per family and rate;
// with RIG_FOLLOW_TRACE set, the times of each move on stderr.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "rig/protocol/families.h"
#include "rig/protocol/hertz.h"
#include "tests/rig/radio_families.h"

namespace ks::testing {
namespace {

constexpr int kTurnaroundMs = 10;
constexpr double kMsPerByte = 10.0 * 1000 / 4800;  // a start bit, eight data bits, a stop bit

struct Rate {
  const char* letter;
  int tick_ms;
};

struct Lags {
  std::vector<double> after_one_read_ms;  // shown, after one read would show it
  std::vector<double> after_move_ms;      // shown, after the move
  std::vector<double> one_read_ms;        // one read would show it, after the move
  double start_up_ms = -1;                // the first frequency, shown after one read would show it
  int missed = 0;                         // moves not shown within the trial's time
};

// The bench's real clock, in milliseconds since it started.
class RealTime {
 public:
  double Now() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class RealTimeRadio {
 public:
  RealTimeRadio(const NoisyFamily& f, const Rate& rate) : family_(rig::FindRigFamily(f.family)), bench_(f.kind) {
    SetUpRadio(f.family, bench_.radio);
    bench_.WriteRigSettings(f.family, f.freq_request, f.mode_request, 1, rate.letter);
    requests_ = {f.freq_request, f.mode_request};
    bench_.radio.deliver = [this](const std::string& answer) { Deliver(answer); };
    bench_.rig().Show();
  }
  // The main window opens on `hertz`: its load starts polling.
  void Open(rig::Hertz hertz) {
    Move(hertz);
    virtual_start_ = bench_.headless().clock().TickMs() - static_cast<std::int64_t>(clock_.Now());
    bench_.Open();
  }
  ~RealTimeRadio() { bench_.radio.deliver = nullptr; }

  // Runs in real time until `until_ms`, or until the label shows `hertz` (then true).
  bool RunUntil(double until_ms, rig::Hertz shown_hertz, double* shown_at) {
    const std::string shown_text = rig::MhzText(shown_hertz, 5);
    while (clock_.Now() < until_ms) {
      Step();
      if (shown_hertz > 0 && bench_.rig().lblFreq.Caption() == shown_text) {
        *shown_at = clock_.Now();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return false;
  }

  // The radio moves now; one read would show it at the first read tick that takes an answer
  // with the new frequency.
  void Move(rig::Hertz hertz) {
    bench_.radio.hertz = hertz;
    moved_to_ = hertz;
    first_new_answer_at_ = -1;
    one_read_at_ = -1;
  }
  double OneReadAt() const { return one_read_at_; }
  double FirstNewAnswerAt() const { return first_new_answer_at_; }
  double Now() const { return clock_.Now(); }

 private:
  void Step() {
    RigControlfrm& rig = bench_.rig();
    const std::uint8_t phase = rig.PollPhase;
    const long exchanges = rig.Confirm.Exchanges();
    const auto target = static_cast<std::int64_t>(clock_.Now()) + virtual_start_;
    const auto now = bench_.headless().clock().TickMs();
    if (target > now) bench_.headless().Advance(target - now);
    const bool took_new = rig.Confirm.Exchanges() != exchanges || rig.RigFrequency == moved_to_;
    if (phase != 0 && rig.PollPhase == 0 && first_new_answer_at_ >= 0 && one_read_at_ < 0 && took_new) {
      one_read_at_ = clock_.Now();
    }
    bench_.radio.Serve(0);
    const double real_now = clock_.Now();
    for (auto it = due_.begin(); it != due_.end() && it->first <= real_now; it = due_.erase(it)) {
      bench_.radio.line().Write(it->second.bytes);
      if (it->second.new_frequency && first_new_answer_at_ < 0) first_new_answer_at_ = real_now;
    }
  }

  // The answer goes out after the radio's turnaround and its bytes' time on the line, after
  // the answers before it.
  void Deliver(const std::string& answer) {
    rig::RigReading reading;
    const bool frequency = rig::ParseReply(family_, answer, requests_, 1, reading).frequency;
    const double start = std::max(clock_.Now() + kTurnaroundMs, line_free_at_);
    line_free_at_ = start + kMsPerByte * static_cast<double>(answer.size());
    due_.emplace(line_free_at_, Answer{answer, frequency && reading.hertz == moved_to_});
  }

  struct Answer {
    std::string bytes;
    bool new_frequency;
  };

  const rig::RigFamily& family_;
  RigBench bench_;
  rig::RigRequests requests_;
  RealTime clock_;
  std::int64_t virtual_start_ = 0;
  std::multimap<double, Answer> due_;
  double line_free_at_ = 0;
  rig::Hertz moved_to_ = 0;
  double first_new_answer_at_ = -1;
  double one_read_at_ = -1;
};

Lags Measure(const NoisyFamily& f, const Rate& rate, int moves, std::mt19937& draw) {
  Lags lags;
  RealTimeRadio radio(f, rate);
  double shown_at = 0;
  radio.Open(14'074'000);
  if (radio.RunUntil(radio.Now() + 12.0 * rate.tick_ms + 2000, 14'074'000, &shown_at) && radio.OneReadAt() >= 0) {
    lags.start_up_ms = shown_at - radio.OneReadAt();
  }
  rig::Hertz at = 14'074'000;
  for (int i = 0; i < moves; ++i) {
    // A random moment of the poll cycle (two ticks for a family that alternates).
    const double wait = 2.0 * rate.tick_ms + std::uniform_real_distribution<double>(0, 4.0 * rate.tick_ms)(draw);
    radio.RunUntil(radio.Now() + wait, 0, &shown_at);
    at = at == 14'074'000 ? 7'040'000 : 14'074'000;
    const double moved = radio.Now();
    radio.Move(at);
    if (!radio.RunUntil(moved + 12.0 * rate.tick_ms + 2000, at, &shown_at) || radio.OneReadAt() < 0) {
      ++lags.missed;
      continue;
    }
    lags.after_one_read_ms.push_back(shown_at - radio.OneReadAt());
    if (std::getenv("RIG_FOLLOW_TRACE") != nullptr) {
      std::fprintf(stderr, "%s: moved %.0f, new answer %.0f, one read %.0f, shown %.0f\n", f.family, moved,
                   radio.FirstNewAnswerAt(), radio.OneReadAt(), shown_at);
    }
    lags.after_move_ms.push_back(shown_at - moved);
    lags.one_read_ms.push_back(radio.OneReadAt() - moved);
  }
  return lags;
}

std::string Range(std::vector<double> values, double scale, int decimals) {
  if (values.empty()) return "-";
  std::sort(values.begin(), values.end());
  char text[64];
  std::snprintf(text, sizeof text, "%.*f-%.*f", decimals, values.front() / scale, decimals, values.back() / scale);
  return text;
}

}  // namespace
}  // namespace ks::testing

int main(int argc, char** argv) {
  using namespace ks::testing;
  const int moves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  std::mt19937 draw(6502);
  std::printf("| Family | Tick (cycle) | Moves | One read shows it after the move (s) | Shown after the move (s) "
              "| Shown after one read would (ms) | First frequency, after one read would (ms) |\n"
              "|---|---|---:|---|---|---|---:|\n");
  const std::string only = argc > 2 ? argv[2] : "";
  for (const NoisyFamily& f : FamiliesReadingFrequency()) {
    std::vector<Rate> rates = {{"M", 250}, {"S", 1000}};
    const std::string name = f.family;
    if (!only.empty() && name != only) continue;
    if (name == "Kenwood" || name == "Icom") rates.push_back({"R", 5000});
    for (const Rate& rate : rates) {
      const int n = rate.tick_ms <= 250 ? moves : std::max(2, moves * 250 / rate.tick_ms * 2);
      const Lags lags = Measure(f, rate, n, draw);
      const std::string missed = lags.missed > 0 ? " of " + std::to_string(n) : "";
      std::printf("| %s | %d ms (%d ms) | %zu%s | %s | %s | %s | %.0f |\n", f.family, rate.tick_ms, 2 * rate.tick_ms,
                  lags.after_one_read_ms.size(), missed.c_str(), Range(lags.one_read_ms, 1000, 2).c_str(),
                  Range(lags.after_move_ms, 1000, 2).c_str(), Range(lags.after_one_read_ms, 1, 0).c_str(),
                  lags.start_up_ms);
      std::fflush(stdout);
    }
  }
  return 0;
}
