#pragma once
// The answer of a command whose work this build does not have yet.
#include <string>

#include "ipc/call.h"

namespace brisel {

// Takes the command's decoded arguments only to mark them used: the command
// still checks them, so a bad call is rejected as it will be later.
template <class... Args>
Reply not_yet_available(const Call& call, const Args&...) {
  return Reply::error(call.command + ": todavía no está disponible");
}

}  // namespace brisel
