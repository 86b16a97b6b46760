#include "cli/driver_import.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/error.h"
#include "shared/error_screen.h"

namespace vela::cli {

namespace dd = driver_disk;

DiskImport::DiskImport(dd::DriverDisk& disk, bool replace)
    : disk_(disk), model_files_(disk.files(), disk.model_folder()), replace_(replace) {
  for (const dd::BrandEntry& e : disk_.read_brands()) {
    if (by_name_.count(e.brand_name)) continue;  // a damaged directory's second entry of a name
    by_name_[e.brand_name] = brands_.size();
    Brand b;
    b.brand_name = e.brand_name;
    b.model_file_name = e.file_name();
    brands_.push_back(std::move(b));
  }
}

DiskImport::Number DiskImport::number_of(std::string_view stored) {
  Number number;
  number.fill(' ');
  std::copy_n(stored.begin(), std::min(stored.size(), number.size()), number.begin());
  return number;
}

void DiskImport::start_model_file(Brand& b) {
  if (!b.is_new || b.model_file_started || b.added.empty()) return;
  b.model_file_started = true;
  b.model_file = model_files_.write(dd::encode_model_file(b.added));
}

DiskImport::Brand& DiskImport::brand_for(const std::string& name20) {
  if (last_brand_ < brands_.size() && brands_[last_brand_].brand_name == name20) return brands_[last_brand_];
  // The rows of the last brand have ended, for now at least.
  if (last_brand_ < brands_.size()) start_model_file(brands_[last_brand_]);
  auto it = by_name_.find(name20);
  if (it != by_name_.end()) {
    last_brand_ = it->second;
    return brands_[it->second];
  }
  last_brand_ = brands_.size();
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
    for (long k = 1; k <= models.count(); ++k) b.disk_models.emplace(number_of(models.model_number(k)), k);
  } catch (const Error& e) {
    b.load_error = "brand " + csv_text(b.brand_name) + ": its model file " + b.model_file_name + ": " +
                   std::string(error_message(e.code()));
  }
}

std::string DiskImport::offer(const ImportedModel& m) {
  Brand& b = brand_for(m.brand_name);
  load(b);
  if (!b.load_error.empty()) return b.load_error;
  const Number number = number_of(m.record.model_number);
  auto already = [&] {
    return "model " + csv_text(m.record.model_number) + " already in brand " + csv_text(b.brand_name);
  };
  // A name cut to fit is not taken for another model's.
  if (!m.long_model.empty() && (b.new_models.count(number) || b.disk_models.count(number)))
    return "model " + cp437::to_utf8(m.long_model) + " cut to " + std::to_string(dd::name_width) +
           " characters is " + csv_text(m.record.model_number) + ", which brand " + csv_text(b.brand_name) +
           " already holds";
  if (auto it = b.new_models.find(number); it != b.new_models.end()) {
    if (!replace_) return already() + " (earlier in this import)";
    b.added.replace(it->second, m.record);
    b.model_file.reset();
  } else if (auto on_disk = b.disk_models.find(number); on_disk != b.disk_models.end()) {
    if (!replace_) return already() + " (use --replace to replace it)";
    b.replaced[on_disk->second] = m.record;
  } else {
    b.new_models.emplace(number, b.added.count());
    b.added.append(m.record);
    b.model_file.reset();
  }
  ++taken_;
  return {};
}

ImportCounts DiskImport::write() {
  ImportCounts counts;
  std::vector<dd::DriverDisk::BrandToAdd> new_brands;
  for (Brand& b : brands_) {
    const std::string brand = csv_text(b.brand_name);
    if (b.is_new) {
      if (!b.added.empty()) new_brands.push_back({b.brand_name, std::move(b.added), b.model_file});
      continue;
    }
    for (const auto& [k, record] : b.replaced) {
      if (disk_.update_model(b.model_file_name, k, record.model_number, record) == dd::Change::done)
        ++counts.replaced;
      else
        counts.conflicts.push_back("model " + csv_text(record.model_number) + " of brand " + brand +
                                   " moved or removed meanwhile; not replaced");
    }
    if (b.added.empty()) continue;
    std::vector<std::string> held = disk_.append_models(b.model_file_name, b.added);
    counts.added += static_cast<long>(b.added.count() - held.size());
    for (const std::string& number : held)
      counts.conflicts.push_back("model " + csv_text(number) + " added to brand " + brand +
                                 " meanwhile; not imported");
  }
  if (new_brands.empty()) return counts;
  std::vector<std::string> held = disk_.add_brands(new_brands, model_files_);
  for (const auto& [name, models, model_file] : new_brands) {
    if (std::find(held.begin(), held.end(), name) != held.end()) {
      counts.conflicts.push_back("brand " + csv_text(name) + " created meanwhile; its " +
                                 std::to_string(models.count()) + " models not imported");
      continue;
    }
    ++counts.brands_created;
    counts.added += static_cast<long>(models.count());
  }
  return counts;
}

}  // namespace vela::cli
