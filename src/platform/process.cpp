#include "platform/process.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/error.h"

namespace vela::process {

std::filesystem::path own_executable() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : p;
}

void start_in(const std::filesystem::path& dir, const std::filesystem::path& program) {
  if (::chdir(dir.c_str()) != 0) throw Error(code::path_not_found, dir.string());
  std::string arg0 = program.filename().string();
  char* argv[] = {arg0.data(), nullptr};
  ::execv(program.c_str(), argv);
  throw Error(errno == ENOENT ? code::file_not_found : code::path_file_access, program.string());
}

}  // namespace vela::process
