/*
 * Joins build constants, the window table and the policy text; the windows are a view, the strings
 * are owned.
 */
#include "config/app_config.h"

#include "build_settings.h"
#include "config/assets.h"
#include "config/csp.h"

namespace brisel {

AppConfig build_config() {
  return AppConfig{
      .identifier = std::string(build::app_id),
      .windows = window_configs(),
      .content_security_policy = content_security_policy(CspSettings::from_build(), script_hashes()),
  };
}

}  // namespace brisel
