#pragma once
// Adding imported models to a driver data disk by the rules of the model
// screens: the names upper case, a brand that is missing created with the
// next file number, a model already in its brand refused unless replacing
// is asked for. Models are checked as they are offered (against the brand's
// model file as read for its first rows, which stays held) and stored all
// at once at the end as one change of the disk (DriverDisk::store): all of
// them or, on a failure, none.
//
// A brand's model file is read ahead (read_ahead) by the helper that reads
// its rows, and its new model file is started as soon as the rows of that
// brand end (rows of one brand usually come together), so that it is
// written while the rest is read; should more rows of the brand follow
// later, the file is written again at the end. Nothing names these files
// until the end: an import that fails before leaves none of them.
#include <atomic>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/driver_csv.h"
#include "domain/driver_disk.h"
#include "domain/number_index.h"
#include "platform/new_file_writer.h"

namespace vela::cli {

struct ImportCounts {
  // A brand of the disk that another copy removed, or whose model file it
  // gave to another brand, since its models were checked: nothing stored.
  std::optional<std::string> gone_brand;  // trimmed
  long added = 0;
  long replaced = 0;
  long brands_created = 0;
  // What another copy of the suite changed meanwhile: models it added (or
  // brands it created) under the same names, and models it moved or removed
  // before they could be replaced. They are not written.
  std::vector<std::string> conflicts;
};

// A model as the disk stores it, ready to be offered: its brand name (20
// bytes) and its record (154 bytes), and the model number as read when it
// was cut to 20 characters (else empty).
struct StoredModel {
  std::string_view brand;
  std::string_view record;
  std::string_view long_model;
  // What holds the record's bytes, when it may be kept where it stands
  // rather than copied.
  driver_disk::StoredModels::Block block;
};

class DiskImport {
 public:
  // Reads the brand directory (53 when the disk has none).
  DiskImport(driver_disk::DriverDisk& disk, bool replace);

  // Takes a model for writing; otherwise the reason it is refused.
  std::string offer(const StoredModel& model);
  std::string offer(const ImportedModel& model);
  // Reads the model file of a brand of the disk (20 bytes) ahead of the
  // models that are about to be offered for it; from any thread, and
  // nothing for a brand the disk lacks. The models are then checked against
  // the file as it was read here.
  void read_ahead(std::string_view brand20);
  // Stores what was taken, as one change.
  ImportCounts write();

 private:
  struct Brand {
    driver_disk::BrandEntry entry;  // as read at the start; the name alone for a new brand
    bool is_new = false;
    bool loaded = false;  // what was read is taken into account
    // The model file read (by read_brand, on whichever thread came first),
    // or the failure to read it.
    enum Reading : int { not_read, being_read, read };
    std::atomic<int> reading{not_read};
    std::string load_error;
    std::exception_ptr failure;
    std::optional<driver_disk::ChosenBrand> chosen;       // the model file read
    std::shared_ptr<const std::string> checked_bytes;      // its bytes as read
    driver_disk::NumberIndex disk_models;                  // number -> k on the disk
    driver_disk::NumberIndex new_models;                   // number -> index in added
    driver_disk::NumberIndex replaced;                     // number -> index in replacing
    driver_disk::StoredModels added;
    driver_disk::StoredModels replacing;
    // The brand's new model file started with the models as they stand now
    // (for a brand of the disk, made from checked_bytes); it is started once
    // at most before the end.
    std::optional<NewFileWriter::Ticket> model_file;
    bool model_file_started = false;
  };
  Brand& brand_for(std::string_view name20);
  // Reads a brand's model file unless another thread does: true when this
  // call did, or it is done.
  bool read_brand(Brand& b);
  void load(Brand& b);
  void start_model_file(Brand& b);
  void let_go_of_replaced_files();

  driver_disk::DriverDisk& disk_;
  bool replace_;
  std::deque<Brand> brands_;  // existing in directory order, then new ones
  // The brands by their names: those of the disk (not changed after the
  // start, for read_ahead), and those the import creates.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  using ByName = std::unordered_map<std::string, Brand*, NameHash, std::equal_to<>>;
  ByName on_disk_, created_;
  Brand* last_brand_ = nullptr;  // rows of one brand usually come together
  std::optional<std::string> gone_brand_;  // a brand the directory no longer names as it did
  // Last, so that it ends first: a file being made reads models of brands.
  NewFileWriter model_files_;
};

}  // namespace vela::cli
