// The brand directory BRAND.DAT: reading it (whole and a page at a time),
// and adding and removing a brand on whatever it holds.
#include "domain/driver_disk.h"
#include "fuzz_support.h"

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
    const dd::TablePages pages = dd::TablePages::brands(disk);
    FUZZ_CHECK(pages.count() == h.brand_count);
    FUZZ_CHECK(!pages.brand(h.brand_count + 1));
    for (long first = 1; first <= h.brand_count; first += 19) {
      const std::vector<std::string> names = pages.names(first, 19);
      FUZZ_CHECK(static_cast<long>(names.size()) == std::min(19L, h.brand_count - first + 1));
      for (std::size_t i = 0; i < names.size(); ++i) {
        const dd::BrandEntry& b = brands[static_cast<std::size_t>(first - 1) + i];
        FUZZ_CHECK(names[i] == b.brand_name);
        const std::optional<dd::BrandEntry> one = pages.brand(first + static_cast<long>(i));
        FUZZ_CHECK(one && one->brand_name == b.brand_name && one->model_file_name == b.model_file_name);
      }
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
