#pragma once
// Start at login through an XDG autostart entry.
#include <filesystem>
#include <string>
#include <string_view>

#include "ipc/call.h"

namespace brisel {

class Autostart {
 public:
  // `autostart_dir` is normally config_home()/"autostart"; `exe_path` is this program.
  Autostart(std::filesystem::path autostart_dir, std::string exe_path);

  // Writes the entry; removes it; whether it is there and not turned off.
  Reply enable();
  Reply disable();
  Reply is_enabled();

  std::filesystem::path entry_path() const;

 private:
  std::filesystem::path dir_;
  std::string exe_path_;
};

// The Exec value that runs `exe_path` with `--autostart`, escaped for the entry file.
std::string autostart_exec_line(std::string_view exe_path);

}  // namespace brisel
