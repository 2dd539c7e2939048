#pragma once
// Signatures in minisign's format (Ed25519, plain or over a BLAKE2b-512
// prehash), checked with libsodium.
#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "ipc/result.h"

namespace brisel::updater {

struct PublicKey {
  std::array<std::uint8_t, 8> id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  bool prehashed = false;  // "ED": the signature covers BLAKE2b-512 of the file
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> sig{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_sig{};  // covers sig + trusted comment
};

// A public key as the key file holds it, as the Base64 text of that file
// (how the configuration gives it), or as the key line alone.
Result<PublicKey> parse_public_key(std::string_view text);

// A signature file's four lines, or the Base64 text of that file.
Result<Signature> parse_signature(std::string_view text);

// Whether `signature` was made over `data` by `key`: key id, the signature and
// the global signature of the trusted comment.
Result<void> verify(const PublicKey& key, const Signature& signature, std::string_view data);

// Standard Base64 (padded); nothing for a malformed text.
Result<std::string> base64_decode(std::string_view text);

}  // namespace brisel::updater
