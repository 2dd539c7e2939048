#pragma once
// Installing a speech folder whole. Everything is unpacked into a fresh folder
// beside the target, which takes the target's place in one step once it is
// complete: an install cut off at any point leaves the previous complete
// folder or none, and what it left beside it is removed by the next install.
#include <filesystem>
#include <string>

#include "ipc/result.h"

namespace brisel::speech {

class StagedFolder {
 public:
  // Removes what cut-off installs of `target` left beside it, then makes a
  // fresh folder there. The caller must hold the component's install claim, so
  // no other install of `target` is using those folders.
  static Result<StagedFolder> beside(const std::filesystem::path& target);
  StagedFolder(StagedFolder&& other) noexcept;
  StagedFolder& operator=(StagedFolder&&) = delete;
  // Removes the folder unless it was put in place.
  ~StagedFolder();

  const std::filesystem::path& path() const { return path_; }
  // Exchanges the folder with the target (or moves it there when the target is
  // missing), then removes what the target held before.
  Result<void> put_in_place();

 private:
  StagedFolder(std::filesystem::path target, std::filesystem::path path)
      : target_(std::move(target)), path_(std::move(path)) {}
  std::filesystem::path target_;
  std::filesystem::path path_;
};

}  // namespace brisel::speech
