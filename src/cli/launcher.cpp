#include "cli/launcher.h"

#include <unistd.h>

#include <iostream>

#include "cli/command_line.h"
#include "cli/context.h"
#include "cli/messages.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "staging/staging.h"

namespace vela::cli {

namespace fs = std::filesystem;

namespace {

constexpr int program_count = 9;

std::string program_name(int n) { return "VELA-" + std::to_string(n); }

// dir/name becomes a link to target unless it already is one: a new link
// under a temporary name of this process takes the place of whatever stood
// there.
void link_program(const fs::path& dir, const std::string& name, const fs::path& target) {
  fs::path link = dir / name;
  std::error_code ec;
  if (fs::is_symlink(link, ec) && fs::read_symlink(link, ec) == target) return;
  fs::path temporary = dir / ("." + name + ".link." + std::to_string(::getpid()));
  fs::remove(temporary, ec);
  fs::create_symlink(target, temporary);
  fs::rename(temporary, link);
}

constexpr OptionSpec start_options[] = {
    {"dir", "DIR", "the program directory (default $XDG_DATA_HOME/vela)"},
    {"prepare-only", "", "make or refresh the program directory, do not start the suite"},
};

const char* const help_text =
    "usage: vela start [--dir DIR] [--prepare-only]\n"
    "\n"
    "Starts the suite in your own program directory, $XDG_DATA_HOME/vela\n"
    "(~/.local/share/vela when XDG_DATA_HOME is not set). The first start makes\n"
    "it and puts the supplied files and the sample driver data disk there;\n"
    "later starts keep your configuration and your data.\n"
    "\n";

}  // namespace

fs::path user_program_dir(const char* xdg_data_home, const char* home) {
  if (xdg_data_home && *xdg_data_home && fs::path(xdg_data_home).is_absolute()) return fs::path(xdg_data_home) / "vela";
  // A relative HOME is taken from here, as the shell would take it.
  if (home && *home) return fs::absolute(fs::path(home) / ".local" / "share" / "vela");
  return {};
}

fs::path programs_dir(const fs::path& tool) {
  fs::path bin = tool.parent_path();
  fs::path installed = (bin / VELA_INSTALLED_PROGRAMS).lexically_normal();
  std::error_code ec;
  if (fs::exists(installed / program_name(1), ec)) return installed;
  return bin;
}

fs::path installed_data_dir(const fs::path& tool) {
  fs::path data = (tool.parent_path() / VELA_INSTALLED_DATA).lexically_normal();
  std::error_code ec;
  return fs::exists(data / "news.txt", ec) ? data : fs::path();
}

void prepare_program_dir(const fs::path& dir, const fs::path& programs) {
  fs::create_directories(dir);
  // Another start at the same moment waits until this one has made the
  // directory, and then finds it made.
  FileSystem files(dir);
  FolderLock one_start_at_a_time(files, FolderLock::HostFolder{dir}, LockMode::exclusive);
  staging::write_supplied_files(dir);
  for (int n = 1; n <= program_count; ++n) {
    std::error_code ec;
    fs::path program = programs / program_name(n);
    if (fs::exists(program, ec)) link_program(dir, program_name(n), fs::absolute(program));
  }
}

int run_start(const Context& c) {
  const std::optional<ParsedOptions> parsed = parse_command(c.args, start_options, {"start"}, c.out, help_text);
  if (!parsed) return status_ok;
  const ParsedOptions& o = *parsed;
  fs::path dir = o.has("dir") ? fs::absolute(*o.get("dir"))
                              : user_program_dir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (dir.empty()) file_failure("start: neither XDG_DATA_HOME nor HOME is set; give --dir");
  fs::path tool = process::own_executable();
  fs::path programs = programs_dir(tool);
  if (!fs::exists(programs / program_name(1)))
    file_failure("start: the suite's programs are not installed (looked in " + programs.string() + ")");
  try {
    if (fs::path data = installed_data_dir(tool); !data.empty()) staging::set_data_dir(data);
    prepare_program_dir(dir, programs);
  } catch (const Error& e) {
    file_failure(error_text("start: " + dir.string(), e));
  } catch (const fs::filesystem_error& e) {
    file_failure("start: " + dir.string() + ": " + e.code().message());
  }
  if (o.has("prepare-only")) {
    c.out << dir.string() << "\n";
    return status_ok;
  }
  c.out.flush();
  try {
    process::start_in(dir, dir / program_name(1));
  } catch (const Error& e) {
    file_failure(error_text("start", e));
  }
}

}  // namespace vela::cli
