// vela drivers list|export|import|init: the driver data disk from the
// command line.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli/command_line.h"
#include "cli/context.h"
#include "cli/csv.h"
#include "cli/driver_csv.h"
#include "cli/driver_import.h"
#include "cli/driver_location.h"
#include "cli/import_reading.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "cli/wdr.h"
#include "cli/wdr_export.h"
#include "domain/driver_disk.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/path_files.h"

namespace vela::cli {

namespace dd = driver_disk;

namespace {

constexpr OptionSpec program_dir_option{
    "program-dir", "DIR", "the folder whose VELA-DA1 names the notes (default: the disk's, or the one above)"};
constexpr OptionSpec format_option{"format", "csv|wdr", "export: CSV (the default), or one .wdr file per model"};
constexpr OptionSpec export_output_option{
    "output", "FILE|DIR", "export: the CSV file (- for standard output), or the folder of the .wdr files", 'o'};
constexpr OptionSpec replace_option{"replace", "", "import: replace a model that is already in its brand"};
constexpr OptionSpec brand_option{"brand", "NAME", "import: the brand of files and rows that name none"};
constexpr OptionSpec list_options[] = {location_option, output_option};
constexpr OptionSpec export_options[] = {location_option, format_option, export_output_option, program_dir_option};
constexpr OptionSpec import_options[] = {location_option, replace_option, brand_option, program_dir_option};
constexpr OptionSpec init_options[] = {location_option};
constexpr OptionSpec all_options[] = {location_option, format_option, export_output_option,
                                      replace_option,  brand_option,  program_dir_option};

struct Action {
  std::string_view name;
  std::span<const OptionSpec> options;
  Operands operands;
};
constexpr Action actions[] = {
    {"list", list_options, {"drivers list"}},
    {"export", export_options, {"drivers export"}},
    {"import", import_options, {"drivers import", 1, any_number, "name the files to import (- for standard input)"}},
    {"init", init_options, {"drivers init"}},
};

// Import files, and standard input, up to this size are read whole.
constexpr std::size_t import_file_limit = std::size_t{512} << 20;
const std::string too_large = "larger than 512 MB, the most an import reads from one file";
// More files than this get a progress line.
constexpr std::size_t progress_from = 300;
// Output is handed on in pieces of about this size.
constexpr std::size_t output_piece = std::size_t{1} << 20;

const char* const help_text =
    "usage: vela drivers list --location DIR [-o FILE]\n"
    "       vela drivers export --location DIR [-o FILE | --format wdr -o DIR]\n"
    "       vela drivers import FILE... --location DIR [--replace] [--brand NAME]\n"
    "       vela drivers init --location DIR\n"
    "\n"
    "list    the brands as CSV: brand, model file, number of models\n"
    "export  every model as CSV: brand, model and every field of the record in\n"
    "        record order, each named with its unit (fs_hz ... ebp_hz), the notes\n"
    "        by their descriptions (else note_1 ... note_4), comments; a missing\n"
    "        value is an empty field. --format wdr: one .wdr file per model\n"
    "import  adds the models of CSV files (the columns of export, by their header)\n"
    "        and of .wdr driver files (a folder: its .wdr files in name order);\n"
    "        - reads CSV from standard input. Names are\n"
    "        stored in upper case, a missing brand is created; a refused line or\n"
    "        file is reported and skipped, and the status is then 1\n"
    "init    makes an empty driver data disk in an existing folder\n"
    "\n";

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
      c.report(error_text("brand " + csv_text(b.brand_name) + ": model file " + b.file_name(), e));
      status = status_file_error;
    }
    csv::append_row(out.text(), {csv_text(b.brand_name), b.file_name(), count});  // quoted by append_row
  }
  return status;
}

// The note descriptions of the program directory: --program-dir, else the
// disk's folder or the folder above it (a program directory holds its data
// folders), whichever holds VELA-DA1; none when neither does.
dd::NoteDescriptions note_descriptions(const ParsedOptions& o, const std::string& location) {
  auto read_from = [](const std::filesystem::path& dir) {
    try {
      FileSystem files(dir);
      return dd::read_note_descriptions(files);
    } catch (const Error& e) {
      file_failure(error_text((dir / dd::notes_file).string(), e));
    }
  };
  if (std::optional<std::string> dir = o.get("program-dir")) return read_from(*dir);
  std::filesystem::path disk = std::filesystem::absolute(location).lexically_normal();
  if (!disk.has_filename()) disk = disk.parent_path();
  for (const std::filesystem::path& dir : {disk, disk.parent_path()})
    if (FileSystem(dir).exists(dd::notes_file)) return read_from(dir);
  return {};
}

// The CSV of every model.
int export_csv(const Context& c, Disk& d, const dd::NoteDescriptions& notes, std::ostream& to) {
  int status = status_ok;
  Output out(to);
  const CsvColumns columns(notes);  // held: the names live in it
  const auto& header = columns.names();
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
      c.report(error_text("brand " + csv_text(b.brand_name) + ": model file " + b.file_name(), e));
      status = status_file_error;
    }
  }
  return status;
}

// -o names the CSV file, or with --format wdr the folder of the .wdr files.
int export_models(const Context& c, const ParsedOptions& o) {
  const std::string format = o.get("format").value_or("csv");
  if (format != "csv" && format != "wdr") usage_failure("drivers export: --format is csv or wdr, not " + format);
  const std::optional<std::string> output = o.get("output");
  if (format == "wdr" && (!output || *output == "-"))
    usage_failure("drivers export: --format wdr needs --output DIR");
  Disk d(location_of(o));
  require_disk(d);
  const dd::NoteDescriptions notes = note_descriptions(o, d.where);
  if (format == "wdr") return export_wdr(c, d.disk, WdrNotes(notes), *output);
  CommandOutput target(c.out, output);
  const int status = export_csv(c, d, notes, target.stream());
  target.finish();
  return status;
}

bool is_wdr(const std::string& name) {
  std::string ext = std::filesystem::path(name).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return ext == ".wdr";
}

// Standard input read to its end, refused once it passes the limit.
std::string read_standard_input(std::istream& in) {
  std::string text;
  char piece[65536];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    if (text.size() > import_file_limit) file_failure("standard input: " + too_large);
  }
  return text;
}

// The files the operands name: a folder stands for its .wdr files in the
// order of their names (as an export by --format wdr names them), hidden
// ones left out. A folder that cannot be read is reported and counted in
// `refused`.
std::vector<std::string> import_files(const Context& c, const std::vector<std::string>& operands, long& refused) {
  std::vector<std::string> files;
  for (const std::string& name : operands) {
    std::error_code ec;
    if (name == "-" || !std::filesystem::is_directory(name, ec)) {
      files.push_back(name);
      continue;
    }
    std::vector<std::string> found;
    for (std::filesystem::directory_iterator it(name, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string file = it->path().filename().string();
      if (!file.starts_with(".") && is_wdr(file)) found.push_back(it->path().string());
    }
    if (ec) {
      c.report(name + ": the folder cannot be read (" + ec.message() + ")");
      ++refused;
      continue;
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

path_files::Bytes read_input(const Context& c, const std::string& name) {
  if (name == "-") return path_files::Bytes(read_standard_input(c.in));
  try {
    return path_files::read_large(name, import_file_limit);
  } catch (const Error& e) {
    if (e.code() == code::out_of_memory) file_failure(name + ": " + too_large);
    file_failure(error_text(name, e));
  }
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
  ImportReading reading(c, import, {.brand = o.get("brand").value_or(""), .notes = note_descriptions(o, d.where)});
  long refused = 0;
  const std::vector<std::string> files = import_files(c, o.operands, refused);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& name = files[i];
    path_files::Bytes text;
    try {
      text = read_input(c, name);
    } catch (const Failure& f) {
      c.report(f.message);
      ++refused;
      show_progress(c, i + 1, files.size());  // the line reaches its end all the same
      continue;
    }
    refused += is_wdr(name) ? reading.read_wdr(name, text.view()) : reading.read_csv(name, text.view());
    show_progress(c, i + 1, files.size());
  }
  ImportCounts counts;
  try {
    counts = import.write();
  } catch (const Error& e) {
    // Past its journal an import is finished by the next use of the disk.
    bool journaled = false;
    try {
      journaled = NewFileWriter::pending(d.disk.folder());
    } catch (const Error&) {
    }
    file_failure(error_text(d.where, e) +
                 (journaled ? "; the next use of the disk completes the import" : "; nothing imported"));
  }
  if (counts.gone_brand)
    file_failure(d.where + ": brand " + *counts.gone_brand +
                 " no longer in Directory (another copy changed the disk meanwhile); nothing imported");
  for (const std::string& conflict : counts.conflicts) c.report(d.where + ": " + conflict);
  refused += static_cast<long>(counts.conflicts.size());
  c.out << "added " << counts.added << ", replaced " << counts.replaced << ", brands created "
        << counts.brands_created << ", refused " << refused << "\n";
  if (std::string line = reading.not_kept_line(); !line.empty()) c.out << line << "\n";
  return refused ? status_file_error : status_ok;
}

int init(const ParsedOptions& o) {
  Disk d(location_of(o));
  if (d.files.exists(dd::brand_file)) file_failure(d.where + ": already holds a driver data disk");
  d.disk.initialise_directory();
  return status_ok;
}

// The brands to standard output or the file of -o.
int list_brands(const Context& c, const ParsedOptions& o) {
  CommandOutput target(c.out, o.get("output"));
  const int status = list(c, o, target.stream());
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
  for (const auto& entry : o.values) {
    // Not a structured binding: clang before 16 cannot capture one.
    const std::string& option = entry.first;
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
    if (name == "list") return list_brands(c, o);
    if (name == "export") return export_models(c, o);
    if (name == "init") return init(o);
    return import_models(c, o);
  } catch (const Error& e) {
    file_failure(error_text(o.get("location").value_or(""), e));
  }
}

}  // namespace vela::cli
