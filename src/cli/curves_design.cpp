/*
 * Turns the parsed options of the curves command into an analysis::Design, and writes a design
 * back as one line of text. curves_design builds the driver first, from a disk record with options
 * laid over it, then refuses options that belong to another box type, and then reads the box and
 * the drive. Numbers come through number_option, which checks their range and gives nullopt for an
 * option not given, so absence stays visible in the design as an empty optional. Bad input ends in
 * usage_failure or file_failure, and the code after such a call relies on its not returning.
 */
#include "cli/curves_design.h"

#include <cmath>
#include <cstdio>

#include "cli/curves_options.h"
#include "cli/driver_location.h"
#include "cli/messages.h"
#include "platform/error.h"

namespace vela::cli {

namespace {

namespace dd = driver_disk;
using analysis::BoxType;
using analysis::Value;

// Read in both directions, by box_type_of and box_type_name. A new BoxType needs a row here:
// without one its name is empty, and design_text changes the first letter of that name.
constexpr std::pair<std::string_view, BoxType> box_words[] = {
    {"sealed", BoxType::sealed}, {"vented", BoxType::vented}, {"pr", BoxType::radiator}, {"bandpass", BoxType::bandpass}};

// The driver options and the record fields they stand for.
struct DriverField {
  std::string_view option;
  dd::Field field;
  // A pointer to member lets one loop fill the right field of a Driver for every row, from the
  // record or from an option.
  std::optional<double> analysis::Driver::*value;
};
// Each option name must also be in the table of curves_options.cpp, since number_option throws for
// a name it cannot find there.
constexpr DriverField driver_fields[] = {
    {"fs", dd::Field::fs, &analysis::Driver::fs},       {"qes", dd::Field::qes, &analysis::Driver::qes},
    {"qms", dd::Field::qms, &analysis::Driver::qms},    {"qts", dd::Field::qts, &analysis::Driver::qts},
    {"vas", dd::Field::vas, &analysis::Driver::vas},    {"sd", dd::Field::sd, &analysis::Driver::sd},
    {"re", dd::Field::re, &analysis::Driver::re},       {"le", dd::Field::le, &analysis::Driver::le},
    {"xmax", dd::Field::xmax, &analysis::Driver::xmax}, {"pe", dd::Field::pe, &analysis::Driver::pe},
};

// Values with their labels and units: "Vb 50 L, Fb 30 Hz"; those not
// given are left out.
struct Labelled {
  const char* label;
  std::optional<double> value;
  // Empty for plain ratios such as Qes, in which case values_text writes no space after the
  // number.
  const char* unit;
};
std::string values_text(std::initializer_list<Labelled> values) {
  std::string text;
  for (const Labelled& v : values) {
    if (!v.value) continue;
    char part[64];
    // The comma depends on the text so far, not on the position in the list, so a skipped first
    // value leaves no stray separator: with Vb empty and Fb 30 the text is "Fb 30 Hz".
    std::snprintf(part, sizeof part, "%s%s %g%s%s", text.empty() ? "" : ", ", v.label, *v.value, *v.unit ? " " : "",
                  v.unit);
    text += part;
  }
  return text;
}

// Stops at the first of the names that was given, so their order decides which one the message
// reports.
void refuse(const ParsedOptions& o, std::initializer_list<std::string_view> names, const std::string& why) {
  for (std::string_view n : names)
    if (o.has(n)) usage_failure("--" + std::string(n) + " " + why);
}

// The model "BRAND/MODEL" names: the brand up to one of its slashes (the
// first that gives a brand of the disk holding that model), as typed names
// are stored.
dd::ModelRecord model_from_disk(const ParsedOptions& o, std::string& name) {
  const std::string& wanted = o.require("driver");
  Disk d(location_of(o));
  require_disk(d);
  try {
    const std::vector<dd::BrandEntry> brands = d.disk.read_brands();
    bool brand_found = false;
    // Either name may itself hold a slash, so each one is tried from the left: "A/B/C" is looked
    // up as model B/C of brand A, then as model C of brand A/B.
    for (std::size_t slash = wanted.find('/'); slash != std::string::npos; slash = wanted.find('/', slash + 1)) {
      const std::string brand = dd::normalized_name(wanted.substr(0, slash));
      const std::string model = dd::normalized_name(wanted.substr(slash + 1));
      for (const dd::BrandEntry& b : brands) {
        if (b.brand_name != brand) continue;
        // Set before the model is looked up, so that the message below can tell an unknown model
        // from an unknown brand.
        brand_found = true;
        // 0 means the model was not found; the search then goes on with further entries of the
        // same brand name and with the next slash.
        if (long k = d.disk.find_model(b.model_file_name, model)) {
          dd::ModelRecord r = d.disk.read_model_record(b.model_file_name, k);
          name = b.name() + " " + dd::trim_right(r.model_number);
          return r;
        }
      }
    }
    // Without a slash the loop above makes no pass, so the malformed name is reported here, after
    // the disk has been read.
    if (wanted.find('/') == std::string::npos) usage_failure("--driver " + wanted + ": write it BRAND/MODEL");
    file_failure("--driver " + wanted + ": " + (brand_found ? "no such model in its brand" : "no such brand") +
                 " on the driver data disk in " + d.where);
  } catch (const Error& e) {
    file_failure(error_text("driver data disk " + d.where, e));
  }
}

analysis::Driver driver_of(const ParsedOptions& o, std::string& name) {
  analysis::Driver driver;
  if (o.has("driver")) {
    // A record value of 0 or less counts as not given and leaves the optional empty, so it can be
    // reported as missing or filled by an option.
    const dd::ModelRecord r = model_from_disk(o, name);
    for (const DriverField& f : driver_fields)
      if (r.value(f.field) > 0) driver.*f.value = r.value(f.field);
  } else if (o.has("location")) {
    usage_failure("--location goes with --driver");
  }
  // Must follow the disk values, because an option given beside --driver replaces the record's
  // value.
  for (const DriverField& f : driver_fields)
    if (auto v = number_option(o, f.option)) driver.*f.value = *v;
  // Qts serves to derive a missing Qes or Qms, and must lie below the one
  // given; given with both, it must agree with them.
  if (driver.qts && (driver.qes.has_value() != driver.qms.has_value())) {
    // Exactly one of the two is set here. Since 1/Qts = 1/Qes + 1/Qms, Qts 0.4 with Qes 0.5 gives
    // Qms 0.4 * 0.5 / (0.5 - 0.4) = 2, while Qts 0.5 would make the divisor 0.
    const double given = driver.qes ? *driver.qes : *driver.qms;
    if (*driver.qts >= given) {
      char text[120];
      std::snprintf(text, sizeof text, "--qts %g: must be below %s (%g)", *driver.qts, driver.qes ? "Qes" : "Qms",
                    given);
      usage_failure(text);
    }
  }
  // Given with both Qes and Qms, it must agree with them.
  if (o.has("qts") && driver.qes && driver.qms) {
    // Here at least one of the two came from the disk record, and a new Qts would contradict the
    // pair without saying which of them should give way.
    if (!o.has("qes") || !o.has("qms"))
      usage_failure("--qts: the driver has Qes and Qms, which give its Qts; give --qes or --qms instead");
    // Qes 0.5 and Qms 2 give 1 / 2.5 = 0.4. The 1 percent margin leaves room for rounded data:
    // 0.403 passes, 0.41 is refused.
    const double qts = *driver.qes * *driver.qms / (*driver.qes + *driver.qms);
    if (std::abs(*driver.qts - qts) > 0.01 * qts) {
      char text[160];
      std::snprintf(text, sizeof text, "--qts %g does not agree with --qes and --qms (they give %.4g): give two of the three",
                    *driver.qts, qts);
      usage_failure(text);
    }
  }
  return driver;
}

}  // namespace

std::optional<BoxType> box_type_of(std::string_view word) {
  for (auto [w, t] : box_words)
    if (w == word) return t;
  return std::nullopt;
}

std::string_view box_type_name(BoxType type) {
  for (auto [w, t] : box_words)
    if (t == type) return w;
  return "";
}

std::string missing_text(Value v) {
  switch (v) {
    case Value::fs: return "Fs (--fs)";
    case Value::qes: return "Qes (--qes, or --qts with --qms)";
    case Value::qms: return "Qms (--qms, or --qts with --qes)";
    case Value::vas: return "Vas (--vas)";
    case Value::sd: return "Sd (--sd)";
    case Value::re: return "Re (--re)";
    case Value::xmax: return "Xmax (--xmax)";
    case Value::pe: return "Pe (--pe)";
    case Value::vb: return "Vb (--vb)";
    case Value::vf: return "Vf (--vf)";
    case Value::tuning: return "the tuning (--fb or --port-length)";
    case Value::port_diameter: return "the port diameter (--port-diameter)";
    case Value::radiator_sd: return "the radiator's Sd (--pr-sd)";
    case Value::radiator_mass: return "the radiator's Mmd (--pr-mmd)";
    case Value::radiator_cms: return "the radiator's Cms (--pr-cms)";
  }
  // Values without a case above have no option to name, so their plain name has to do.
  return std::string(analysis::value_name(v));
}

CurvesDesign curves_design(const ParsedOptions& o, BoxType type) {
  CurvesDesign cd;
  analysis::Design& d = cd.design;
  d.driver = driver_of(o, cd.driver_name);
  analysis::Box& b = d.box;
  b.type = type;
  const bool ported = type == BoxType::vented || type == BoxType::bandpass;
  // An option of another box type is an error here, so it cannot be dropped without the user
  // noticing.
  if (type != BoxType::bandpass) refuse(o, {"vf"}, "is for bandpass boxes");
  if (!ported) refuse(o, {"fb", "port-diameter", "port-count", "port-length", "qp"}, "is for vented and bandpass boxes");
  if (type != BoxType::radiator)
    refuse(o, {"pr-sd", "pr-mmd", "pr-madd", "pr-cms", "pr-rms", "pr-xmax"}, "is for pr (passive radiator) boxes");
  // number_option returns nullopt for an absent option, so this call is what makes Vb mandatory.
  o.require("vb");
  b.vb = number_option(o, "vb");
  if (type == BoxType::bandpass) {
    o.require("vf");
    b.vf = number_option(o, "vf");
  }
  b.ql = number_option(o, "ql");
  b.qa = number_option(o, "qa");
  if (ported) {
    // This check and the next leave exactly one of --fb and --port-length.
    if (o.has("fb") && o.has("port-length")) usage_failure("--port-length tunes the port: give it or --fb, not both");
    if (!o.has("fb") && !o.has("port-length")) usage_failure("--fb is required (or --port-length with --port-diameter)");
    // A length or a count needs the diameter, so --fb is the one way to describe a port without
    // it.
    if (!o.has("port-diameter")) refuse(o, {"port-count", "port-length"}, "goes with --port-diameter");
    b.port.fb = number_option(o, "fb");
    b.port.diameter = number_option(o, "port-diameter");
    // The option's range is whole numbers from 1 to 100, so the cast loses nothing.
    b.port.count = static_cast<int>(number_option(o, "port-count").value_or(1));
    b.port.length = number_option(o, "port-length");
    b.port.qp = number_option(o, "qp");
  }
  if (type == BoxType::radiator) {
    // The added mass, the resistance and the excursion limit are not demanded and may stay empty.
    for (const char* n : {"pr-sd", "pr-mmd", "pr-cms"}) o.require(n);
    analysis::Radiator& r = b.radiator;
    r.sd = number_option(o, "pr-sd");
    r.mmd = number_option(o, "pr-mmd");
    r.madd = number_option(o, "pr-madd");
    r.cms = number_option(o, "pr-cms");
    r.rms = number_option(o, "pr-rms");
    r.xmax = number_option(o, "pr-xmax");
  }
  // Both may be absent; design_text then shows analysis::default_volts.
  if (o.has("volts") && o.has("watts")) usage_failure("--watts sets the voltage: give it or --volts, not both");
  d.drive.volts = number_option(o, "volts");
  d.drive.watts = number_option(o, "watts");
  return cd;
}

std::string design_text(const CurvesDesign& cd) {
  const analysis::Design& d = cd.design;
  const analysis::Box& b = d.box;
  const analysis::Driver& r = d.driver;
  // A driver from the disk is shown by name alone, even when options replaced some of its values.
  const std::string driver =
      cd.driver_name.empty()
          ? values_text({{"Fs", r.fs, "Hz"}, {"Qes", r.qes, ""}, {"Qms", r.qms, ""}, {"Qts", r.qts, ""},
                         {"Vas", r.vas, "L"}, {"Re", r.re, "ohm"}})
          : cd.driver_name;
  char drive[48];
  if (d.drive.watts) std::snprintf(drive, sizeof drive, "%g W", *d.drive.watts);
  else std::snprintf(drive, sizeof drive, "%g V", d.drive.volts.value_or(analysis::default_volts));
  std::string box(box_type_name(b.type));
  // Works for the lower-case ASCII names in box_words: "vented" becomes "Vented".
  box[0] = static_cast<char>(box[0] - 'a' + 'A');
  // One list serves all box types, because curves_design leaves the values of other types empty
  // and values_text skips them. A result reads like "Vented box, Vb 50 L, Fb 30 Hz; " followed by
  // the driver and the drive.
  return box + " box, " +
         values_text({{"Vb", b.vb, "L"}, {"Vf", b.vf, "L"}, {"Fb", b.port.fb, "Hz"}, {"port", b.port.diameter, "mm"},
                      {"long", b.port.length, "cm"}, {"Ql", b.ql, ""}, {"Qa", b.qa, ""}, {"Qp", b.port.qp, ""},
                      {"radiator", b.radiator.sd, "m2"}, {"Mmd", b.radiator.mmd, "g"}, {"Madd", b.radiator.madd, "g"},
                      {"Cms", b.radiator.cms, "mm/N"}}) +
         "; " + driver + "; " + drive;
}

}  // namespace vela::cli
