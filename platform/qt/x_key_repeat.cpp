#include "platform/qt/x_key_repeat.h"

#include "platform/qt/x_focus.h"

#ifdef KS_XCB_XKB
#include <xcb/xcb.h>
// The extension's C header names a field "explicit", a C++ keyword: renamed while it is read.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdint>
#include <cstdlib>
#endif

namespace ks::qt {

bool AskForRepeatsWithoutReleases() {
#ifdef KS_XCB_XKB
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return false;
  // Qt has opened the keyboard extension on its connection; asked again, the server says
  // whether it has it.
  xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
      connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
  const bool extension = use != nullptr && use->supported != 0;
  std::free(use);
  if (!extension) return false;
  const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  xcb_xkb_per_client_flags_reply_t* flags = xcb_xkb_per_client_flags_reply(
      connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
  const bool set = flags != nullptr && (flags->supported & flag) != 0 && (flags->value & flag) != 0;
  std::free(flags);
  return set;
#else
  return false;
#endif
}

}  // namespace ks::qt
