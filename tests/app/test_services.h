#pragma once
// The program's services for tests: the page's store files in `data_dir`, the
// login entry beside it, the keychain in memory, and no update server, AI
// service, Google or speech download address to reach unless a test gives one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/app.h"
#include "app/services.h"
#include "net/fake_key_store.h"
#include "net/loopback_server.h"
#include "platform/fake/fake_host.h"
#include "platform/temp_dir.h"

namespace brisel::testing {

inline ServiceSettings settings_in(const std::filesystem::path& data_dir,
                                   StoreFiles::Clock clock = [] { return std::time(nullptr); }) {
  return {.data_dir = data_dir,
          .autostart_dir = data_dir.parent_path() / "autostart",
          .executable = "/opt/brisel/brisel",
          .updater = {},
          .ai_http = {},
          .ai = {},
          .google = {},
          .speech = {},
          .store_clock = std::move(clock)};
}

inline std::unique_ptr<Services> services_in(Host& host, const std::filesystem::path& data_dir,
                                             StoreFiles::Clock clock = [] { return std::time(nullptr); }) {
  return std::make_unique<Services>(host, std::make_unique<FakeKeyStore>(), settings_in(data_dir, std::move(clock)));
}

// An application whose services reach a loopback server, with the keychain in memory.
struct LoopbackServicesTest : ::testing::Test {
  LoopbackServer server;
  TempDir dir;
  FakeHost host;
  App app{host};
  FakeKeyStore* keys = nullptr;  // the services' keychain

  // Builds the services; `reach` points their addresses at `server`.
  void build_services(const std::function<void(ServiceSettings&)>& reach) {
    ServiceSettings settings = settings_in(dir.path / "data");
    reach(settings);
    auto keychain = std::make_unique<FakeKeyStore>();
    keys = keychain.get();
    app.services = std::make_unique<Services>(host, std::move(keychain), std::move(settings));
  }
};

}  // namespace brisel::testing
