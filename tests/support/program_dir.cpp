#include "support/program_dir.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace vela::test {
namespace fs = std::filesystem;

ProgramDir::ProgramDir() {
  std::string pattern = (fs::temp_directory_path() / "vela-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ProgramDir::~ProgramDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ProgramDir::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / std::string(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ProgramDir::read(std::string_view name) const {
  std::ifstream in(path_ / std::string(name), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool ProgramDir::exists(std::string_view name) const { return fs::exists(path_ / std::string(name)); }

void ProgramDir::make_folder(std::string_view name) const { fs::create_directories(path_ / std::string(name)); }

void ProgramDir::add_program(std::string_view name) const {
  write(name, "#!/bin/sh\n");
  fs::permissions(path_ / std::string(name), fs::perms::owner_all);
}

void ProgramDir::write_configuration(const Configuration& c) const {
  write(configuration_file, encode_configuration(c));
}

int error_code_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.code();
  }
  return 0;
}

Configuration sample_configuration() {
  Configuration c;
  c.driver_data_location = "A:";
  c.graph_data_location = "B:";
  c.foreground_color = 14;
  c.background_color = 1;
  c.border_color = 1;
  return c;
}

std::string spell(std::string_view cp437) {
  std::string out;
  for (unsigned char c : cp437) {
    if (c >= 32 && c < 127) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace vela::test
