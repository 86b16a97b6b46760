#include "cli/wdr_export.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <system_error>

#include "cli/command_line.h"
#include "cli/driver_csv.h"
#include "cli/messages.h"
#include "platform/error.h"
#include "platform/path_files.h"

namespace vela::cli {

namespace dd = driver_disk;

std::string wdr_file_name(long place, int digits, std::string_view stored_brand, std::string_view stored_model) {
  std::string number = std::to_string(place);
  if (static_cast<int>(number.size()) < digits) number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
  std::string name = csv_text(stored_brand) + " - " + csv_text(stored_model);
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return number + " " + name + ".wdr";
}

int export_wdr(const Context& c, dd::DriverDisk& disk, const WdrNotes& notes, const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec) && !std::filesystem::create_directory(folder, ec))
    file_failure("output " + folder.string() + ": cannot make the folder (" + ec.message() + ")");
  int status = status_ok;
  path_files::FolderBatch files(folder);
  // The models' count first, for the width of their numbers.
  std::vector<std::pair<dd::BrandEntry, dd::ModelFile>> brands;
  long total = 0;
  for (const dd::BrandEntry& b : disk.read_brands()) {
    try {
      brands.emplace_back(b, dd::ModelFile(disk, b.model_file_name));
      total += brands.back().second.count();
    } catch (const Error& e) {
      c.report(error_text("brand " + csv_text(b.brand_name) + ": model file " + b.file_name(), e));
      status = status_file_error;
    }
  }
  const int digits = std::max(4, static_cast<int>(std::to_string(total).size()));
  long place = 0;
  for (const auto& [b, models] : brands)
    for (long k = 1; k <= models.count(); ++k) {
      const dd::ModelRecord record = models.record(k);
      files.add(wdr_file_name(++place, digits, b.brand_name, record.model_number), wdr_text(b.brand_name, record, notes));
    }
  files.commit();
  return status;
}

}  // namespace vela::cli
