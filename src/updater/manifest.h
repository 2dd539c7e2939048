#pragma once
// The update manifest: the latest version and, per platform, its package.
//   {"version": "0.1.13", "notes": "...", "pub_date": "...",
//    "platforms": {"linux-x86_64": {"url": "https://...", "signature": "..."}}}
#include <array>
#include <expected>
#include <string>
#include <string_view>

#include "ipc/result.h"

namespace brisel::updater {

using Version = std::array<unsigned long, 3>;

// "1.2.3" (an initial "v" allowed); nothing for any other text.
Result<Version> parse_version(std::string_view text);

// Whether the address may be fetched: https, or plain http to this computer only.
bool allowed_url(std::string_view url);

struct UpdateInfo {
  std::string version;
  std::string notes;
  std::string date;
  std::string url;
  std::string signature;  // the minisign signature file, as text or Base64
};

// "linux-x86_64", "linux-aarch64", ... for this build.
std::string platform_key();

Result<UpdateInfo> parse_manifest(std::string_view text, std::string_view platform);

}  // namespace brisel::updater
