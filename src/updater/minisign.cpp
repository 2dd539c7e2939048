/*
 * Turns the text of public keys and signatures into fixed-size fields and checks data against them
 * with Ed25519. Both parsers accept a file as plain text or wrapped in Base64, split it into lines
 * and test each decoded length before copying bytes out. verify then compares the key ids and
 * checks two signatures, one over the data and one over the first signature with its trusted
 * comment.
 */
#include "updater/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace brisel::updater {

namespace {

constexpr std::string_view kUntrusted = "untrusted comment:";
constexpr std::string_view kTrusted = "trusted comment: ";

// sodium_init runs once, at the first call, and a failure is remembered for the rest of the
// process.
bool ready() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\n')) s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  return s;
}

// The lines are views into `text`, which must outlive them. A closing newline adds no empty line:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

// The text itself when it already is a minisign file, else its Base64 decoding.
Result<std::string> as_file_text(std::string_view text) {
  text = trim(text);
  if (text.starts_with(kUntrusted)) return std::string(text);
  return base64_decode(text);
}

}  // namespace

Result<std::string> base64_decode(std::string_view text) {
  if (!ready()) return std::unexpected("libsodium no se pudo iniciar");
  text = trim(text);
  // Room for three bytes per four characters, plus three for a group cut short; `len` gives the
  // real size afterwards.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  std::size_t len = 0;
  const char* end = nullptr;
  // Given `end`, the decoder stops at a foreign character without failing, so the text is valid
  // only if `end` reached its end.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &len, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::unexpected("Base64 inválido");
  out.resize(len);
  return out;
}

Result<PublicKey> parse_public_key(std::string_view text) {
  std::string file(trim(text));
  // A bare key line is 42 bytes, so 56 characters in Base64 (42 / 3 * 4); text of another length
  // without the comment is taken for a whole file in Base64.
  if (!file.starts_with(kUntrusted) && file.size() != 56) {
    auto decoded = base64_decode(file);
    if (!decoded) return std::unexpected("La clave pública de las actualizaciones no es válida");
    file = *decoded;
  }
  auto lines = lines_of(trim(file));
  std::string_view key_line = lines.size() >= 2 && lines[0].starts_with(kUntrusted) ? lines[1] : (lines.empty() ? "" : lines[0]);
  auto raw = base64_decode(key_line);
  // 42 bytes: 2 for the algorithm, 8 for the key id, 32 for the key.
  if (!raw || raw->size() != 42 || raw->compare(0, 2, "Ed") != 0)
    return std::unexpected("La clave pública de las actualizaciones no es válida");
  PublicKey key;
  std::memcpy(key.id.data(), raw->data() + 2, 8);
  std::memcpy(key.key.data(), raw->data() + 10, 32);
  return key;
}

Result<Signature> parse_signature(std::string_view text) {
  auto file = as_file_text(text);
  if (!file) return std::unexpected("La firma de la actualización no es válida");
  auto lines = lines_of(trim(*file));
  if (lines.size() < 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted))
    return std::unexpected("La firma de la actualización no es válida");
  auto sig = base64_decode(lines[1]);
  auto global = base64_decode(lines[3]);
  // 74 bytes: 2 for the algorithm, 8 for the key id, 64 for the signature.
  if (!sig || sig->size() != 74 || !global || global->size() != 64)
    return std::unexpected("La firma de la actualización no es válida");
  Signature out;
  std::string_view alg(sig->data(), 2);
  if (alg == "ED") out.prehashed = true;
  else if (alg != "Ed") return std::unexpected("La firma de la actualización usa un algoritmo desconocido");
  std::memcpy(out.key_id.data(), sig->data() + 2, 8);
  std::memcpy(out.sig.data(), sig->data() + 10, 64);
  // Trailing spaces stay in the comment, since the global signature covers them too.
  out.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  std::memcpy(out.global_sig.data(), global->data(), 64);
  return out;
}

Result<void> verify(const PublicKey& key, const Signature& signature, std::string_view data) {
  if (!ready()) return std::unexpected("libsodium no se pudo iniciar");
  if (key.id != signature.key_id) return std::unexpected("La actualización está firmada con otra clave");
  const auto* message = reinterpret_cast<const unsigned char*>(data.data());
  std::size_t size = data.size();
  std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
  if (signature.prehashed) {
    // The digest must have its full 64 bytes, the length that was signed; a shorter one would not
    // match.
    crypto_generichash(digest.data(), digest.size(), message, size, nullptr, 0);
    message = digest.data();
    size = digest.size();
  }
  if (crypto_sign_verify_detached(signature.sig.data(), message, size, key.key.data()) != 0)
    return std::unexpected("La firma de la actualización no coincide");
  // The global signature is over the 64 raw signature bytes followed directly by the comment,
  // without its prefix or a newline.
  std::string global(reinterpret_cast<const char*>(signature.sig.data()), signature.sig.size());
  global += signature.trusted_comment;
  if (crypto_sign_verify_detached(signature.global_sig.data(), reinterpret_cast<const unsigned char*>(global.data()),
                                  global.size(), key.key.data()) != 0)
    return std::unexpected("La firma de la actualización no coincide");
  return {};
}

}  // namespace brisel::updater
