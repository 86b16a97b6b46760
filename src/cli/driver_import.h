#pragma once
// Adding imported models to a driver data disk by the rules of the model
// screens: the names upper case, a brand that is missing created with the
// next file number, a model already in its brand refused unless replacing
// is asked for. Models are checked as they are offered and written all at
// once at the end: for each brand its new records first and then its count,
// then the new brands' entries and last the directory's count, so that an
// interruption leaves every count pointing at complete records.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/driver_csv.h"
#include "shared/driver_disk/driver_disk.h"

namespace vela::cli {

struct ImportCounts {
  long added = 0;
  long replaced = 0;
  long brands_created = 0;
  // What another copy of the suite changed meanwhile: models it added (or
  // brands it created) under the same names, and models it moved or removed
  // before they could be replaced. They are not written.
  std::vector<std::string> conflicts;
};

class DiskImport {
 public:
  // Reads the brand directory (53 when the disk has none).
  DiskImport(driver_disk::DriverDisk& disk, bool replace);

  // Takes a model for writing; otherwise the reason it is refused.
  std::string offer(ImportedModel model);
  // Writes what was taken.
  ImportCounts write();
  long taken() const { return taken_; }

 private:
  struct Brand {
    std::string brand_name;       // 20 bytes
    std::string model_file_name;  // trimmed; empty for a new brand until written
    bool is_new = false;
    bool loaded = false;
    std::string load_error;
    long disk_count = 0;
    std::unordered_map<std::string, long> disk_models;       // number -> k on the disk
    std::unordered_map<std::string, std::size_t> new_models;  // number -> index in added
    std::vector<driver_disk::ModelRecord> added;
    std::map<long, driver_disk::ModelRecord> replaced;        // k -> record
  };
  Brand& brand_for(const std::string& name20);
  void load(Brand& b);

  driver_disk::DriverDisk& disk_;
  bool replace_;
  long taken_ = 0;
  std::vector<Brand> brands_;  // existing in directory order, then new ones
  std::unordered_map<std::string, std::size_t> by_name_;
  std::size_t last_brand_ = 0;  // rows of one brand usually come together
};

}  // namespace vela::cli
