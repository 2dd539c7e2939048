#include "config/app_config.h"

#include "build_settings.h"
#include "config/assets.h"
#include "config/csp.h"

namespace brisel {

AppConfig build_config() {
  Json endpoints = Json::array();
  for (std::string_view e : build::update_endpoints) endpoints.push_back(e);
  return AppConfig{
      .product_name = std::string(build::product_name),
      .version = std::string(build::version),
      .identifier = std::string(build::app_id),
      .windows = window_configs(),
      .content_security_policy = content_security_policy(CspSettings::from_build(), script_hashes()),
      .plugin_settings =
          {
              {"deep-link", {{"desktop", {{"schemes", {"brisel"}}}}}},
              {"updater",
               {{"endpoints", endpoints},
                {"pubkey", build::updater_pubkey},
                {"windows", {{"installMode", "passive"}}}}},
          },
  };
}

}  // namespace brisel
