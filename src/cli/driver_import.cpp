#include "cli/driver_import.h"

#include "platform/error.h"
#include "shared/error_screen.h"

namespace vela::cli {

namespace dd = driver_disk;

DiskImport::DiskImport(dd::DriverDisk& disk, bool replace) : disk_(disk), replace_(replace) {
  for (const dd::BrandEntry& e : disk_.read_brands()) {
    if (by_name_.count(e.brand_name)) continue;  // a damaged directory's second entry of a name
    by_name_[e.brand_name] = brands_.size();
    Brand b;
    b.brand_name = e.brand_name;
    b.model_file_name = e.file_name();
    brands_.push_back(std::move(b));
  }
}

DiskImport::Brand& DiskImport::brand_for(const std::string& name20) {
  auto it = by_name_.find(name20);
  if (it != by_name_.end()) return brands_[it->second];
  by_name_[name20] = brands_.size();
  Brand b;
  b.brand_name = name20;
  b.is_new = true;
  b.loaded = true;
  brands_.push_back(std::move(b));
  return brands_.back();
}

void DiskImport::load(Brand& b) {
  if (b.loaded) return;
  b.loaded = true;
  try {
    dd::ModelFile models(disk_, b.model_file_name);
    b.disk_count = models.count();
    for (long k = 1; k <= models.count(); ++k) b.disk_models.emplace(models.model_number(k), k);
  } catch (const Error& e) {
    b.load_error = "brand " + dd::trim_right(b.brand_name) + ": its model file " + b.model_file_name + ": " +
                   std::string(error_message(e.code()));
  }
}

std::string DiskImport::offer(const ImportedModel& m) {
  Brand& b = brand_for(m.brand_name);
  load(b);
  if (!b.load_error.empty()) return b.load_error;
  const std::string& number = m.record.model_number;
  std::string already = "model " + dd::trim_right(number) + " already in brand " + dd::trim_right(b.brand_name);
  if (auto it = b.new_models.find(number); it != b.new_models.end()) {
    if (!replace_) return already + " (earlier in this import)";
    b.added[it->second] = m.record;
  } else if (auto on_disk = b.disk_models.find(number); on_disk != b.disk_models.end()) {
    if (!replace_) return already + " (use --replace to replace it)";
    b.replaced[on_disk->second] = m.record;
  } else {
    b.new_models.emplace(number, b.added.size());
    b.added.push_back(m.record);
  }
  ++taken_;
  return {};
}

ImportCounts DiskImport::write() {
  ImportCounts counts;
  std::vector<dd::BrandEntry> new_entries;
  long file_number = 0;
  for (Brand& b : brands_) {
    if (b.is_new) {
      if (b.added.empty()) continue;
      if (file_number == 0) file_number = disk_.next_file_number();
      else ++file_number;
      b.model_file_name = dd::model_file_name_for(file_number);
      disk_.create_model_file(b.model_file_name, b.added);
      new_entries.push_back({b.brand_name, b.model_file_name});
      counts.added += static_cast<long>(b.added.size());
      continue;
    }
    for (const auto& [k, record] : b.replaced) disk_.write_model_record(b.model_file_name, k, record);
    if (!b.added.empty()) disk_.append_models(b.model_file_name, b.added);
    counts.added += static_cast<long>(b.added.size());
    counts.replaced += static_cast<long>(b.replaced.size());
  }
  if (!new_entries.empty()) disk_.add_brand_entries(new_entries, file_number);
  counts.brands_created = static_cast<long>(new_entries.size());
  return counts;
}

}  // namespace vela::cli
