#pragma once
// VELA-6 runs for the search tests: a driver data disk in DRIVERS\ with
// brands and models written straight to it, and a key script that can also
// hold keys typed while a search runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/screen_frame.h"
#include "driver_files_fixture.h"
#include "platform/printer.h"

namespace vela::test {

class SearchTest : public DriverFilesTest {
 public:
  // Keys the user types while the program waits.
  SearchTest& type(std::string_view text) {
    steps_.push_back([t = std::string(text)](HeadlessPlatform& p) { p.type(t); });
    return *this;
  }
  SearchTest& key(int code) {
    steps_.push_back([code](HeadlessPlatform& p) { p.key(code); });
    return *this;
  }
  // Starts a new script (a new session on the same disk).
  void new_script() { steps_.clear(); }
  // A key seen by the search's keyboard check at the next model; 0 is a
  // check that finds no key.
  SearchTest& key_while_searching(int code) {
    steps_.push_back([code](HeadlessPlatform& p) { p.key_during_work(code); });
    return *this;
  }

 protected:
  // Runs VELA-6 afresh with the whole script so far; it must end waiting
  // for more keys.
  HeadlessPlatform& run_script() {
    platform_ = std::make_unique<HeadlessPlatform>(dir.path());
    if (fault_) platform_->files().set_fault_hook(fault_);
    for (const auto& step : steps_) step(*platform_);
    RunEnd end = run_headless(*platform_, driver_files::run);
    EXPECT_TRUE(end.script_ended);
    return *platform_;
  }
  HeadlessPlatform& screen() { return *platform_; }

  // A brand's whole model file written at once: the header and the records.
  void write_models(std::string_view file, const std::vector<driver_disk::ModelRecord>& models) {
    std::string bytes = driver_disk::encode_model_header(static_cast<long>(models.size()));
    for (const auto& m : models) bytes += driver_disk::encode_model(m);
    dir.write("DRIVERS/" + std::string(file), bytes);
  }
  // `count` models numbered M1, M2, ... all with the same Fs, Qts and Vas.
  std::vector<driver_disk::ModelRecord> many(int count, float fs, float qts, float vas) {
    std::vector<driver_disk::ModelRecord> out;
    for (int i = 1; i <= count; ++i) out.push_back(model("M" + std::to_string(i), fs, qts, vas));
    return out;
  }

  // The printed report, line by line.
  std::vector<std::string> printed() const {
    std::vector<std::string> lines;
    if (!dir.exists(report_file_name)) return lines;
    std::string all = dir.read(report_file_name);
    for (std::size_t at = 0; at < all.size();) {
      std::size_t end = all.find("\r\n", at);
      if (end == std::string::npos) end = all.size();
      lines.push_back(all.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  // Text on the screen, blanks on the right trimmed.
  std::string row(int r) const { return platform_->row_trimmed(r); }
  std::string at(int r, int c, int length) const { return platform_->text(r, c, length); }
  // As much of the screen at (r, c) as `text` is long.
  std::string at(int r, int c, std::string_view text) const {
    return platform_->text(r, c, static_cast<int>(text.size()));
  }
  // A row without its leading and trailing blanks.
  std::string centred(int r) const {
    std::string t = row(r);
    return t.substr(std::min(t.size(), t.find_first_not_of(' ')));
  }

  FaultHook fault_;

 private:
  std::vector<std::function<void(HeadlessPlatform&)>> steps_;
  std::unique_ptr<HeadlessPlatform> platform_;
};

// A disk with the one brand ACME (model file FILE1), for long listings.
class OneBrandSearch : public SearchTest {
 protected:
  OneBrandSearch() { add_brands({"ACME"}); }
};

// A stored name as SORTLIST.DAT quotes it.
inline std::string list_line(std::string_view brand, std::string_view model) {
  return "\"" + driver_disk::fill(brand, 20) + "\",\"" + driver_disk::fill(model, 20) + "\"\r\n";
}

}  // namespace vela::test
