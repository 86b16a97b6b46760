#include "cli/wdr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "cli/imported_text.h"
#include "platform/cp437.h"

namespace vela::cli {

namespace dd = driver_disk;

namespace {

struct NumericKey {
  std::string_view key;
  dd::Field field;
  double factor;  // SI value x factor = the record's unit
};

// In the order they are written.
constexpr NumericKey numeric_keys[] = {
    {"Fs", dd::Field::fs, 1},        {"Qts", dd::Field::qts, 1},     {"Qes", dd::Field::qes, 1},
    {"Qms", dd::Field::qms, 1},      {"Vas", dd::Field::vas, 1e3},   {"Sd", dd::Field::sd, 1},
    {"Re", dd::Field::re, 1},        {"Vd", dd::Field::vd, 1e6},     {"Xmax", dd::Field::xmax, 1e3},
    {"Pe", dd::Field::pe, 1},        {"Le", dd::Field::le, 1e3},     {"no", dd::Field::ref_eff, 1e2},
    {"EBP", dd::Field::ebp, 1},      {"Note1", dd::Field::note_1, 1}, {"Note2", dd::Field::note_2, 1},
    {"Note3", dd::Field::note_3, 1}, {"Note4", dd::Field::note_4, 1},
};
constexpr std::string_view text_keys[] = {"Brand", "Model", "Comment", "SPL"};

// A text value: one pair of enclosing double quotes is taken off, so that a
// text may begin or end with blanks.
std::string_view text_value(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

bool read_key(std::string_view key) {
  for (const NumericKey& k : numeric_keys)
    if (same_name(key, k.key)) return true;
  for (std::string_view k : text_keys)
    if (same_name(key, k)) return true;
  return false;
}

// A value of the file in the record's unit: what the reader stores.
float from_file(double x, double factor) { return static_cast<float>(x * factor); }

// ---- Note descriptions --------------------------------------------------

enum class Dimension { length, mass, force_factor, compliance, resistance, impedance, other };

struct KnownKey {
  std::string_view key;
  std::string_view names[4];  // what a description may call it
  Dimension dimension;
};

constexpr KnownKey known_keys[] = {
    {"Dd", {"dd", "diam", "diameter", "dia"}, Dimension::length},
    {"Mms", {"mms"}, Dimension::mass},
    {"Mmd", {"mmd"}, Dimension::mass},
    {"BL", {"bl"}, Dimension::force_factor},
    {"Cms", {"cms"}, Dimension::compliance},
    {"Rms", {"rms"}, Dimension::resistance},
    {"Znom", {"znom"}, Dimension::impedance},
};

struct Unit {
  std::string_view text;  // lower case, without blanks, dots and multiplication signs
  Dimension dimension;
  double from_si;
};

const Unit units[] = {
    {"m", Dimension::length, 1},           {"cm", Dimension::length, 100},
    {"mm", Dimension::length, 1000},       {"in", Dimension::length, 1 / 0.0254},
    {"inch", Dimension::length, 1 / 0.0254}, {"inches", Dimension::length, 1 / 0.0254},
    {"\"", Dimension::length, 1 / 0.0254}, {"kg", Dimension::mass, 1},
    {"g", Dimension::mass, 1000},          {"gram", Dimension::mass, 1000},
    {"grams", Dimension::mass, 1000},      {"mg", Dimension::mass, 1e6},
    {"lb", Dimension::mass, 1 / 0.45359237}, {"lbs", Dimension::mass, 1 / 0.45359237},
    {"oz", Dimension::mass, 1 / 0.028349523125}, {"tm", Dimension::force_factor, 1},
    {"n/a", Dimension::force_factor, 1},   {"m/n", Dimension::compliance, 1},
    {"mm/n", Dimension::compliance, 1e3},  {"um/n", Dimension::compliance, 1e6},
    {"\xC2\xB5m/n", Dimension::compliance, 1e6}, {"kg/s", Dimension::resistance, 1},
    {"ns/m", Dimension::resistance, 1},    {"ohm", Dimension::impedance, 1},
    {"ohms", Dimension::impedance, 1},     {"\xCE\xA9", Dimension::impedance, 1},
    {"hz", Dimension::other, 1},           {"db", Dimension::other, 1},
    {"w", Dimension::other, 1},            {"v", Dimension::other, 1},
    {"a", Dimension::other, 1},            {"n", Dimension::other, 1},
};

std::string unit_key(std::string_view unit) {
  std::string out;
  for (std::size_t i = 0; i < unit.size(); ++i) {
    char c = unit[i];
    if (c == ' ' || c == '.' || c == '*') continue;
    if (unit.substr(i).starts_with("\xC2\xB7")) {  // middle dot
      ++i;
      continue;
    }
    out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

bool plain_word(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

WdrNotes::Note note_for(std::string_view stored_description, int number) {
  WdrNotes::Note note;
  const std::string description = cp437::to_utf8(dd::trim_right(stored_description));
  std::string_view text = trimmed(description);
  std::size_t open = text.find_first_of("([");
  std::string_view name = trimmed(text.substr(0, open));
  std::string_view unit;
  if (open != std::string_view::npos) {
    std::size_t close = text.find_first_of(")]", open);
    unit = trimmed(text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
  }
  const KnownKey* known = nullptr;
  for (const KnownKey& k : known_keys)
    for (std::string_view n : k.names)
      if (!n.empty() && same_name(name, n)) known = &k;
  if (known) {
    note.key = known->key;
  } else if (plain_word(name) && !read_key(name)) {
    note.key = name;
  } else {
    return note;
  }
  if (unit.empty()) return note;
  const std::string u = unit_key(unit);
  const Unit* found = nullptr;
  for (const Unit& candidate : units)
    if (candidate.text == u && (!known || candidate.dimension == known->dimension)) found = &candidate;
  if (found) {
    note.from_si = found->from_si;
  } else {
    note.problem = "note " + std::to_string(number) + " \"" + description + "\" names the .wdr value " + note.key +
                   ", but " + std::string(unit) + " is not a unit the import knows for it; " + note.key +
                   " is not kept";
  }
  return note;
}

}  // namespace

WdrNotes::WdrNotes(const dd::NoteDescriptions& descriptions) {
  for (int i = 0; i < dd::note_count; ++i) {
    Note note = note_for(descriptions[static_cast<std::size_t>(i)], i + 1);
    // A value goes to the first note that names it.
    if (!note.key.empty() && note_of(note.key) >= 0) note = Note{};
    notes_[static_cast<std::size_t>(i)] = std::move(note);
  }
}

int WdrNotes::note_of(std::string_view key) const {
  for (int i = 0; i < dd::note_count; ++i) {
    const Note& note = notes_[static_cast<std::size_t>(i)];
    if (!note.key.empty() && same_name(key, note.key)) return i;
  }
  return -1;
}

WdrReading read_wdr(std::string_view text, const WdrOptions& options) {
  WdrReading r;
  std::optional<std::string_view> brand, model, comment;
  double spl = 0;
  bool in_driver = true;  // keys before any section count as the driver's
  bool driver_section_seen = false;
  bool any_value = false;
  int line_number = 0;
  auto fail = [&](int line, std::string message) {
    r.error = std::move(message);
    r.error_line = line;
    return r;
  };
  auto not_kept = [&](std::string_view key) {
    for (const std::string& k : r.not_kept)
      if (same_name(k, key)) return;
    r.not_kept.emplace_back(key);
  };
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trimmed(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_number;
    if (line_number == 1 && line.starts_with("\xEF\xBB\xBF")) line = trimmed(line.substr(3));  // a byte order mark
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']') return fail(line_number, "a section line without its closing bracket");
      in_driver = same_name(line, "[Driver]");
      if (in_driver && driver_section_seen)
        return fail(line_number, "a second [Driver] section (a file holds one driver)");
      driver_section_seen = driver_section_seen || in_driver;
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return fail(line_number, "neither Key=Value nor a [section]");
    if (!in_driver) continue;
    any_value = true;
    std::string_view key = trimmed(line.substr(0, eq));
    std::string_view value = trimmed(line.substr(eq + 1));
    if (same_name(key, "Brand")) {
      brand = text_value(value);
      continue;
    }
    if (same_name(key, "Model")) {
      model = text_value(value);
      continue;
    }
    if (same_name(key, "Comment")) {
      comment = text_value(value);
      continue;
    }
    const bool is_spl = same_name(key, "SPL");
    std::optional<dd::Field> field;
    double factor = 1;
    for (const NumericKey& k : numeric_keys)
      if (same_name(key, k.key)) {
        field = k.field;
        factor = k.factor;
      }
    if (!field && !is_spl && options.notes) {
      if (int note = options.notes->note_of(key); note >= 0 && options.notes->notes()[note].problem.empty()) {
        field = static_cast<dd::Field>(static_cast<int>(dd::Field::note_1) + note);
        factor = options.notes->notes()[note].from_si;
      }
    }
    double x = 0;
    bool number = !value.empty();
    if (number) {
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), x);
      number = ec == std::errc() && p == value.data() + value.size() && std::isfinite(x);
    }
    if (!field && !is_spl) {
      // A value the disk has no place for; 0 and an empty value give none.
      if (!value.empty() && !(number && x == 0)) not_kept(key);
      continue;
    }
    if (!value.empty() && !number)
      return fail(line_number, std::string(key) + "=" + std::string(value) + ": not a number");
    if (x < 0) return fail(line_number, std::string(key) + "=" + std::string(value) + ": negative");
    if (is_spl) {
      spl = x;
    } else if (x > 0) {
      float v = from_file(x, factor);
      if (!dd::mbf_holds(v) || v == 0)
        return fail(line_number, std::string(key) + "=" + std::string(value) + ": too large or too small for the record");
      r.model.record.value(*field) = v;
    } else {
      r.model.record.value(*field) = 0;
    }
  }
  if (!any_value) return fail(0, "no driver values in the file");
  std::string_view brand_text = brand ? *brand : std::string_view();
  std::string_view model_text = model ? *model : std::string_view();
  if (trimmed(brand_text).empty()) {
    if (options.brand.empty()) return fail(0, "no Brand (--brand NAME would import it under that brand)");
    brand_text = options.brand;
  }
  if (trimmed(model_text).empty()) {
    if (options.file_stem.empty()) return fail(0, "no Model");
    model_text = options.file_stem;
    r.model.notes.push_back("no Model; the file's name " + std::string(model_text) + " taken for it");
  }
  if (std::string e = read_model_names("Brand", brand_text, "Model", model_text, r.model); !e.empty())
    return fail(0, e);
  if (comment) {
    std::string note;
    read_comments("Comment", *comment, r.model.record.comments, note);
    if (!note.empty()) r.model.notes.push_back(std::move(note));
  }
  dd::ModelRecord& rec = r.model.record;
  float fs = rec.value(dd::Field::fs), vas = rec.value(dd::Field::vas), qes = rec.value(dd::Field::qes);
  if (rec.value(dd::Field::ref_eff) == 0 && spl > 0) {
    std::optional<float> eff = dd::converted_number(dd::Field::ref_eff, static_cast<float>(spl));
    if (eff && *eff > 0 && dd::mbf_holds(*eff)) rec.value(dd::Field::ref_eff) = *eff;
  }
  if (rec.value(dd::Field::ref_eff) == 0 && fs > 0 && vas > 0 && qes > 0) {
    float eff = dd::calculated_efficiency(fs, vas, qes);
    if (eff > 0 && dd::mbf_holds(eff)) rec.value(dd::Field::ref_eff) = eff;
  }
  if (rec.value(dd::Field::ebp) == 0 && fs > 0 && qes > 0) {
    float ebp = dd::calculated_ebp(fs, qes);
    if (ebp > 0 && dd::mbf_holds(ebp)) rec.value(dd::Field::ebp) = ebp;
  }
  return r;
}

namespace {

// The shortest text of the file's value that reads back as the stored value
// through from_file; 17 significant digits always do.
std::string file_value(float stored, double factor) {
  const double x = static_cast<double>(stored) / factor;
  char text[40];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    // Without an exponent where the value has a usual size: 120, not 1.2e+02.
    const int exponent = static_cast<int>(std::floor(std::log10(x)));
    if (std::strchr(text, 'e') && exponent >= -5 && exponent < 15)
      std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - exponent), x);
    double back = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), back);
    if (from_file(back, factor) == stored) break;
  }
  return text;
}

void add_text(std::string& out, std::string_view key, std::string_view stored) {
  std::string text = cp437::to_utf8(dd::trim_right(stored));
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ' || (text.front() == '"' && text.back() == '"')))
    text = "\"" + text + "\"";
  out += std::string(key) + "=" + text + "\r\n";
}

}  // namespace

std::string wdr_text(std::string_view stored_brand, const dd::ModelRecord& record, const WdrNotes& notes) {
  std::string out = "[Driver]\r\n";
  add_text(out, "Brand", stored_brand);
  add_text(out, "Model", record.model_number);
  if (!dd::trim_right(record.comments).empty()) add_text(out, "Comment", record.comments);
  for (const NumericKey& k : numeric_keys) {
    const float v = record.value(k.field);
    if (v == 0) continue;
    std::string_view key = k.key;
    double factor = k.factor;
    if (k.field >= dd::Field::note_1) {
      const WdrNotes::Note& note =
          notes.notes()[static_cast<std::size_t>(static_cast<int>(k.field) - static_cast<int>(dd::Field::note_1))];
      if (!note.key.empty() && note.problem.empty()) {
        key = note.key;
        factor = note.from_si;
      }
    }
    out += std::string(key) + "=" + file_value(v, factor) + "\r\n";
  }
  return out;
}

}  // namespace vela::cli
