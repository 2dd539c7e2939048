#pragma once
// The single entry of the page's calls: the program's own commands and the
// shell's plug-ins ("plugin:<name>|<command>") in one table.
#include <span>
#include <string_view>

#include "app/app.h"
#include "ipc/call.h"

namespace brisel {

enum class RunMode {
  Sync,   // run on the calling (main) thread and answered before returning
  Async,  // decoded and run on the blocking pool, answered when done
};

using CommandFn = Reply (*)(App& app, const Call& call);

struct CommandEntry {
  std::string_view name;
  RunMode mode;
  CommandFn run;
};

// Every command the page may call, once each.
std::span<const CommandEntry> command_table();

// Handles a call whose name is one of the table's, byte for byte: runs it in
// its mode, answers through call.answer (which it takes, with the arguments)
// and returns true. Any other name: returns false and leaves the call alone.
bool invoke_handler(App& app, Call& call);

// Answers any call: a plug-in name the permissions refuse, for its window, is
// refused; a name of the table runs; any other is not found.
void dispatch(App& app, Call& call);

}  // namespace brisel
