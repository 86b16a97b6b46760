// A driver data disk of a chosen size, for the paging benchmark:
//
//   large_disk DRIVERS_DIR BRANDS MODELS
//
// writes BRAND.DAT with BRANDS entries ("BRAND 1", "BRAND 2", ...) into the
// folder DRIVERS_DIR (which must exist; what it holds is replaced) and the
// model file of brand 1, FILE1, holding MODELS models ("M1", "M2", ...; Fs,
// Qts and Vas set). Model file names stop at FILE9999, so the entries past
// the 9999th name files again from FILE1; only brand 1's file is written.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "domain/driver_disk.h"
#include "domain/number_format.h"
#include "platform/file_system.h"

namespace dd = vela::driver_disk;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: large_disk DRIVERS_DIR BRANDS MODELS\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  const long brands = std::atol(argv[2]);
  const long models = std::atol(argv[3]);
  if (brands < 1 || models < 0) {
    std::fprintf(stderr, "large_disk: BRANDS must be at least 1, MODELS at least 0\n");
    return 2;
  }
  vela::FileSystem fs(folder);
  std::string directory = dd::encode_directory_header(vela::number_text(static_cast<double>(brands)), "9999");
  directory.reserve(static_cast<std::size_t>(brands + 1) * dd::brand_record_length);
  for (long b = 1; b <= brands; ++b)
    directory += dd::fill("BRAND " + std::to_string(b), dd::name_width) +
                 dd::fill(dd::model_file_name_for((b - 1) % 9999 + 1), dd::file_name_width);
  fs.write_all("BRAND.DAT", directory);

  dd::StoredModels stored;
  for (long m = 1; m <= models; ++m) {
    dd::ModelRecord r;
    r.model_number = dd::normalized_name("M" + std::to_string(m));
    r.value(dd::Field::fs) = 30;
    r.value(dd::Field::qts) = 0.4f;
    r.value(dd::Field::qes) = 0.45f;
    r.value(dd::Field::vas) = 100;
    stored.append(r);
  }
  fs.write_all("FILE1", dd::encode_model_file(stored));
  std::printf("%ld brands, %ld models in brand 1, in %s\n", brands, models, folder.c_str());
  return 0;
}
