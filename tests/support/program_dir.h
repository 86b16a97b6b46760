#pragma once
// A temporary program directory for one test, with a headless platform on it.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "domain/configuration.h"
#include "platform/error.h"
#include "platform/headless_platform.h"

namespace vela::test {

class ProgramDir {
 public:
  ProgramDir();
  ~ProgramDir();
  ProgramDir(const ProgramDir&) = delete;
  ProgramDir& operator=(const ProgramDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

  void write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;
  void make_folder(std::string_view name) const;
  // A stand-in executable, so that a hand-over to it can succeed.
  void add_program(std::string_view name) const;
  void write_configuration(const Configuration& c) const;

 private:
  std::filesystem::path path_;
};

// How a headless run ended.
struct RunEnd {
  std::string handed_over_to;  // empty unless a hand-over ended the run
  bool returned_to_system = false;
  bool script_ended = false;
};

// Runs a program's run function until it hands over, returns to the system
// or runs out of keys.
template <typename Run>
RunEnd run_headless(HeadlessPlatform& platform, Run run) {
  RunEnd end;
  try {
    run(platform);
  } catch (const HandOver& h) {
    end.handed_over_to = h.program;
  } catch (const ReturnToSystem&) {
    end.returned_to_system = true;
  } catch (const ScriptEnded&) {
    end.script_ended = true;
  }
  return end;
}

// The error code an action fails with, or 0 when it succeeds.
int error_code_of(const std::function<void()>& action);

// The configuration staged programs are tested with: "A:" and "B:", 14 on 1, border 1.
Configuration sample_configuration();

// Text written with the help-line pictures, as UTF-8 would show it, is hard
// to read in assertions; this spells code-page-437 bytes as C escapes.
std::string spell(std::string_view cp437);

}  // namespace vela::test
