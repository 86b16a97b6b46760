#pragma once
// A program directory with a driver data disk in DRIVERS\ for VELA-6 runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain/driver_disk.h"
#include "driver_files/driver_files.h"
#include "platform/keys.h"
#include "support/program_dir.h"

namespace vela::test {

// The keys of a VELA-6 session, growing as a test goes on. Every run starts
// the program afresh on a new headless platform and types the whole script,
// so a test can look at the screen at several points of one session (runs
// that stop early must not have written anything the later ones repeat).
class ScriptedRun {
 public:
  ScriptedRun& type(std::string_view text) {
    steps_.push_back({std::string(text), 0});
    return *this;
  }
  ScriptedRun& key(int code) {
    steps_.push_back({{}, code});
    return *this;
  }
  // Called at every file operation of the runs, with the platform (to act
  // as another copy of the program would at a given screen).
  ScriptedRun& on_file(std::function<int(HeadlessPlatform&, FileOp, const std::filesystem::path&)> hook) {
    hook_ = std::move(hook);
    return *this;
  }
  RunEnd run(const std::filesystem::path& program_dir) {
    platform_ = std::make_unique<HeadlessPlatform>(program_dir);
    if (hook_)
      platform_->files().set_fault_hook(
          [this](FileOp op, const std::filesystem::path& path) { return hook_(*platform_, op, path); });
    for (const Step& s : steps_) s.code ? platform_->key(s.code) : platform_->type(s.text);
    return run_headless(*platform_, driver_files::run);
  }
  HeadlessPlatform& last() { return *platform_; }
  std::string text(int row, int col, int length) const { return platform_->text(row, col, length); }
  std::string row_text(int row) const { return platform_->row_text(row); }
  std::string row_trimmed(int row) const { return platform_->row_trimmed(row); }
  const std::vector<std::string>& started() const { return platform_->started(); }

 private:
  struct Step {
    std::string text;
    int code;
  };
  std::vector<Step> steps_;
  std::function<int(HeadlessPlatform&, FileOp, const std::filesystem::path&)> hook_;
  std::unique_ptr<HeadlessPlatform> platform_;
};

// A hook for ScriptedRun::on_file: another copy of the program changes the
// disk once, at the first file operation of this copy that `now` accepts.
using FileMoment = std::function<bool(HeadlessPlatform&, FileOp, const std::filesystem::path&)>;
inline auto another_copy_at(FileMoment now, std::function<void(driver_disk::DriverDisk&)> change) {
  return [now, change, done = false](HeadlessPlatform& platform, FileOp op,
                                     const std::filesystem::path& path) mutable {
    if (!done && now(platform, op, path)) {
      done = true;
      FileSystem other_files(platform.files().program_dir());
      driver_disk::DriverDisk other(other_files, "DRIVERS\\");
      change(other);
    }
    return 0;
  };
}
// Any file operation while the screen shows `text` at (row, col).
inline FileMoment while_shown(int row, int col, std::string text) {
  return [row, col, text](HeadlessPlatform& platform, FileOp, const std::filesystem::path&) {
    return platform.text(row, col, static_cast<int>(text.size())) == text;
  };
}

class DriverFilesTest : public ::testing::Test {
 protected:
  DriverFilesTest() {
    Configuration c = sample_configuration();
    c.driver_data_location = "DRIVERS\\";
    dir.write_configuration(c);
    dir.add_program("VELA-2");
    dir.make_folder("DRIVERS");
    dir.write("VELA-DA1", "Cone        Magnet (g)              ");
    disk.initialise_directory();
  }

  RunEnd run() { return p.run(dir.path()); }

  std::string drivers(std::string_view name) const { return dir.read("DRIVERS/" + std::string(name)); }

  // Brands written straight to the disk, with their model files.
  void add_brands(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
      driver_disk::DirectoryHeader h = disk.read_directory_header();
      std::string file = driver_disk::model_file_name_for(h.last_file_number + 1);
      disk.write_brand_entry(h.brand_count + 1, driver_disk::normalized_name(name), file);
      disk.write_directory_header(" " + std::to_string(h.brand_count + 1), std::to_string(h.last_file_number + 1));
      disk.create_model_file(file);
    }
  }

  driver_disk::ModelRecord model(std::string_view number, float fs = 0, float qts = 0, float vas = 0) {
    driver_disk::ModelRecord r;
    r.model_number = driver_disk::normalized_name(number);
    r.value(driver_disk::Field::fs) = fs;
    r.value(driver_disk::Field::qts) = qts;
    r.value(driver_disk::Field::vas) = vas;
    return r;
  }

  // The error code line of an error screen, or empty.
  std::string error_line() const { return p.row_trimmed(9); }

  ProgramDir dir;
  FileSystem fs{dir.path()};
  driver_disk::DriverDisk disk{fs, "DRIVERS\\"};
  ScriptedRun p;
};

}  // namespace vela::test
