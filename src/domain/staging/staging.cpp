/*
 * Builds a program directory in two independent steps: data files through one FileSystem rooted
 * there, the configuration first and then each supplied writer, and programs by plain file copies.
 * The chosen data folder is shared by the whole process, so it has to be set before anything asks
 * for it.
 */
#include "domain/staging.h"

#include <fstream>
#include <iostream>

#include "domain/configuration.h"
#include "platform/file_system.h"
#include "supplied_files.h"

namespace vela::staging {
namespace fs = std::filesystem;

namespace {
std::filesystem::path chosen_data_dir;
}

// An empty path means no folder was chosen, so setting one restores the built-in default.
std::filesystem::path data_dir() { return chosen_data_dir.empty() ? VELA_DATA_DIR : chosen_data_dir; }

void set_data_dir(std::filesystem::path dir) { chosen_data_dir = std::move(dir); }

namespace {

void write_configuration_file(FileSystem& files) {
  if (files.exists(configuration_file)) return;
  Configuration c;
  c.driver_data_location = "DRIVERS\\";
  c.graph_data_location = "GRAPHS\\";
  c.foreground_color = 15;  // bright white on blue, a blue border
  c.background_color = 1;
  c.border_color = 1;
  files.write_all(configuration_file, encode_configuration(c));
}

}  // namespace

void write_supplied_files(const fs::path& program_dir) {
  // The folders come first because writers put files into them, and the graph marker writer does
  // not create its folder.
  fs::create_directories(program_dir / "DRIVERS");
  fs::create_directories(program_dir / "GRAPHS");
  FileSystem files(program_dir);
  write_configuration_file(files);
  for (const auto& writer : supplied_file_writers()) writer(files);
}

void copy_programs(const fs::path& bin_dir, const fs::path& program_dir) {
  for (int n = 1; n <= 9; ++n) {
    fs::path program = bin_dir / ("VELA-" + std::to_string(n));
    // A program that was not built is skipped, leaving any earlier copy in place.
    if (!fs::exists(program)) continue;
    fs::path target = program_dir / program.filename();
    // Replace rather than overwrite in place: a running copy keeps its file.
    fs::path temporary = target;
    // The temporary file lies beside the target, so the rename stays within one file system; a
    // leftover from an interrupted copy is overwritten.
    temporary += ".new";
    fs::copy_file(program, temporary, fs::copy_options::overwrite_existing);
    fs::rename(temporary, target);
  }
}

}  // namespace vela::staging
