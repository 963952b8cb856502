#pragma once
// Watches the poll for a radio whose frequency is no longer read: it stopped answering (cable
// pulled, radio off), its answers to the frequency request never read, or they never come
// whole (late, in pieces or amid noise, so that each is thrown away). Frequency requests
// sent count, and so do send ticks whose request was held while the line is drained (a line
// never quiet holds them all): the silence begins when three of them in a row went without a
// frequency answer and five seconds have passed since the last one (or since polling
// started); the next frequency answer ends it, and a later silence begins again.
#include <cstdint>
#include <utility>

namespace ks::rig {

class SilenceWatch {
 public:
  static constexpr int kMissedRequests = 3;
  static constexpr std::int64_t kSilenceMs = 5000;

  // kBegins: nothing came, or nothing that reads; kCutBegins: bytes came but were thrown
  // away (answers cut, or noise), also when a silence already told turns out to be that.
  enum class Change { kNone, kBegins, kCutBegins, kEnds };

  // Polling starts (or starts again): the silence is counted from now. A silence already
  // told stays told until a frequency answer ends it.
  void Start(std::int64_t now_ms) {
    answered_ms_ = now_ms;
    missed_ = 0;
    asked_ = false;
    cut_ = false;
  }
  // The send tick wrote a frequency request, or held its request for the quiet wait.
  void Asked() { asked_ = true; }
  // The read tick's outcome: whether it took a frequency answer, and whether bytes were
  // thrown away as cut since the last one.
  Change Note(bool frequency_answered, bool cut, std::int64_t now_ms) {
    const bool asked = std::exchange(asked_, false);
    if (frequency_answered) {
      Start(now_ms);
      return std::exchange(told_, Told::kNothing) != Told::kNothing ? Change::kEnds : Change::kNone;
    }
    cut_ = cut_ || cut;
    if (asked) ++missed_;
    if (missed_ < kMissedRequests || now_ms - answered_ms_ < kSilenceMs) return Change::kNone;
    if (told_ == Told::kNothing) {
      told_ = cut_ ? Told::kCut : Told::kSilence;
      return cut_ ? Change::kCutBegins : Change::kBegins;
    }
    if (told_ == Told::kSilence && cut_) {
      told_ = Told::kCut;
      return Change::kCutBegins;
    }
    return Change::kNone;
  }
  // Polling stops, or the port is lost: true when a silence was told, which now ends.
  bool Stop() {
    asked_ = false;
    return std::exchange(told_, Told::kNothing) != Told::kNothing;
  }
  // The port is lost: told at once, and ended by the next frequency answer.
  void Lost() { told_ = Told::kLost; }

 private:
  enum class Told { kNothing, kSilence, kCut, kLost };
  std::int64_t answered_ms_ = 0;
  int missed_ = 0;
  bool asked_ = false;
  bool cut_ = false;
  Told told_ = Told::kNothing;
};

}  // namespace ks::rig
