#pragma once
// Keeps the pieces of a record from joining another one. A radio whose answers are records of
// a fixed length with no end mark may answer late, and may have a record delivered in pieces
// some tens of milliseconds apart (a USB, network or Bluetooth serial link does that). Bytes
// that come when no answer is awaited (after the read tick of their request), and a read that
// was no record, say that the rest of something is still on its way: it would land in front
// of the answer to the next request, and the two pieces would read as a record of the right
// length. So after them no request goes out until the line has been quiet for a second;
// whatever comes meanwhile is thrown away, and the next record read is one that came whole in
// answer to one request.
//
// A line that is never quiet for a second (noise: a stray byte every few hundred
// milliseconds) would hold the requests for ever. Once no request has gone out for
// kNeverQuietMs, nothing of an earlier answer can still be on its way, only noise: what
// waits is thrown away and the request goes out all the same, so that a radio answering amid
// the noise is still read. The quiet wait begins anew after it.
#include <cstdint>
#include <utility>

namespace ks::rig {

class CutRecordDrain {
 public:
  static constexpr std::int64_t kQuietMs = 1000;
  static constexpr std::int64_t kNeverQuietMs = 2000;

  // Bytes came that are no answer (a read that was no record, or bytes when none was
  // awaited): the quiet wait begins, or begins anew.
  void Cut(std::int64_t now_ms) {
    if (!draining_) held_since_ms_ = now_ms;
    draining_ = true;
    thrown_away_ = true;
    last_bytes_ms_ = now_ms;
  }
  // A read tick at which no answer is awaited took what was waiting on the line
  // (`bytes_came` when anything was). True while the line is being drained: the bytes are
  // thrown away.
  bool Draining(bool bytes_came, std::int64_t now_ms) {
    if (bytes_came) Cut(now_ms);
    if (!draining_) return false;
    draining_ = now_ms - last_bytes_ms_ < kQuietMs;
    return draining_;
  }
  // A send tick took what was waiting on the line (thrown away): true while the request is
  // held for the quiet wait, false when it goes out, the line quiet or never quiet.
  bool HoldsRequest(bool bytes_came, std::int64_t now_ms) {
    if (!Draining(bytes_came, now_ms)) return false;
    if (now_ms - held_since_ms_ < kNeverQuietMs) return true;
    draining_ = false;
    return false;
  }
  bool Busy() const { return draining_; }
  // Whether bytes were thrown away since the last call: bytes come, but no whole answer.
  bool ThrewAway() { return std::exchange(thrown_away_, false); }

 private:
  bool draining_ = false;
  bool thrown_away_ = false;
  std::int64_t last_bytes_ms_ = 0;
  std::int64_t held_since_ms_ = 0;  // when the quiet wait began
};

}  // namespace ks::rig
