#include "platform/program_main.h"

#include <filesystem>
#include <iostream>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/terminal_platform.h"

namespace vela {
namespace {

// A program started from elsewhere ("build/stage/VELA-1" from the project
// root) works in its own directory when the current one holds no
// configuration and its own does: the supplied files, the data folders and
// the programs it hands over to are all found there.
void enter_program_directory() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  if (ec || FileSystem(here).exists(configuration_file)) return;
  const fs::path own = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec || own.empty() || own == here) return;
  if (FileSystem(own).exists(configuration_file)) fs::current_path(own, ec);
}

}  // namespace

int run_on_terminal(std::string_view program_name, const ProgramRun& run) {
  std::unique_ptr<Platform> platform;
  try {
    enter_program_directory();
    platform = make_terminal_platform(program_name);
    if (!platform) return 2;
    run(*platform);
    return 0;
  } catch (const ReturnToSystem&) {
    return 0;
  } catch (const HandOver&) {
    return 0;
  } catch (const std::exception& e) {
    platform.reset();
    std::cerr << program_name << ": " << e.what() << '\n';
    return 70;
  }
}

}  // namespace vela
