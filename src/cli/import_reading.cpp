/*
 * Feeds models from CSV and WDR texts into one DiskImport and reports what was refused or altered.
 * Both readers pass each model through offer, which returns an empty string on acceptance and the
 * reason otherwise; they report that reason and return the number of refusals. Shortened brands
 * and unkept WDR keys are remembered across files, so one object should serve a whole import.
 */
#include "cli/import_reading.h"

#include <algorithm>
#include <filesystem>

#include "cli/csv.h"
#include "cli/csv_models.h"
#include "cli/imported_text.h"
#include "cli/messages.h"
#include "platform/cp437.h"

namespace vela::cli {

namespace dd = driver_disk;

ImportReading::ImportReading(const Context& c, DiskImport& import, const ImportSettings& settings)
    : c_(c), import_(import), brand_(settings.brand), columns_(settings.notes), wdr_notes_(settings.notes) {}

std::string ImportReading::offer(const Where& where, const StoredModel& model, std::string_view long_brand,
                                 std::span<const std::string> notes) {
  // Two different long brands can shorten to the same stored name, and their models would then be
  // mixed under it. The first long brand accepted owns the short form and a later, different one
  // is refused. Models whose brand was not cut skip this check.
  auto cut = long_brand.empty() ? cut_brands_.end() : cut_brands_.find(model.brand);
  if (cut != cut_brands_.end() && cut->second != long_brand)
    return "brand " + cp437::to_utf8(long_brand) + " cut to " + std::to_string(dd::name_width) +
           " characters is " + csv_text(model.brand) + ", as is brand " + cp437::to_utf8(cut->second) +
           " of this import";
  if (std::string why = import_.offer(model); !why.empty()) return why;
  // Recorded only after the import has accepted the model, so a refused one does not claim the
  // short name. The cut is reported once for each brand, not for each model.
  if (!long_brand.empty() && cut == cut_brands_.end()) {
    cut_brands_.emplace(model.brand, long_brand);
    c_.report(where.text() + ": brand " + cp437::to_utf8(long_brand) + " cut to " + std::to_string(dd::name_width) +
              " characters: " + csv_text(model.brand));
  }
  if (!notes.empty()) {
    const std::string at = where.text();
    for (const std::string& note : notes) c_.report(at + ": " + note);
  }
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
  // Continues at the position and line where the header reader stopped, so line numbers in reports
  // still count from the top of the text.
  CsvModels rows(text, reader.position(), reader.line(), layout,
                 [this](std::string_view brand) { import_.read_ahead(brand); });
  CsvModel m;
  while (rows.next(m)) {
    std::string why(m.why);
    if (why.empty()) why = offer({where, m.line}, m.model, m.long_brand, m.notes);
    if (!why.empty()) {
      c_.report(where + ":" + std::to_string(m.line) + ": " + why);
      ++refused;
    }
  }
  return refused;
}

long ImportReading::read_wdr(const std::string& name, std::string_view text) {
  // Problems in the notes file concern the whole import, so they are reported with the first WDR
  // file only.
  if (!wdr_seen_) {
    wdr_seen_ = true;
    for (const WdrNotes::Note& note : wdr_notes_.notes())
      if (!note.problem.empty()) c_.report(std::string(dd::notes_file) + ": " + note.problem);
  }
  const std::string stem = std::filesystem::path(name).stem().string();
  // The cli:: prefix is needed because the member function of the same name hides the free one.
  WdrReading r = cli::read_wdr(text, {.notes = &wdr_notes_, .brand = brand_, .file_stem = stem});
  std::string why = r.error;
  if (why.empty()) {
    const std::string record = dd::encode_model(r.model.record);
    why = offer({name, 0}, {r.model.brand_name, record, r.model.long_model, {}}, r.model.long_brand, r.model.notes);
  }
  if (why.empty()) {
    for (const std::string& key : r.not_kept) {
      // Spellings that differ only in ASCII case share one count, shown under the spelling met
      // first. Refused files never get here and add nothing.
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
  // Most frequent first; the stable sort leaves keys with equal counts in the order they were met.
  std::stable_sort(sorted.begin(), sorted.end(), [](const NotKept& a, const NotKept& b) { return a.files > b.files; });
  std::string line = "not kept:";
  for (std::size_t i = 0; i < sorted.size(); ++i)
    line += (i ? ", " : " ") + shown(sorted[i].key) + " in " + std::to_string(sorted[i].files) +
            (sorted[i].files == 1 ? " file" : " files");
  return line;
}

}  // namespace vela::cli
