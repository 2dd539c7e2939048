#pragma once
// What the commands keep between calls: the store files, start at login,
// shortcuts, the updater, the AI client, the Google sign-in, the offline
// speech engines and the list of installed applications. main.cpp builds it
// once; tests build theirs over folders and services of their own.
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "ai/client.h"
#include "app/global_shortcuts.h"
#include "app/updater_plugin.h"
#include "net/key_store.h"
#include "net/shared_http_client.h"
#include "oauth/session.h"
#include "platform/autostart.h"
#include "platform/host.h"
#include "speech/download/install_claim.h"
#include "speech/download/sources.h"
#include "speech/recognizer/recognizer.h"
#include "speech/voices/engine.h"
#include "store/store_files.h"
#include "tools/installed_apps.h"
#include "updater/updater.h"

namespace brisel {

struct ServiceSettings {
  std::filesystem::path data_dir;       // the page's store files
  std::filesystem::path autostart_dir;  // the login entry, which runs `executable`
  std::string executable;
  updater::UpdaterSettings updater;
  net::HttpClientSettings ai_http;  // of HTTP_AGENT
  ai::ServiceAddresses ai;
  oauth::GoogleEndpoints google;
  speech::SpeechSources speech;  // where the recogniser and the voices are downloaded from
  StoreFiles::Clock store_clock = [] { return std::time(nullptr); };
};

struct Services {
  // `keychain` keeps the AI keys and the Google sign-in.
  Services(Host& host, std::unique_ptr<net::KeyStore> keychain, ServiceSettings settings)
      : store(std::move(settings.data_dir), std::move(settings.store_clock)),
        autostart(std::move(settings.autostart_dir), std::move(settings.executable)),
        shortcuts(host),
        updater(host, std::move(settings.updater)),
        keys(std::move(keychain)),
        ai_http(std::move(settings.ai_http)),
        ai(ai_http, *keys, std::move(settings.ai)),
        google(*keys, std::move(settings.google)),
        speech_sources(std::move(settings.speech)) {}

  StoreFiles store;
  Autostart autostart;
  GlobalShortcuts shortcuts;
  UpdaterPlugin updater;
  std::unique_ptr<net::KeyStore> keys;
  // HTTP_AGENT: one client, and one pool of connections, for every AI request.
  net::SharedHttpClient ai_http;
  ai::AiClient ai;
  // Holds the refresh token between the code exchange and the page's confirmation.
  oauth::GoogleSession google;
  // Offline speech. Installs take no slot lock; a voice takes VOICE_ENGINE before VOICE_STATE.
  speech::SpeechSources speech_sources;
  speech::InstallClaims install_claims;
  vosk::VoskState vosk;      // VOSK_STATE
  voices::VoiceSlots voices;  // VOICE_ENGINE and VOICE_STATE
  AppList app_list;          // APP_LIST
};

}  // namespace brisel
