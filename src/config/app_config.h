#pragma once
// The application configuration the shell is built from: identity, windows
// and security policy. Built once at start, then read-only.
#include <span>
#include <string>

#include "config/windows.h"

namespace brisel {

struct AppConfig {
  std::string identifier;
  std::span<const WindowConfig> windows;
  std::string content_security_policy;
};

AppConfig build_config();

}  // namespace brisel
