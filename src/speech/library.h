#pragma once
// An engine library opened by full path (lazy binding, local symbols) and its
// functions looked up by name. Failures carry the loader's own text.
#include <dlfcn.h>

#include <expected>
#include <filesystem>
#include <string>
#include <utility>

#include "ipc/result.h"

namespace brisel::speech {

// The loader's last error, or a generic text when it has none.
std::string loader_error();

// Closes the library unless it was released to a process-wide slot.
class Library {
 public:
  static Result<Library> open(const std::filesystem::path& path);
  explicit Library(void* handle) : handle_(handle) {}
  Library(Library&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Library& operator=(Library&&) = delete;
  ~Library() {
    if (handle_) ::dlclose(handle_);
  }
  void* get() const { return handle_; }
  void* release() { return std::exchange(handle_, nullptr); }

 private:
  void* handle_ = nullptr;
};

// The function `name` of `handle` as type F, or the loader's text.
template <class F>
Result<F> find_function(void* handle, const char* name) {
  ::dlerror();
  void* found = ::dlsym(handle, name);
  if (!found) return std::unexpected(loader_error());
  return reinterpret_cast<F>(found);
}

}  // namespace brisel::speech
