#pragma once
// A key held down is repeated by the X server. Most keys type again at each repeat (a letter,
// Backspace, an arrow), but a key that starts, replaces or stops a message (a function key,
// Esc) counts once however long it is held, as a tap does: its repeats are dropped before
// they join the keys that wait.
//
// Asked (AskForRepeatsWithoutReleases, x_key_repeat.h), the server sends a held key's repeats
// as presses with no release between them, which tells them from keys struck again. Otherwise
// it sends each repeat as a release and a press, and only Qt's mark tells them: Qt marks a
// press that comes within 10 ms of the same key's release, which two strokes typed that fast
// (the test extension's keys at full speed) are marked too.
#include <cstdint>
#include <unordered_set>

namespace ks::qt {

// Whether a held key counts once: the function keys and Esc (Qt's key codes).
bool CountsOnceHeld(int qt_key);

class HeldKeys {
 public:
  explicit HeldKeys(bool repeats_without_releases) : repeats_without_releases_(repeats_without_releases) {}

  // Notes a press of the key `scan_code` (0: a key the program made, never a repeat), Qt's
  // repeat mark `marked`, and answers whether it repeats a key held down.
  bool NotePress(std::uint32_t scan_code, bool marked);
  void NoteRelease(std::uint32_t scan_code) { down_.erase(scan_code); }
  // The program lost the keyboard: the releases of the keys held now go elsewhere.
  void Forget() { down_.clear(); }

 private:
  bool repeats_without_releases_;
  std::unordered_set<std::uint32_t> down_;  // pressed and not released since
};

}  // namespace ks::qt
