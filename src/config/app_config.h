#pragma once
// The application configuration the shell is built from: identity, windows,
// security policy and plug-in settings. Built once at start, then read-only.
#include <span>
#include <string>

#include "config/windows.h"
#include "ipc/json.h"

namespace brisel {

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::span<const WindowConfig> windows;
  std::string content_security_policy;
  Json plugin_settings;  // by plug-in name
};

AppConfig build_config();

}  // namespace brisel
