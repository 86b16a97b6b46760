// vela drivers list|export|import|init: the driver data disk from the
// command line.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cli/command_line.h"
#include "cli/context.h"
#include "cli/csv.h"
#include "cli/driver_csv.h"
#include "cli/driver_import.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "cli/wdr.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/path_files.h"
#include "shared/driver_disk/driver_disk.h"

namespace vela::cli {

namespace dd = driver_disk;

namespace {

constexpr OptionSpec location_option{"location", "DIR", "the folder of the driver data disk"};
constexpr OptionSpec replace_option{"replace", "", "import: replace a model that is already in its brand"};
constexpr OptionSpec listing_options[] = {location_option, output_option};
constexpr OptionSpec init_options[] = {location_option};
constexpr OptionSpec import_options[] = {location_option, replace_option};
constexpr OptionSpec all_options[] = {location_option, output_option, replace_option};

struct Action {
  std::string_view name;
  std::span<const OptionSpec> options;
  Operands operands;
};
constexpr Action actions[] = {
    {"list", listing_options, {"drivers list"}},
    {"export", listing_options, {"drivers export"}},
    {"import", import_options, {"drivers import", 1, any_number, "name the files to import (- for standard input)"}},
    {"init", init_options, {"drivers init"}},
};

// Import files up to this size are read whole.
constexpr std::size_t import_file_limit = std::size_t{512} << 20;
// More files than this get a progress line.
constexpr std::size_t progress_from = 300;
// Output is handed on in pieces of about this size.
constexpr std::size_t output_piece = std::size_t{1} << 20;

const char* const help_text =
    "usage: vela drivers list --location DIR [-o FILE]\n"
    "       vela drivers export --location DIR [-o FILE]\n"
    "       vela drivers import FILE... --location DIR [--replace]\n"
    "       vela drivers init --location DIR\n"
    "\n"
    "list    the brands as CSV: brand, model file, number of models\n"
    "export  every model as CSV: brand, model and every field of the record in\n"
    "        record order (fs ... ebp, note_1 ... note_4, comments); a missing\n"
    "        value is an empty field\n"
    "import  adds the models of CSV files (the columns of export, by their header)\n"
    "        and of .wdr driver files; - reads CSV from standard input. Names are\n"
    "        stored in upper case, a missing brand is created; a refused line or\n"
    "        file is reported and skipped, and the status is then 1\n"
    "init    makes an empty driver data disk in an existing folder\n"
    "\n";

struct Disk {
  FileSystem files;
  dd::DriverDisk disk;
  std::string where;
  explicit Disk(const std::string& dir) : files(dir), disk(files, ""), where(dir) {}
};

// The folder must exist; the disk's brand directory is checked by its users.
std::string location_of(const ParsedOptions& o) {
  const std::string& dir = o.require("location");
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) file_failure("location " + dir + ": no such folder");
  return dir;
}

void require_disk(Disk& d) {
  if (!d.files.exists(dd::brand_file))
    file_failure(d.where + ": no driver data disk here (" + std::string(dd::brand_file) +
                 " is missing; vela drivers init makes one)");
}

class Output {
 public:
  explicit Output(std::ostream& out) : out_(out) {}
  std::string& text() { return text_; }
  void maybe_flush() {
    if (text_.size() >= output_piece) flush();
  }
  void flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }
  ~Output() {
    if (!text_.empty()) out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  }

 private:
  std::ostream& out_;
  std::string text_;
};

int list(const Context& c, const ParsedOptions& o, std::ostream& to) {
  Disk d(location_of(o));
  require_disk(d);
  int status = status_ok;
  Output out(to);
  csv::append_row(out.text(), {"brand", "file", "models"});
  for (const dd::BrandEntry& b : d.disk.read_brands()) {
    std::string count;
    try {
      count = std::to_string(d.disk.read_model_header(b.model_file_name));
    } catch (const Error& e) {
      c.report(error_text("brand " + b.name() + ": model file " + b.file_name(), e));
      status = status_file_error;
    }
    csv::append_row(out.text(), {csv_text(b.brand_name), b.file_name(), count});  // quoted by append_row
  }
  return status;
}

int export_models(const Context& c, const ParsedOptions& o, std::ostream& to) {
  Disk d(location_of(o));
  require_disk(d);
  int status = status_ok;
  Output out(to);
  const auto& header = csv_header();
  csv::append_row(out.text(), std::vector<std::string>(header.begin(), header.end()));
  for (const dd::BrandEntry& b : d.disk.read_brands()) {
    try {
      dd::ModelFile models(d.disk, b.model_file_name);
      const std::string brand = csv_field(b.brand_name);
      for (long k = 1; k <= models.count(); ++k) {
        append_model_row(out.text(), brand, models.stored(k));
        out.maybe_flush();
      }
    } catch (const Error& e) {
      c.report(error_text("brand " + b.name() + ": model file " + b.file_name(), e));
      status = status_file_error;
    }
  }
  return status;
}

bool is_wdr(const std::string& name) {
  std::string ext = std::filesystem::path(name).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return ext == ".wdr";
}

std::string read_input(const Context& c, const std::string& name) {
  if (name == "-") return std::string(std::istreambuf_iterator<char>(c.in), {});
  try {
    return path_files::read(name, import_file_limit);
  } catch (const Error& e) {
    file_failure(error_text(name, e));
  }
}

// The rows of one CSV file offered to the import; the number refused.
long import_csv(const Context& c, const std::string& name, std::string_view text, DiskImport& import) {
  const std::string where = name == "-" ? "standard input" : name;
  csv::Reader reader(text);
  csv::Reader::Row row;
  if (!reader.next(row)) {
    c.report(where + ": empty, no header line");
    return 1;
  }
  CsvLayout layout;
  std::string problem = row.error.empty() ? read_csv_header(row.fields, layout) : row.error;
  if (!problem.empty()) {
    c.report(where + ":" + std::to_string(row.line) + ": " + problem + "; file skipped");
    return 1;
  }
  long refused = 0;
  ImportedModel model;
  while (reader.next(row)) {
    if (row.error.empty() && row.fields.size() == 1 && row.fields[0].empty()) continue;  // a blank line
    std::string why = row.error.empty() ? read_csv_model(layout, row.fields, model) : row.error;
    if (why.empty()) why = import.offer(model);
    if (!why.empty()) {
      c.report(where + ":" + std::to_string(row.line) + ": " + why);
      ++refused;
    }
  }
  return refused;
}

long import_wdr(const Context& c, const std::string& name, std::string_view text, DiskImport& import) {
  WdrReading r = read_wdr(text);
  for (const std::string& note : r.notes) c.report(name + ": " + note);
  std::string why = r.error;
  if (why.empty()) why = import.offer(r.model);
  if (why.empty()) return 0;
  c.report(name + (r.error_line ? ":" + std::to_string(r.error_line) : std::string()) + ": " + why +
           "; file skipped");
  return 1;
}

void show_progress(const Context& c, std::size_t done, std::size_t total) {
  if (total <= progress_from) return;
  bool last = done == total;
  if (c.err_is_terminal) {
    if (done % 100 == 0 || last)
      c.err << "\rvela: reading files: " << done << " of " << total << (last ? "\n" : "") << std::flush;
  } else if (done % 1000 == 0 || last) {
    c.err << "vela: reading files: " << done << " of " << total << "\n";
  }
}

int import_models(const Context& c, const ParsedOptions& o) {
  Disk d(location_of(o));
  require_disk(d);
  DiskImport import(d.disk, o.has("replace"));
  long refused = 0;
  for (std::size_t i = 0; i < o.operands.size(); ++i) {
    const std::string& name = o.operands[i];
    std::string text;
    try {
      text = read_input(c, name);
    } catch (const Failure& f) {
      c.report(f.message);
      ++refused;
      continue;
    }
    refused += is_wdr(name) ? import_wdr(c, name, text, import) : import_csv(c, name, text, import);
    show_progress(c, i + 1, o.operands.size());
  }
  ImportCounts counts;
  try {
    FolderLock one_import_at_a_time(d.files, "", LockMode::exclusive);
    counts = import.write();
  } catch (const Error& e) {
    file_failure(error_text(d.where, e));
  }
  for (const std::string& conflict : counts.conflicts) c.report(d.where + ": " + conflict);
  refused += static_cast<long>(counts.conflicts.size());
  c.out << "added " << counts.added << ", replaced " << counts.replaced << ", brands created "
        << counts.brands_created << ", refused " << refused << "\n";
  return refused ? status_file_error : status_ok;
}

int init(const ParsedOptions& o) {
  Disk d(location_of(o));
  if (d.files.exists(dd::brand_file)) file_failure(d.where + ": already holds a driver data disk");
  d.disk.initialise_directory();
  return status_ok;
}

// A listing (list, export) to standard output or the file of -o.
int run_listing(const Context& c, const ParsedOptions& o,
                int (*listing)(const Context&, const ParsedOptions&, std::ostream&)) {
  CommandOutput target(c.out, o.get("output"));
  const int status = listing(c, o, target.stream());
  target.finish();
  return status;
}

}  // namespace

// The action is the first operand; its options and operands may stand
// before or after it.
int run_drivers(const Context& c) {
  ParsedOptions o = parse_options(c.args, all_options);
  if (o.operands.empty()) {
    if (!o.has("help")) usage_failure("drivers: name an action (list, export, import or init)");
    c.out << help_page(help_text, all_options);
    return status_ok;
  }
  const std::string name = o.operands.front();
  const Action* action = nullptr;
  for (const Action& a : actions)
    if (a.name == name) action = &a;
  if (!action) usage_failure("drivers: unknown action " + name + " (list, export, import or init)");
  for (const auto& [option, value] : o.values) {
    const bool known = std::any_of(action->options.begin(), action->options.end(),
                                   [&](const OptionSpec& spec) { return spec.name == option; });
    if (!known && option != "help") usage_failure("unknown option --" + option);
  }
  if (o.has("help")) {
    c.out << help_page(help_text, action->options);
    return status_ok;
  }
  o.operands.erase(o.operands.begin());
  check_operands(o.operands, action->operands);
  try {
    if (name == "list") return run_listing(c, o, list);
    if (name == "export") return run_listing(c, o, export_models);
    if (name == "init") return init(o);
    return import_models(c, o);
  } catch (const Error& e) {
    file_failure(error_text(o.get("location").value_or(""), e));
  }
}

}  // namespace vela::cli
