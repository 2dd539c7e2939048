/*
 * Opens engine libraries and turns loader failures into error texts.
 */
#include "speech/library.h"

namespace brisel::speech {

std::string loader_error() {
  // Reading the loader's error also clears it, so it is fetched once and kept.
  const char* text = ::dlerror();
  return text ? text : "no se pudo cargar la biblioteca";
}

Result<Library> Library::open(const std::filesystem::path& path) {
  void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) return std::unexpected(loader_error());
  return Library(handle);
}

}  // namespace brisel::speech
