// The search list SORTLIST.DAT and its criteria SORTLIST.INF as the design
// program reads them; a list read back and saved again reads the same.
#include "domain/driver_disk.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  namespace dd = driver_disk;
  std::string_view input = fuzz::bytes_of(data, size);
  // The first half is the list, the rest the criteria.
  fuzz::put_file("DRIVERS/SORTLIST.DAT", input.substr(0, size / 2));
  fuzz::put_file("DRIVERS/SORTLIST.INF", input.substr(size / 2));
  fuzz::put_file("DRIVERS/BRAND.DAT", dd::encode_directory_header("0", "0"));
  dd::DriverDisk disk(fuzz::platform().files(), "DRIVERS\\");
  try {
    std::vector<dd::SearchListEntry> entries = dd::read_search_list(disk);
    FUZZ_CHECK(entries.size() <= dd::search_list_lines);
    std::vector<dd::SearchListEntry> listable;
    for (const dd::SearchListEntry& e : entries) {
      FUZZ_CHECK(e.brand_name.size() == dd::name_width && e.model_number.size() == dd::name_width);
      // A damaged list may give names no stored name can have.
      if (dd::listable(e)) listable.push_back(e);
    }
    std::vector<std::string> criteria;
    try {
      criteria = dd::read_search_criteria(disk);
    } catch (const Error& e) {
      FUZZ_CHECK(e.code() == code::input_past_end);
    }
    for (const std::string& text : criteria) FUZZ_CHECK(text.find_first_of("\r\n") == std::string::npos);
    dd::save_search_list(disk, listable, {});
    std::vector<dd::SearchListEntry> back = dd::read_search_list(disk);
    FUZZ_CHECK(back.size() == listable.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
      FUZZ_CHECK(back[i].brand_name == listable[i].brand_name);
      FUZZ_CHECK(back[i].model_number == listable[i].model_number);
    }
  } catch (const Error&) {
  }
  return 0;
}
