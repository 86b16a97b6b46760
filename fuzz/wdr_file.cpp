// A driver file of the .wdr kind: any text gives a model or a reason (with
// the line where there is one), a model given is one the record holds, and
// its .wdr file as the export writes it reads back as the same record.
#include "cli/wdr.h"
#include "domain/driver_disk.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  namespace dd = driver_disk;
  const cli::WdrNotes notes({"Diam (in)", "Mms (g)", "BL (T m)", "Weight (kg)"});
  cli::WdrReading r = cli::read_wdr(fuzz::bytes_of(data, size), {.notes = &notes, .brand = "B", .file_stem = "M"});
  FUZZ_CHECK(r.error_line >= 0);
  if (!r.error.empty()) return 0;
  FUZZ_CHECK(r.error_line == 0);
  FUZZ_CHECK(r.model.brand_name.size() == dd::name_width);
  FUZZ_CHECK(r.model.record.model_number.size() == dd::name_width);
  FUZZ_CHECK(r.model.record.comments.size() == dd::comments_width);
  for (float v : r.model.record.values) FUZZ_CHECK(v >= 0 && dd::mbf_holds(v));
  const std::string written = cli::wdr_text(r.model.brand_name, r.model.record, notes);
  cli::WdrReading again = cli::read_wdr(written, {.notes = &notes, .brand = {}, .file_stem = {}});
  FUZZ_CHECK(again.error.empty());
  FUZZ_CHECK(again.model.brand_name == r.model.brand_name);
  FUZZ_CHECK(dd::encode_model(again.model.record) == dd::encode_model(r.model.record));
  return 0;
}
