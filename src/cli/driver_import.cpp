#include "cli/driver_import.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "domain/error_message.h"
#include "platform/cp437.h"
#include "platform/error.h"

namespace vela::cli {

namespace dd = driver_disk;

DiskImport::DiskImport(dd::DriverDisk& disk, bool replace)
    : disk_(disk), replace_(replace), model_files_(disk.files(), disk.folder()) {
  for (const dd::BrandEntry& e : disk_.read_brands()) {
    if (on_disk_.count(e.brand_name)) continue;  // a damaged directory's second entry of a name
    Brand& b = brands_.emplace_back();
    b.entry = e;
    on_disk_.emplace(e.brand_name, &b);
  }
  // Each brand of the disk that takes models keeps its model file open,
  // and the store locks it too.
  reserve_open_files(2 * brands_.size() + 64);
}

void DiskImport::start_model_file(Brand& b) {
  if (b.model_file_started || (b.added.empty() && b.replacing.empty())) return;
  // The bytes are put together by the helper that writes them, from copies
  // of the models taken so far (which share their bytes).
  if (b.is_new) {
    b.model_file_started = true;
    b.model_file = model_files_.write_made([added = b.added] { return dd::encode_model_file(added); });
  } else if (b.chosen) {
    // Used by the store only while the file holds exactly these bytes.
    b.model_file_started = true;
    b.model_file = model_files_.write_made(
        [checked = b.checked_bytes, added = b.added, replacing = b.replacing, name = b.chosen->brand_name()] {
          std::string bytes;
          bytes.reserve(checked->size() + added.size_bytes());
          bytes = *checked;
          dd::StoreOutcome ignored;
          return dd::with_models(std::move(bytes), name, added, replacing, ignored);
        },
        b.chosen->permissions());
  }
}

namespace {
// Tries at reading a brand's model file while another copy replaces it.
constexpr int load_tries = 3;
}  // namespace

DiskImport::Brand& DiskImport::brand_for(std::string_view name20) {
  if (last_brand_ && last_brand_->entry.brand_name == name20) return *last_brand_;
  // The rows of the last brand have ended, for now at least.
  if (last_brand_) start_model_file(*last_brand_);
  for (const ByName* names : {&on_disk_, &created_})
    if (auto it = names->find(name20); it != names->end()) return *(last_brand_ = it->second);
  Brand& b = brands_.emplace_back();
  b.entry.brand_name = name20;
  b.is_new = true;
  b.loaded = true;
  created_.emplace(std::string(name20), &b);
  return *(last_brand_ = &b);
}

bool DiskImport::read_brand(Brand& b) {
  int expected = Brand::not_read;
  if (!b.reading.compare_exchange_strong(expected, Brand::being_read)) return expected == Brand::read;
  try {
    // The file read must be the one held: read again should another copy
    // replace it in between.
    for (int tries = 0; tries < load_tries && !b.chosen; ++tries) {
      std::optional<dd::ChosenBrand> chosen = disk_.choose(b.entry);
      if (!chosen) break;
      dd::ModelFile models(disk_, b.entry.file_name(), true);
      if (models.identity() != chosen->identity()) continue;
      b.disk_models = dd::NumberIndex(static_cast<std::size_t>(models.count()));
      for (long k = 1; k <= models.count(); ++k) b.disk_models.emplace(models.stored_number(k), k);
      b.checked_bytes = std::make_shared<const std::string>(models.take_bytes());
      b.chosen = std::move(chosen);
    }
  } catch (const Error& e) {
    b.load_error = "brand " + csv_text(b.entry.brand_name) + ": its model file " + b.entry.file_name() + ": " +
                   std::string(error_message(e.code()));
  } catch (...) {
    b.failure = std::current_exception();
  }
  b.reading.store(Brand::read, std::memory_order_release);
  b.reading.notify_all();
  return true;
}

void DiskImport::read_ahead(std::string_view brand20) {
  if (auto it = on_disk_.find(brand20); it != on_disk_.end()) read_brand(*it->second);
}

void DiskImport::load(Brand& b) {
  if (b.loaded) return;
  b.loaded = true;
  if (!read_brand(b))
    for (int now; (now = b.reading.load(std::memory_order_acquire)) != Brand::read;) b.reading.wait(now);
  if (b.failure) std::rethrow_exception(b.failure);
  // Gone since the import started: nothing is stored (see write).
  if (!b.chosen && b.load_error.empty()) gone_brand_ = csv_text(b.entry.brand_name);
}

std::string DiskImport::offer(const ImportedModel& m) {
  const std::string record = dd::encode_model(m.record);
  return offer(StoredModel{m.brand_name, record, m.long_model, {}});
}

std::string DiskImport::offer(const StoredModel& m) {
  Brand& b = brand_for(m.brand);
  load(b);
  if (!b.load_error.empty()) return b.load_error;
  const std::string_view number = m.record.substr(0, dd::name_width);
  auto already = [&] { return "model " + csv_text(number) + " already in brand " + csv_text(b.entry.brand_name); };
  // A name cut to fit is not taken for another model's.
  if (!m.long_model.empty() && (b.new_models.contains(number) || b.disk_models.contains(number)))
    return "model " + cp437::to_utf8(m.long_model) + " cut to " + std::to_string(dd::name_width) +
           " characters is " + csv_text(number) + ", which brand " + csv_text(b.entry.brand_name) +
           " already holds";
  if (const long i = b.new_models.find(number); i >= 0) {
    if (!replace_) return already() + " (earlier in this import)";
    b.added.replace(static_cast<std::size_t>(i), m.record, m.block);
  } else if (b.disk_models.contains(number)) {
    if (!replace_) return already() + " (use --replace to replace it)";
    auto [at, added] = b.replaced.emplace(number, static_cast<long>(b.replacing.count()));
    if (added) b.replacing.append(m.record, m.block);
    else b.replacing.replace(static_cast<std::size_t>(at), m.record, m.block);
  } else {
    b.new_models.emplace(number, static_cast<long>(b.added.count()));
    b.added.append(m.record, m.block);
  }
  b.model_file.reset();
  return {};
}

void DiskImport::let_go_of_replaced_files() {
  // The last close of a file that was replaced frees its blocks, which
  // takes the file system a while for each: a few at once.
  std::vector<dd::ChosenBrand> held;
  for (Brand& b : brands_)
    if (b.chosen) {
      held.push_back(std::move(*b.chosen));
      b.chosen.reset();
    }
  std::atomic<std::size_t> next{0};
  auto close_some = [&] {
    for (std::size_t i; (i = next++) < held.size();) {
      const dd::ChosenBrand closing = std::move(held[i]);
    }
  };
  std::vector<std::jthread> others;
  for (std::size_t t = 1; t < std::min<std::size_t>(8, held.size()); ++t) others.emplace_back(close_some);
  close_some();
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
    existing.push_back({*b.chosen, std::move(b.added), std::move(b.replacing), b.model_file, b.checked_bytes});
  }
  if (existing.empty() && new_brands.empty()) return counts;
  dd::StoreOutcome out = disk_.store(existing, new_brands, model_files_);
  if (out.gone_brand) {
    counts.gone_brand = csv_text(*out.gone_brand);
    return counts;
  }
  existing.clear();
  let_go_of_replaced_files();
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
