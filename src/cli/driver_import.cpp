#include "cli/driver_import.h"

#include <algorithm>

#include "domain/error_message.h"
#include "platform/cp437.h"
#include "platform/error.h"

namespace vela::cli {

namespace dd = driver_disk;

DiskImport::DiskImport(dd::DriverDisk& disk, bool replace)
    : disk_(disk), model_files_(disk.files(), disk.folder()), replace_(replace) {
  for (const dd::BrandEntry& e : disk_.read_brands()) {
    if (by_name_.count(e.brand_name)) continue;  // a damaged directory's second entry of a name
    by_name_[e.brand_name] = brands_.size();
    brands_.emplace_back().entry = e;
  }
}

DiskImport::Number DiskImport::number_of(std::string_view stored) {
  Number number;
  number.fill(' ');
  std::copy_n(stored.begin(), std::min(stored.size(), number.size()), number.begin());
  return number;
}

void DiskImport::start_model_file(Brand& b) {
  if (b.model_file_started || (b.added.empty() && b.replacing.empty())) return;
  if (b.is_new) {
    b.model_file_started = true;
    b.model_file = model_files_.write(dd::encode_model_file(b.added));
  } else if (b.chosen) {
    // Used by the store only while the file holds exactly these bytes.
    b.model_file_started = true;
    dd::StoreOutcome ignored;
    dd::BrandAdditions now{*b.chosen, b.added, b.replacing, {}, {}};
    b.model_file = model_files_.write(dd::with_models(b.checked_bytes, now, ignored), b.chosen->permissions());
  }
}

namespace {
// Tries at reading a brand's model file while another copy replaces it.
constexpr int load_tries = 3;
}  // namespace

DiskImport::Brand& DiskImport::brand_for(const std::string& name20) {
  if (last_brand_ < brands_.size() && brands_[last_brand_].entry.brand_name == name20) return brands_[last_brand_];
  // The rows of the last brand have ended, for now at least.
  if (last_brand_ < brands_.size()) start_model_file(brands_[last_brand_]);
  auto it = by_name_.find(name20);
  if (it != by_name_.end()) {
    last_brand_ = it->second;
    return brands_[it->second];
  }
  last_brand_ = brands_.size();
  by_name_[name20] = brands_.size();
  Brand& b = brands_.emplace_back();
  b.entry.brand_name = name20;
  b.is_new = true;
  b.loaded = true;
  return b;
}

void DiskImport::load(Brand& b) {
  if (b.loaded) return;
  b.loaded = true;
  try {
    // The file read must be the one held: read again should another copy
    // replace it in between.
    for (int tries = 0; tries < load_tries && !b.chosen; ++tries) {
      std::optional<dd::ChosenBrand> chosen = disk_.choose(b.entry);
      if (!chosen) break;
      dd::ModelFile models(disk_, b.entry.file_name(), true);
      if (models.identity() != chosen->identity()) continue;
      for (long k = 1; k <= models.count(); ++k) b.disk_models.emplace(number_of(models.stored_number(k)), k);
      b.checked_bytes = models.bytes();
      b.chosen = std::move(chosen);
    }
    // Gone since the import started: nothing is stored (see write).
    if (!b.chosen) gone_brand_ = csv_text(b.entry.brand_name);
  } catch (const Error& e) {
    b.load_error = "brand " + csv_text(b.entry.brand_name) + ": its model file " + b.entry.file_name() + ": " +
                   std::string(error_message(e.code()));
  }
}

std::string DiskImport::offer(const ImportedModel& m) {
  Brand& b = brand_for(m.brand_name);
  load(b);
  if (!b.load_error.empty()) return b.load_error;
  const Number number = number_of(m.record.model_number);
  auto already = [&] {
    return "model " + csv_text(m.record.model_number) + " already in brand " + csv_text(b.entry.brand_name);
  };
  // A name cut to fit is not taken for another model's.
  if (!m.long_model.empty() && (b.new_models.count(number) || b.disk_models.count(number)))
    return "model " + cp437::to_utf8(m.long_model) + " cut to " + std::to_string(dd::name_width) +
           " characters is " + csv_text(m.record.model_number) + ", which brand " + csv_text(b.entry.brand_name) +
           " already holds";
  if (auto it = b.new_models.find(number); it != b.new_models.end()) {
    if (!replace_) return already() + " (earlier in this import)";
    b.added.replace(it->second, m.record);
    b.model_file.reset();
  } else if (auto on_disk = b.disk_models.find(number); on_disk != b.disk_models.end()) {
    if (!replace_) return already() + " (use --replace to replace it)";
    auto [at, added] = b.replaced_at.emplace(on_disk->second, b.replacing.count());
    if (added) b.replacing.append(m.record);
    else b.replacing.replace(at->second, m.record);
    b.model_file.reset();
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
  if (gone_brand_) {
    counts.gone_brand = gone_brand_;
    return counts;
  }
  std::vector<dd::BrandAdditions> existing;
  std::vector<dd::BrandToAdd> new_brands;
  for (Brand& b : brands_) {
    if (b.is_new) {
      if (!b.added.empty()) new_brands.push_back({b.entry.brand_name, std::move(b.added), b.model_file});
      continue;
    }
    if (b.added.empty() && b.replacing.empty()) continue;
    existing.push_back({*b.chosen, std::move(b.added), std::move(b.replacing), b.model_file, std::move(b.checked_bytes)});
  }
  if (existing.empty() && new_brands.empty()) return counts;
  dd::StoreOutcome out = disk_.store(existing, new_brands, model_files_);
  if (out.gone_brand) {
    counts.gone_brand = csv_text(*out.gone_brand);
    return counts;
  }
  counts.added = out.added;
  counts.replaced = out.replaced;
  counts.brands_created = out.brands_created;
  for (const dd::StoreOutcome::HeldBack& h : out.held) {
    const std::string brand = csv_text(h.brand), model = csv_text(h.model);
    switch (h.why) {
      case dd::StoreOutcome::Held::added_meanwhile:
        counts.conflicts.push_back("model " + model + " added to brand " + brand + " meanwhile; not imported");
        break;
      case dd::StoreOutcome::Held::removed_meanwhile:
        counts.conflicts.push_back("model " + model + " of brand " + brand + " removed meanwhile; not replaced");
        break;
      case dd::StoreOutcome::Held::brand_created_meanwhile:
        counts.conflicts.push_back("brand " + brand + " created meanwhile; its " + std::to_string(h.models) +
                                   " models not imported");
        break;
    }
  }
  return counts;
}

}  // namespace vela::cli
