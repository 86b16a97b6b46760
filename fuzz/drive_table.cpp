// The drive table VELA.DRV and the names that go through it.
#include "fuzz_support.h"
#include "platform/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  std::string_view input = fuzz::bytes_of(data, size);
  fuzz::put_file(drive_table_name, input);
  FileSystem& files = fuzz::platform().files();
  for (const char* name : {"A:BRAND.DAT", "b:\\drivers\\file1", "C:..\\X", "Z:"}) {
    try {
      std::filesystem::path host = files.resolve(name);
      FUZZ_CHECK(host.has_filename());
      FUZZ_CHECK(std::filesystem::is_directory(host.parent_path()));
    } catch (const Error& e) {
      FUZZ_CHECK(e.code() == code::disk_not_ready || e.code() == code::bad_file_name ||
                 e.code() == code::path_not_found);
    }
  }
  try {
    FUZZ_CHECK(std::filesystem::is_directory(files.resolve_location("A:")));
  } catch (const Error&) {
  }
  return 0;
}
