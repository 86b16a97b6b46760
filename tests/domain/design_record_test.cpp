/*
 * Checks the 64-byte record of the chosen driver, two names of 20 bytes followed by six 4-byte MBF
 * singles, and its file VELA-DA4. A typed driver is encoded, its bytes are compared, cut or
 * overwritten, and the decoded result is compared as a whole record. Damage is confined to the
 * field it hits, and a file that does not exist is an error for reading and writing alike.
 */
#include <gtest/gtest.h>

#include "domain/design_record.h"
#include "domain/driver_disk.h"
#include "support/program_dir.h"

namespace vela {
namespace {

using driver_disk::mbf_bytes;

DesignRecord typed_driver() {
  DesignRecord r;  // a driver typed by hand keeps the two "Unspecified" names
  r.fs = 40;
  r.qts = 0.4f;
  r.qes = 0.45f;
  r.vas = 100;
  r.vd = 200;
  r.pe = 100;
  return r;
}

TEST(DesignRecord, LayoutIsTwoNamesAndSixMbfSingles) {
  std::string bytes = encode_design_record(typed_driver());
  ASSERT_EQ(bytes.size(), 64u);
  EXPECT_EQ(bytes.substr(0, 40), "Brand Unspecified   Model Unspecified   ");
  EXPECT_EQ(bytes.substr(40, 4), mbf_bytes(40));
  EXPECT_EQ(bytes.substr(44, 4), mbf_bytes(0.4f));
  // The last byte is the exponent: 0x87 - 128 = 7. With its hidden top bit set, 0x48 becomes 0xC8,
  // or 200 / 256, and that times 2^7 is 100.
  EXPECT_EQ(bytes.substr(60, 4), std::string("\x00\x00\x48\x87", 4));  // 100 W
  EXPECT_EQ(decode_design_record(bytes), typed_driver());

  DesignRecord named = typed_driver();
  named.brand_name = "A NAME LONGER THAN TWENTY";
  named.model_number = "X1";
  std::string stored = encode_design_record(named);
  // A name over 20 characters is cut and a shorter one filled with blanks, so the second name
  // starts at byte 20 either way.
  EXPECT_EQ(stored.substr(0, 40), "A NAME LONGER THAN TX1                  ");
}

TEST(DesignRecord, DamagedRecordsReadAsBlanksAndZeros) {
  const std::string good = encode_design_record(typed_driver());
  // Overwrites one 4-byte number and leaves the rest of the record good, so a case shows that its
  // neighbours survive.
  auto with = [&](int offset, std::string_view four) {
    std::string b = good;
    b.replace(static_cast<std::size_t>(offset), 4, four);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
    DesignRecord expected;
  };
  DesignRecord blank;
  blank.brand_name = std::string(20, ' ');
  blank.model_number = std::string(20, ' ');
  DesignRecord short_brand = blank;
  short_brand.brand_name = "SHORT" + std::string(15, ' ');
  DesignRecord fs_only = typed_driver();
  // 46 bytes hold Fs whole, at 40 to 43, and just two bytes of Qts; the half number reads as 0,
  // like those after it.
  fs_only.qts = fs_only.qes = fs_only.vas = fs_only.vd = fs_only.pe = 0;
  DesignRecord no_fs = typed_driver();
  no_fs.fs = 0;
  DesignRecord no_pe = typed_driver();
  no_pe.pe = 0;
  DesignRecord dirty_name = typed_driver();
  dirty_name.brand_name = "Bran  Unspecified   ";
  const Case cases[] = {
      {"empty file", "", blank},
      {"cut inside the brand", "SHORT", short_brand},
      {"cut inside qts", good.substr(0, 46), fs_only},
      {"huge exponent", with(40, "\xFF\xFF\x7F\xFF"), no_fs},
      {"negative", with(40, mbf_bytes(-40)), no_fs},
      {"IEEE NaN bytes", with(60, std::string("\x00\x00\xC0\x7F", 4)), no_pe},
      {"too small for a driver", with(60, mbf_bytes(1e-20f)), no_pe},
      {"control character in a name", [&] { std::string b = good; b[4] = '\0'; return b; }(), dirty_name},
      {"bytes after the record", good + "trailing", typed_driver()},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_design_record(c.bytes), c.expected) << c.what;
}

TEST(DesignRecord, FileMustExistForReadingAndWriting) {
  test::ProgramDir dir;
  FileSystem files(dir.path());
  EXPECT_EQ(test::error_code_of([&] { read_design_record(files); }), 53);
  EXPECT_EQ(test::error_code_of([&] { write_design_record(files, typed_driver()); }), 53);
  EXPECT_FALSE(dir.exists("VELA-DA4"));

  dir.write("VELA-DA4", std::string(100, 'x'));  // a longer file keeps its tail
  // The 64 bytes of the record replace the start of the 100-byte file, and the 36 bytes behind
  // them stay.
  write_design_record(files, typed_driver());
  EXPECT_EQ(read_design_record(files), typed_driver());
  EXPECT_EQ(dir.read("VELA-DA4"), encode_design_record(typed_driver()) + std::string(36, 'x'));

  dir.write("VELA-DA4", "SHORT");
  EXPECT_EQ(read_design_record(files).fs, 0);
  EXPECT_EQ(read_design_record(files).brand_name, "SHORT" + std::string(15, ' '));
}

}  // namespace
}  // namespace vela
