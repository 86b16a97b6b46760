#include "cli/import_reading.h"

#include <algorithm>
#include <filesystem>

#include "cli/csv.h"
#include "cli/imported_text.h"
#include "cli/messages.h"
#include "platform/cp437.h"

namespace vela::cli {

namespace dd = driver_disk;

ImportReading::ImportReading(const Context& c, DiskImport& import, const ImportSettings& settings)
    : c_(c), import_(import), brand_(settings.brand), columns_(settings.notes), wdr_notes_(settings.notes) {}

std::string ImportReading::offer(const std::string& where, const ImportedModel& model) {
  auto cut = model.long_brand.empty() ? cut_brands_.end() : cut_brands_.find(model.brand_name);
  if (cut != cut_brands_.end() && cut->second != model.long_brand)
    return "brand " + cp437::to_utf8(model.long_brand) + " cut to " + std::to_string(dd::name_width) +
           " characters is " + csv_text(model.brand_name) + ", as is brand " + cp437::to_utf8(cut->second) +
           " of this import";
  if (std::string why = import_.offer(model); !why.empty()) return why;
  if (!model.long_brand.empty() && cut == cut_brands_.end()) {
    cut_brands_.emplace(model.brand_name, model.long_brand);
    c_.report(where + ": brand " + cp437::to_utf8(model.long_brand) + " cut to " + std::to_string(dd::name_width) +
              " characters: " + csv_text(model.brand_name));
  }
  for (const std::string& note : model.notes) c_.report(where + ": " + note);
  return {};
}

long ImportReading::read_csv(const std::string& name, std::string_view text) {
  const std::string where = name == "-" ? "standard input" : name;
  csv::Reader reader(text);
  csv::Reader::Row row;
  if (!reader.next(row)) {
    c_.report(where + ": empty, no header line");
    return 1;
  }
  CsvLayout layout;
  layout.supplied_brand = brand_;
  std::string problem = row.error.empty() ? read_csv_header(row.fields, columns_, layout) : row.error;
  if (!problem.empty()) {
    c_.report(where + ":" + std::to_string(row.line) + ": " + problem + "; file skipped");
    return 1;
  }
  long refused = 0;
  ImportedModel model;
  while (reader.next(row)) {
    if (row.error.empty() && row.fields.size() == 1 && row.fields[0].empty()) continue;  // a blank line
    const std::string at = where + ":" + std::to_string(row.line);
    std::string why = row.error.empty() ? read_csv_model(layout, row.fields, model) : row.error;
    if (why.empty()) why = offer(at, model);
    if (!why.empty()) {
      c_.report(at + ": " + why);
      ++refused;
    }
  }
  return refused;
}

long ImportReading::read_wdr(const std::string& name, std::string_view text) {
  if (!wdr_seen_) {
    wdr_seen_ = true;
    for (const WdrNotes::Note& note : wdr_notes_.notes())
      if (!note.problem.empty()) c_.report(std::string(dd::notes_file) + ": " + note.problem);
  }
  const std::string stem = std::filesystem::path(name).stem().string();
  WdrReading r = cli::read_wdr(text, {.notes = &wdr_notes_, .brand = brand_, .file_stem = stem});
  std::string why = r.error;
  if (why.empty()) why = offer(name, r.model);
  if (why.empty()) {
    for (const std::string& key : r.not_kept) {
      auto it = std::find_if(not_kept_.begin(), not_kept_.end(), [&](const NotKept& k) { return same_name(k.key, key); });
      if (it == not_kept_.end()) it = not_kept_.insert(not_kept_.end(), {key, 0});
      ++it->files;
    }
    return 0;
  }
  c_.report(name + (r.error_line ? ":" + std::to_string(r.error_line) : std::string()) + ": " + why +
            "; file skipped");
  return 1;
}

std::string ImportReading::not_kept_line() const {
  if (not_kept_.empty()) return {};
  std::vector<NotKept> sorted = not_kept_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const NotKept& a, const NotKept& b) { return a.files > b.files; });
  std::string line = "not kept:";
  for (std::size_t i = 0; i < sorted.size(); ++i)
    line += (i ? ", " : " ") + shown(sorted[i].key) + " in " + std::to_string(sorted[i].files) +
            (sorted[i].files == 1 ? " file" : " files");
  return line;
}

}  // namespace vela::cli
