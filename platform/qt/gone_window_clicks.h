#pragma once
// Clicks addressed to a window of the program that is gone by the time the program reads them,
// which Qt would drop: an open menu holds the mouse, so a press, move or release struck while
// it is open is addressed to the menu's window, which Qt destroys when the menu closes. A
// program short of processor time reads them only after that, or delivers them only after that
// when they waited behind keys (key_turns.h). Each such event goes to the program's window at
// its spot on the screen (ProgramWindowAt), where it would have gone struck then: as the X
// server's event comes in (GoneWindowClicks, below: Qt would drop an event for a window it no
// longer knows before anything else sees it), and again as it is delivered (key_turns.cpp: its
// window may have gone while it waited). Qt reads the mouse by XInput 2 where the X server has
// it, else by the core events; both are readdressed.
#include <cstdint>
#include <functional>
#include <utility>

#include <QAbstractNativeEventFilter>
#include <QPointF>

class QWindow;

namespace ks::qt {

// A window of the program on the screen that keys and clicks may go to (the X focus holder,
// x_focus.h, is none).
bool IsShownWindowOfProgram(const QWindow* window);

// The program's shown window at `global` (Qt's coordinates): the one the window system has
// there, when it is one of ours; else, since the window system's picture lags behind the
// program (the window manager's frame of a window the program has just hidden stays there,
// empty, until the manager hears of it), the modal window, then `keyboard` (the window that has
// the program's keyboard), then any other window of ours that covers the spot. Null when none
// does.
QWindow* ProgramWindowAt(const QPointF& global, QWindow* keyboard);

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

class GoneWindowClicks final : public QAbstractNativeEventFilter {
 public:
  // `keyboard_window`: the window that has the program's keyboard (null: none). `xi_opcode`:
  // XInput's major opcode; when negative, the X server is asked for it.
  explicit GoneWindowClicks(std::function<QWindow*()> keyboard_window, int xi_opcode = -1)
      : keyboard_window_(std::move(keyboard_window)), xi_opcode_(xi_opcode) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  int XiOpcode();
  bool Readdress(std::uint32_t& window, std::uint32_t& child, QPoint root, QPoint& local) const;

  std::function<QWindow*()> keyboard_window_;
  int xi_opcode_;
  bool asked_ = false;
};

}  // namespace ks::qt
