#pragma once
// Running the vela tool in the test process, and the files it works on.
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/vela.h"
#include "support/program_dir.h"

namespace vela::test {

struct VelaRun {
  int status;
  std::string out;
  std::string err;
};

inline VelaRun run_vela(std::vector<std::string> args, const std::string& input = "") {
  std::ostringstream out, err;
  std::istringstream in(input);
  int status = cli::run_vela(args, out, err, in);
  return {status, out.str(), err.str()};
}

// Every file of a folder of the program directory and its bytes.
inline std::map<std::string, std::string> folder_bytes(const ProgramDir& dir, const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir / folder))
    files[entry.path().filename().string()] = dir.read(folder + "/" + entry.path().filename().string());
  return files;
}

inline long line_count(const std::string& text) {
  long n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

}  // namespace vela::test
