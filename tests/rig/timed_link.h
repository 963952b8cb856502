#pragma once
// A serial link that delivers the simulated radio's answers on a schedule of its own, on the
// program's virtual clock (a USB, network or Bluetooth serial link, a slow radio): each answer
// starts `delay_ms` after its request came, or when the answer before it has ended (the radio
// answers in turn), and goes in two pieces, the first `head` bytes and the rest `gap_ms` later.
// Run() moves virtual time from one event to the next (a poll tick, a piece that is due) and
// lets the radio take each request at the tick that wrote it (the poll's, or the one that asks
// the radio again after a read), so every piece lands at exactly its time, before or after a
// tick, whatever the machine's speed. The line may also carry
// noise: a stray byte at a steady period, whether the radio answers or not.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "tests/rig/rig_fixture.h"

namespace ks::testing {

struct AnswerTiming {
  int delay_ms = 0;
  size_t head = 0;  // bytes of the first piece (the whole answer when 0 or beyond its length)
  int gap_ms = 0;
};

class TimedLink {
 public:
  using Timing = std::function<AnswerTiming(const std::string& answer)>;

  // The poll started at `poll_start_ms` with ticks `tick_ms` apart.
  TimedLink(RigBench& bench, std::int64_t poll_start_ms, int tick_ms, Timing timing)
      : bench_(bench), poll_start_ms_(poll_start_ms), tick_ms_(tick_ms), timing_(std::move(timing)) {
    bench.radio.deliver = [this](const std::string& answer) {
      const AnswerTiming t = timing_(answer);
      const std::int64_t start = std::max(Now() + t.delay_ms, free_ms_);
      const size_t head = t.head == 0 ? answer.size() : std::min(t.head, answer.size());
      due_.emplace(start, answer.substr(0, head));
      free_ms_ = start;
      if (head < answer.size()) {
        free_ms_ = start + t.gap_ms;
        due_.emplace(free_ms_, answer.substr(head));
      }
      ++answers_;
    };
    bench.radio.Serve(0);  // the requests of the tick that started the poll
  }
  ~TimedLink() { bench_.radio.deliver = nullptr; }
  TimedLink(const TimedLink&) = delete;
  TimedLink& operator=(const TimedLink&) = delete;

  // Runs the poll for `ms`, or until the radio has given `answers` more answers; `check`
  // runs after every event.
  void Run(std::int64_t ms, const std::function<void()>& check = [] {}, long answers = -1) {
    const std::int64_t end = Now() + ms;
    const long until = answers < 0 ? -1 : answers_ + answers;
    while (Now() < end && (until < 0 || answers_ < until)) {
      std::int64_t next = std::min(end, NextTick());
      if (!due_.empty()) next = std::min(next, due_.begin()->first);
      if (stray_every_ms_ > 0) next = std::min(next, next_stray_ms_);
      RigControlfrm& rig = bench_.rig();
      // Each check of an exchange that asks the radio again is an event: it may ask.
      if (rig.Confirm.Busy()) next = std::min(next, Now() + rig::ConfirmExchange::kCheckMs);
      const std::uint8_t phase = rig.PollPhase;
      const bool asking = rig.Confirm.Asking();
      bench_.headless().Advance(next - Now());
      // A request went out: the radio waits for it, however long the pty takes to hand it over.
      const bool asked = (phase == 0 && rig.PollPhase != 0 && !rig.CutRecord.Busy()) || (!asking && rig.Confirm.Asking());
      bench_.radio.Serve(asked ? 200 : 0);
      for (auto it = due_.begin(); it != due_.end() && it->first <= Now(); it = due_.erase(it)) {
        bench_.radio.line().Write(it->second);
      }
      if (stray_every_ms_ > 0 && next_stray_ms_ <= Now()) {
        bench_.radio.line().Write(std::string(1, kStrayByte));
        next_stray_ms_ += stray_every_ms_;
      }
      check();
    }
  }
  // The radio's answers are timed by `timing` from now on (what is on its way still arrives
  // first); mended, they come whole and at once.
  void Retime(Timing timing) { timing_ = std::move(timing); }
  void Mend() { Retime([](const std::string&) { return AnswerTiming{}; }); }
  // From `first_ms` from now on, a stray byte comes on the line every `every_ms` (0: no more).
  void StrayBytes(int every_ms, int first_ms) {
    stray_every_ms_ = every_ms;
    next_stray_ms_ = Now() + first_ms;
  }
  long answers() const { return answers_; }

 private:
  std::int64_t Now() const { return bench_.headless().clock().TickMs(); }
  std::int64_t NextTick() const { return poll_start_ms_ + ((Now() - poll_start_ms_) / tick_ms_ + 1) * tick_ms_; }

  static constexpr char kStrayByte = '\xFF';  // no record's start or end mark

  RigBench& bench_;
  std::int64_t poll_start_ms_;
  int tick_ms_;
  Timing timing_;
  std::multimap<std::int64_t, std::string> due_;
  std::int64_t free_ms_ = 0;
  long answers_ = 0;
  int stray_every_ms_ = 0;
  std::int64_t next_stray_ms_ = 0;
};

}  // namespace ks::testing
