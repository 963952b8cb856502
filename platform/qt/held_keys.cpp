/*
 * A press counts as a repeat when it finds its key still held; otherwise Qt's mark decides.
 */
#include "platform/qt/held_keys.h"

#include <Qt>

namespace ks::qt {

bool CountsOnceHeld(int qt_key) { return (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F35) || qt_key == Qt::Key_Escape; }

bool HeldKeys::NotePress(std::uint32_t scan_code, bool marked) {
  if (!repeats_without_releases_) return marked;
  if (scan_code == 0) return false;
  // The insert fails only for a key already down.
  return !down_.insert(scan_code).second;
}

}  // namespace ks::qt
