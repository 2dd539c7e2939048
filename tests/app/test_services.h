#pragma once
// The program's services for tests: the page's store files in `data_dir`, the
// login entry beside it, no update server.
#include <filesystem>
#include <memory>

#include "app/services.h"

namespace brisel::testing {

inline std::unique_ptr<Services> services_in(Host& host, const std::filesystem::path& data_dir,
                                             StoreFiles::Clock clock = [] { return std::time(nullptr); }) {
  return std::make_unique<Services>(host, data_dir, data_dir.parent_path() / "autostart", "/opt/brisel/brisel",
                                    updater::UpdaterSettings{}, std::move(clock));
}

}  // namespace brisel::testing
