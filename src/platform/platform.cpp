#include "platform/platform.h"

#include <unistd.h>

#include "platform/error.h"

namespace vela {

Platform::Platform(std::filesystem::path program_dir, Clock::Source host_now)
    : files_(std::move(program_dir)), clock_(files_, std::move(host_now)), printer_(files_) {}

void Platform::select_graphics_mode() {
  graphics_.clear();
  graphics_mode_ = true;
}

void Platform::select_text_mode() {
  text_.clear();
  graphics_mode_ = false;
}

std::filesystem::path Platform::program_path(std::string_view name) const {
  std::filesystem::path path = files_.program_dir() / std::string(name);
  if (::access(path.c_str(), X_OK) != 0) throw Error(code::file_not_found, path.string());
  return path;
}

}  // namespace vela
