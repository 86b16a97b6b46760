#include "fuzz_support.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace vela::fuzz {
namespace {

struct Directory {
  std::filesystem::path path;
  Directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vela-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
    std::filesystem::create_directory(path / "DRIVERS");
  }
  ~Directory() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

Directory& directory() {
  static Directory d;
  return d;
}

}  // namespace

const std::filesystem::path& program_dir() { return directory().path; }

HeadlessPlatform& platform() {
  static HeadlessPlatform p(program_dir());
  return p;
}

void put_file(std::string_view name, std::string_view bytes) {
  std::ofstream out(program_dir() / std::string(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void remove_file(std::string_view name) {
  std::error_code ec;
  std::filesystem::remove(program_dir() / std::string(name), ec);
}

driver_disk::DriverDisk disk_with(std::string_view file, std::string_view bytes) {
  put_file("DRIVERS/" + std::string(file), bytes);
  return driver_disk::DriverDisk(platform().files(), "DRIVERS\\");
}

}  // namespace vela::fuzz
