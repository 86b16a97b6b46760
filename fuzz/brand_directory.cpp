// The brand directory BRAND.DAT: reading it, and adding and removing a brand
// on whatever it holds.
#include "fuzz_support.h"
#include "shared/driver_disk/driver_disk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  namespace dd = driver_disk;
  dd::DriverDisk disk = fuzz::disk_with("BRAND.DAT", fuzz::bytes_of(data, size));
  try {
    dd::DirectoryHeader h = disk.read_directory_header();
    std::vector<dd::BrandEntry> brands = disk.read_brands();
    FUZZ_CHECK(static_cast<long>(brands.size()) == h.brand_count);
    for (const dd::BrandEntry& b : brands) {
      FUZZ_CHECK(b.brand_name.size() == dd::name_width);
      FUZZ_CHECK(b.model_file_name.size() == dd::file_name_width);
    }
    if (!brands.empty()) {
      long first = disk.find_brand(brands.back().brand_name);
      FUZZ_CHECK(first >= 1 && brands[static_cast<std::size_t>(first - 1)].brand_name == brands.back().brand_name);
    }
    long next = disk.next_file_number();
    FUZZ_CHECK(next > h.last_file_number);
    dd::NewBrand added = disk.add_brand(dd::normalized_name("FUZZ BRAND"));
    if (added.result == dd::Change::done) {
      std::vector<dd::BrandEntry> after = disk.read_brands();
      FUZZ_CHECK(after.size() == brands.size() + 1);
      FUZZ_CHECK(after.back().file_name() == added.file_name);
      for (std::size_t i = 0; i < brands.size(); ++i) FUZZ_CHECK(after[i].brand_name == brands[i].brand_name);
      FUZZ_CHECK(disk.read_model_header(added.file_name) == 0);
      FUZZ_CHECK(disk.delete_brand(added.file_name) == dd::Change::done);
      FUZZ_CHECK(disk.read_brands().size() == brands.size());
    }
  } catch (const Error&) {
  }
  return 0;
}
