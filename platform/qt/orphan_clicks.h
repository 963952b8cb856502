#pragma once
// Clicks that the X server addressed to a window of the program that is gone by the time the
// program reads them, which Qt would drop: an open menu holds the mouse, so a press, move or
// release struck while it is open is addressed to the menu's window, which Qt destroys when
// the menu closes. A program short of processor time reads them only after that. This filter
// addresses each such event to the program's window at its spot on the screen, where it takes
// its turn behind the keys typed before it (key_turns.h). Qt reads the mouse by XInput 2 where
// the X server has it, else by the core events; both are readdressed.
#include <cstdint>

#include <QAbstractNativeEventFilter>

namespace ks::qt {

// The head of an XInput 2 device event (a press, release or move) as xcb hands it to the
// program's filters: the 32 bytes of the event as sent, xcb's own full sequence number, then
// the rest of the event as sent (Qt moves the rest back over that number only later, as it
// reads the event). The positions are fixed point, with 16 bits of fraction.
struct XiDeviceEvent {
  std::uint8_t response_type;
  std::uint8_t extension;
  std::uint16_t sequence;
  std::uint32_t length;
  std::uint16_t event_type;
  std::uint16_t deviceid;
  std::uint32_t time;
  std::uint32_t detail;
  std::uint32_t root;
  std::uint32_t event;
  std::uint32_t child;
  std::uint32_t full_sequence;
  std::int32_t root_x;
  std::int32_t root_y;
  std::int32_t event_x;
  std::int32_t event_y;
};
inline constexpr std::uint16_t kXiButtonPress = 4;
inline constexpr std::uint16_t kXiButtonRelease = 5;
inline constexpr std::uint16_t kXiMotion = 6;

class OrphanClicks final : public QAbstractNativeEventFilter {
 public:
  // `xi_opcode`: XInput's major opcode; when negative, the X server is asked for it.
  explicit OrphanClicks(int xi_opcode = -1) : xi_opcode_(xi_opcode) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  int XiOpcode();

  int xi_opcode_;
  bool asked_ = false;
};

}  // namespace ks::qt
