#pragma once
// Holds a frequency read from the radio until a second read agrees with it. A stray byte
// that lands among the pieces of an answer can make bytes of the answer's own shape (a digit
// and an end mark inside a text field, a noise byte before the head of a binary record, a
// frame end inside a CI-V frame), which read as a frequency the radio never had. Noise does
// not make the same wrong frequency twice in a row; the radio does repeat its own. So a read
// that differs from the frequency last taken is held, and taken when the next frequency read
// gives the same value: a real move is followed at the second poll that reads it. A read of
// the frequency last taken drops what was held; a reply that gave no frequency leaves it.
namespace ks::rig {

class FrequencyAgreement {
 public:
  // Polling starts (or starts again): nothing read before counts.
  void Reset() { holding_ = false; }
  // A frequency was read; `taken` is the one last taken. True when `read` is to be taken now.
  bool Agrees(float read, float taken) {
    if (read == taken || (holding_ && held_ == read)) {
      holding_ = false;
      return true;
    }
    Expect(read);
    return false;
  }
  // The program has sent the radio to `mhz`: a read of it is taken at once.
  void Expect(float mhz) {
    held_ = mhz;
    holding_ = true;
  }

 private:
  bool holding_ = false;
  float held_ = 0;
};

}  // namespace ks::rig
