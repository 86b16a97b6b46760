// VELA-DA1 (note descriptions) and the sample driver data disk in DRIVERS.
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "domain/driver_disk.h"
#include "domain/number_format.h"
#include "platform/file_system.h"

namespace vela::staging {
namespace {

namespace dd = driver_disk;

constexpr std::string_view sample_location = "DRIVERS\\";

// The four note fields of the sample models hold these values.
const dd::NoteDescriptions note_texts = {"Diam (in)", "Mms (g)", "BL (T m)", "Weight (kg)"};

// A made-up driver; 0 is a value the maker did not give.
struct SampleModel {
  // The sample table below fills these fields by position, so their order must match its rows.
  std::string_view number;
  float fs, qes, qms, vas, sd, re, xmax, pe, le;
  std::array<float, 4> notes;
  std::string_view comments;
};

// A brand's place in the table decides its number and model file name on the disk, so reordering
// the brands renumbers them.
struct SampleBrand {
  std::string_view name;
  std::vector<SampleModel> models;
};

// Woofers and mid-woofers of three invented makers.
const SampleBrand sample_brands[] = {
    {"HALVARD ACOUSTICS",
     {
         {"HA-8W", 32, 0.42f, 3.9f, 45, 0.0220f, 5.6f, 5.0f, 80, 0.8f, {8, 25, 7.5f, 2.1f}, "Paper cone, rubber surround"},
         {"HA-10W", 26, 0.38f, 4.2f, 95, 0.0350f, 6.2f, 6.5f, 120, 1.2f, {10, 48, 9.8f, 3.4f}, "Long-throw woofer"},
         {"HA-12S", 21, 0.33f, 5.1f, 180, 0.0510f, 5.8f, 8.0f, 200, 1.6f, {12, 82, 12.4f, 5.2f}, "Subwoofer, cast frame"},
         {"HA-6M", 48, 0.55f, 3.1f, 14, 0.0130f, 6.0f, 3.5f, 60, 0.5f, {6.5f, 12, 5.9f, 1.4f}, ""},
     }},
    {"BRIXTON DRIVERS",
     {
         {"BX165", 39, 0.47f, 2.8f, 22, 0.0137f, 3.4f, 4.2f, 70, 0.35f, {6.5f, 15, 6.1f, 1.3f}, "Aluminium cone"},
         {"BX200", 30, 0.40f, 3.5f, 0, 0.0214f, 6.1f, 0, 90, 0, {8, 0, 0, 0}, "Vas and Xmax not published"},
         {"BX250-SUB", 23, 0.36f, 4.8f, 110, 0.0330f, 3.3f, 9.0f, 150, 1.9f, {10, 62, 11.0f, 4.6f}, ""},
     }},
    {"NORDLICHT",
     {
         {"NL-130", 55, 0.60f, 2.5f, 7.5f, 0.0085f, 6.3f, 3.0f, 40, 0.4f, {5, 8, 4.8f, 0.9f}, "Mid-bass, woven cone"},
         {"NL-210", 28, 0, 0, 60, 0.0227f, 5.9f, 5.5f, 100, 0, {8, 30, 0, 2.6f}, "Q values to be measured"},
     }},
};

// The rounding is done in double and narrowed last, so the float is the nearest one to the rounded
// decimal.
float rounded(double value, int places) { return static_cast<float>(round_places(value, places)); }

// Turns a sample into a stored record: given values are copied, and derived ones are added only
// when their inputs are present. A derived field whose inputs are missing keeps the value a new
// ModelRecord starts with.
dd::ModelRecord record_of(const SampleModel& m) {
  dd::ModelRecord r;
  r.model_number = dd::normalized_name(m.number);
  auto set = [&](dd::Field f, float v) { r.value(f) = v; };
  set(dd::Field::fs, m.fs);
  set(dd::Field::qes, m.qes);
  set(dd::Field::qms, m.qms);
  // HA-10W has 0.38 * 4.2 / 4.58 = 0.348, stored as 0.35. The test also prevents 0 / 0 for NL-210,
  // which gives neither Q.
  if (m.qes > 0 && m.qms > 0) set(dd::Field::qts, rounded(m.qes * m.qms / (m.qes + m.qms), 2));
  set(dd::Field::vas, m.vas);
  set(dd::Field::sd, m.sd);
  set(dd::Field::re, m.re);
  // Square metres times millimetres times 1000 gives cubic centimetres: 0.0350 * 6.5 * 1000 =
  // 227.5 for HA-10W.
  if (m.xmax > 0) set(dd::Field::vd, rounded(m.sd * m.xmax * 1000, 1));  // Sd x Xmax in ccm
  set(dd::Field::xmax, m.xmax);
  set(dd::Field::pe, m.pe);
  set(dd::Field::le, m.le);
  // The reference efficiency and EBP as the model form derives them.
  if (m.fs > 0 && m.vas > 0 && m.qes > 0)
    set(dd::Field::ref_eff, dd::calculated_efficiency(m.fs, m.vas, m.qes));
  // This needs no Vas, so BX200 gets an EBP although its missing Vas leaves it without an
  // efficiency.
  if (m.fs > 0 && m.qes > 0) set(dd::Field::ebp, dd::calculated_ebp(m.fs, m.qes));
  // The four notes go to values 13 to 16, in the order of note_texts; changing one order without
  // the other would put values under the wrong descriptions.
  for (int i = 0; i < 4; ++i) r.values[static_cast<std::size_t>(13 + i)] = m.notes[static_cast<std::size_t>(i)];
  r.comments = dd::fill(m.comments, dd::comments_width);
  return r;
}

void write_note_file(FileSystem& files) {
  if (files.exists(dd::notes_file)) return;
  files.write_all(dd::notes_file, dd::encode_note_descriptions(note_texts));
}

// The brand file alone decides whether a disk exists. When it is there nothing is written, not
// even a sample model file that has since been deleted.
void write_sample_disk(FileSystem& files) {
  dd::DriverDisk disk(files, std::string(sample_location));
  if (files.exists(disk.full_name(dd::brand_file))) return;
  // The directory is set up before the loop writes brand entries and headers into it.
  disk.initialise_directory();
  long number = 0;
  for (const SampleBrand& brand : sample_brands) {
    // Counting before use numbers the brands from 1.
    ++number;
    std::string file = dd::model_file_name_for(number);
    disk.write_brand_entry(number, dd::normalized_name(brand.name), file);
    // The header is rewritten for each brand with the number just added, so it ends at 3 for the
    // three sample brands.
    disk.write_directory_header(number_text(static_cast<double>(number)), std::to_string(number));
    // The model file is created before the loop appends to it, and the models keep their table
    // order.
    disk.create_model_file(file);
    for (const SampleModel& m : brand.models) disk.append_model(file, record_of(m));
  }
}

}  // namespace

// The two parts check for their own files separately, so a missing note file is restored even when
// the driver disk is kept, and the reverse.
void write_driver_disk_files(FileSystem& files) {
  write_note_file(files);
  write_sample_disk(files);
}

}  // namespace vela::staging
