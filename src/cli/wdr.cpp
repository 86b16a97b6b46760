#include "cli/wdr.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/cp437.h"

namespace vela::cli {

namespace dd = driver_disk;

namespace {

struct NumericKey {
  std::string_view key;
  dd::Field field;
  double factor;  // SI value x factor = the record's unit
};

constexpr NumericKey numeric_keys[] = {
    {"Fs", dd::Field::fs, 1},        {"Qts", dd::Field::qts, 1},     {"Qes", dd::Field::qes, 1},
    {"Qms", dd::Field::qms, 1},      {"Vas", dd::Field::vas, 1e3},   {"Sd", dd::Field::sd, 1},
    {"Re", dd::Field::re, 1},        {"Vd", dd::Field::vd, 1e6},     {"Xmax", dd::Field::xmax, 1e3},
    {"Pe", dd::Field::pe, 1},        {"Le", dd::Field::le, 1e3},     {"no", dd::Field::ref_eff, 1e2},
    {"EBP", dd::Field::ebp, 1},
};

bool same_key(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// UTF-8 as it is; text that is not UTF-8 is taken as Latin-1, the older
// files' usual code.
std::string as_utf8(std::string_view text) {
  if (cp437::valid_utf8(text)) return std::string(text);
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace

WdrReading read_wdr(std::string_view text) {
  WdrReading r;
  std::optional<std::string> brand, model, comment;
  double spl = 0;
  bool in_driver = true;  // keys before any section count as the driver's
  int line_number = 0;
  auto fail = [&](int line, std::string message) {
    r.error = std::move(message);
    r.error_line = line;
    return r;
  };
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trimmed(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_number;
    if (line_number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);  // a byte order mark
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']') return fail(line_number, "a section line without its closing bracket");
      in_driver = same_key(line, "[Driver]");
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return fail(line_number, "neither Key=Value nor a [section]");
    if (!in_driver) continue;
    std::string_view key = trimmed(line.substr(0, eq));
    std::string_view value = trimmed(line.substr(eq + 1));
    if (same_key(key, "Brand")) brand = as_utf8(value);
    else if (same_key(key, "Model")) model = as_utf8(value);
    else if (same_key(key, "Comment")) comment = as_utf8(value);
    else {
      bool is_spl = same_key(key, "SPL");
      std::size_t k = 0;
      while (k < std::size(numeric_keys) && !same_key(key, numeric_keys[k].key)) ++k;
      if (k == std::size(numeric_keys) && !is_spl) continue;
      double x = 0;
      if (!value.empty()) {
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), x);
        if (ec != std::errc() || p != value.data() + value.size() || !std::isfinite(x))
          return fail(line_number, std::string(key) + "=" + std::string(value) + ": not a number");
        if (x < 0) return fail(line_number, std::string(key) + "=" + std::string(value) + ": negative");
      }
      if (is_spl) {
        spl = x;
      } else if (x > 0) {
        float v = static_cast<float>(x * numeric_keys[k].factor);
        if (!dd::mbf_holds(v) || v == 0)
          return fail(line_number, std::string(key) + "=" + std::string(value) + ": too large or too small for the record");
        r.model.record.value(numeric_keys[k].field) = v;
      }
    }
  }
  if (!brand || brand->empty()) return fail(0, "no Brand");
  if (!model || model->empty()) return fail(0, "no Model");
  if (std::string e = checked_text("Brand", *brand, dd::name_width, true, r.model.brand_name); !e.empty())
    return fail(0, e);
  if (std::string e = checked_text("Model", *model, dd::name_width, true, r.model.record.model_number); !e.empty())
    return fail(0, e);
  if (comment) {
    std::optional<std::string> stored = cp437::from_utf8(*comment);
    if (!stored) return fail(0, "Comment: holds characters the disk cannot hold");
    for (char& c : *stored)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (stored->size() > static_cast<std::size_t>(dd::comments_width))
      r.notes.push_back("Comment cut to " + std::to_string(dd::comments_width) + " characters");
    r.model.record.comments = dd::fill(*stored, dd::comments_width);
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

}  // namespace vela::cli
