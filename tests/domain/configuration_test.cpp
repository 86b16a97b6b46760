/*
 * Checks the 128-byte configuration record, two blank-filled locations of 61 bytes and three
 * colours of 2 bytes, and its storage in VELA-DA3. Records go through encode_configuration and
 * decode_configuration in memory first, with damaged bytes and colours, then through
 * read_configuration and write_configuration on a program folder. Both file functions need the
 * file to exist already.
 */
#include "domain/configuration.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/error.h"
#include "support/program_dir.h"

namespace vela {
namespace {

TEST(ConfigurationRecord, BytesOfTheRecord) {
  std::string bytes = encode_configuration(test::sample_configuration());
  ASSERT_EQ(bytes.size(), 128u);
  EXPECT_EQ(bytes.substr(0, 61), "A:" + std::string(59, ' '));
  EXPECT_EQ(bytes.substr(61, 61), "B:" + std::string(59, ' '));
  // The colours start at 61 + 61 = 122, low byte first, so 0E 00 is 14. The length 6 is given
  // because the zero bytes would otherwise end the string early.
  EXPECT_EQ(bytes.substr(122), std::string("\x0E\x00\x01\x00\x01\x00", 6));
  EXPECT_EQ(decode_configuration(bytes).foreground_color, 14);
}

TEST(ConfigurationRecord, TrimmingRemovesOnlyTrailingBlanks) {
  EXPECT_EQ(trim_location(std::string(61, ' ')), "");
  EXPECT_EQ(trim_location("B:" + std::string(59, ' ')), "B:");
  EXPECT_EQ(trim_location("  C:VELA\\  "), "  C:VELA\\");
}

TEST(ConfigurationRecord, DamagedRecordsTakeTheNeutralColours) {
  // Short files: missing location bytes read as blanks, missing colours as neutral.
  Configuration short_one = decode_configuration("DRIVERS\\");
  EXPECT_EQ(trim_location(short_one.driver_data_location), "DRIVERS\\");
  EXPECT_EQ(short_one.graph_data_location, std::string(61, ' '));
  EXPECT_EQ(short_one.foreground_color, 7);
  EXPECT_EQ(short_one.background_color, 0);
  EXPECT_EQ(short_one.border_color, 0);
  // Numbers out of range take the neutral value field by field; a
  // foreground that then equals the background takes the whole neutral set.
  struct Case {
    int stored[3];
    int read[3];
  };
  // In the fourth case background 9 first becomes 0, which equals the foreground 0, so the whole
  // set turns to 7, 0, 0 and the valid border 3 is lost too.
  const Case cases[] = {
      {{16, 8, -1}, {7, 0, 0}},
      {{14, 9, 1}, {14, 0, 1}},
      {{7, 9, 4}, {7, 0, 4}},
      {{0, 9, 3}, {7, 0, 0}},  // black on black
      {{3, 3, 5}, {7, 0, 0}},
  };
  for (const Case& k : cases) {
    Configuration c = test::sample_configuration();
    c.foreground_color = k.stored[0];
    c.background_color = k.stored[1];
    c.border_color = k.stored[2];
    Configuration read = decode_configuration(encode_configuration(c));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{read.foreground_color, read.background_color, read.border_color}),
              (std::array{k.read[0], k.read[1], k.read[2]}))
        << k.stored[0] << " " << k.stored[1] << " " << k.stored[2];
  }
}

TEST(ConfigurationFile, ReadWriteAndTheExistenceTest) {
  test::ProgramDir dir;
  HeadlessPlatform p(dir.path());
  try {
    read_configuration(p, true);
    FAIL() << "read without the file";
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), 53);
  }
  EXPECT_FALSE(dir.exists("VELA-DA3"));  // the existence test created nothing
  EXPECT_THROW(write_configuration(p, test::sample_configuration()), Error);

  // The write that just failed succeeds once any file is there; its old content does not matter.
  dir.write("VELA-DA3", std::string(128, ' '));
  write_configuration(p, test::sample_configuration());
  EXPECT_EQ(dir.read("VELA-DA3"), encode_configuration(test::sample_configuration()));
  // The flag decides whether the locations come back trimmed or at their full 61 bytes.
  Configuration trimmed = read_configuration(p, true);
  EXPECT_EQ(trimmed.driver_data_location, "A:");
  EXPECT_EQ(read_configuration(p, false).driver_data_location.size(), 61u);
}

}  // namespace
}  // namespace vela
