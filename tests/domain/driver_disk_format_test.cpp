/*
 * Pins the stored byte formats of driver records, the name and count rules around them, and the
 * text lines built for searches. The tests work upward: first the four-byte MBF single, then the
 * 154-byte record made from it, then the collection of encoded records and the index over their
 * numbers. Expected results are mostly literal bytes, so an encoder and decoder that drift
 * together still fail; round trips come on top of that. The tests share only the two small
 * builders, bytes and numbered, and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "domain/driver_disk.h"
#include "domain/number_index.h"

namespace vela::driver_disk {
namespace {

// Takes ints because values from 0x80 up would be narrowing errors in a list of signed char.
// Building by push_back also keeps zero bytes, at which a string made from a plain literal would
// end.
std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out.push_back(static_cast<char>(b));
  return out;
}

// The last byte is the exponent, with 0x81 for 2^0; the three before it are the mantissa, low byte
// first, with the sign in the top bit of the third. So 10 = 1.25 * 2^3 gives exponent 0x84 and
// fraction .25, which is 0x20 in the third byte.
TEST(MbfSingle, KnownByteLayoutsBothWays) {
  struct Case {
    float value;
    std::string stored;
  };
  const Case cases[] = {
      {1.0f, bytes({0x00, 0x00, 0x00, 0x81})},
      {0.5f, bytes({0x00, 0x00, 0x00, 0x80})},
      {-1.0f, bytes({0x00, 0x00, 0x80, 0x81})},
      {10.0f, bytes({0x00, 0x00, 0x20, 0x84})},
      {0.0f, bytes({0x00, 0x00, 0x00, 0x00})},
      {-0.0f, bytes({0x00, 0x00, 0x00, 0x00})},
      {0.1f, bytes({0xCD, 0xCC, 0x4C, 0x7D})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mbf_bytes(c.value), c.stored) << c.value;
    // The -0.0f row passes although its sign is lost in storage, since 0.0f == -0.0f.
    EXPECT_EQ(mbf_value(c.stored), c.value) << c.value;
  }
}

TEST(MbfSingle, RoundTripKeepsEverySingle) {
  for (float v : {28.3f, 0.0645f, 163.9f, 1e-30f, 3.0e37f, -75.0f, 12345678.0f, 1.17549435e-38f})
    EXPECT_EQ(mbf_value(mbf_bytes(v)), v) << v;
}

TEST(MbfSingle, ExponentZeroIsZeroWhateverTheOtherBytes) {
  EXPECT_EQ(mbf_value(bytes({0xFF, 0xFF, 0xFF, 0x00})), 0.0f);
  EXPECT_EQ(mbf_value("ab"), 0.0f);  // cut short
}

TEST(MbfSingle, ValuesBeyondTheFormatAreClampedNotWrapped) {
  // The largest MBF exponent still gives a finite single.
  float largest = mbf_value(bytes({0xFF, 0xFF, 0x7F, 0xFF}));
  EXPECT_TRUE(std::isfinite(largest));
  EXPECT_GT(largest, 1.0e38f);
  // Exponent 0xFF stands for 2^126, so the format ends just under 2^127, about 1.7e38. An IEEE
  // single reaches twice as far, hence finite input such as 3.4e38 must be clamped too.
  EXPECT_EQ(mbf_bytes(3.4e38f), bytes({0xFF, 0xFF, 0x7F, 0xFF}));
  EXPECT_EQ(mbf_bytes(INFINITY), bytes({0xFF, 0xFF, 0x7F, 0xFF}));
  EXPECT_EQ(mbf_bytes(NAN), bytes({0, 0, 0, 0}));
  EXPECT_EQ(mbf_bytes(1.0e-45f), bytes({0, 0, 0, 0}));  // below 2^-128
}

TEST(MbfSingle, HoldsOnlyValuesWithinItsRange) {
  // Exponent byte 1 gives 2^(1-129) = 2^-128; byte 0 is taken by zero, so nothing smaller can be
  // stored.
  const double smallest = std::ldexp(1.0, -128);
  const double largest = mbf_value(bytes({0xFF, 0xFF, 0x7F, 0xFF}));
  const std::pair<double, bool> cases[] = {
      {0, true},           {smallest, true},     {-smallest, true},  {largest, true},
      {-largest, true},    {smallest / 2, false}, {1e-40, false},     {largest * 1.0000001, false},
      {1e39, false},       {INFINITY, false},    {NAN, false},       {28.3, true},
  };
  // The question is range, not exactness: 28.3 is held although it gets rounded. The cases stay
  // doubles because largest * 1.0000001 has to remain just above the limit.
  for (auto [value, held] : cases) EXPECT_EQ(mbf_holds(value), held) << value;
  EXPECT_EQ(mbf_value(mbf_bytes(static_cast<float>(smallest))), static_cast<float>(smallest));
}

TEST(ModelRecordBytes, FieldsAtTheirOffsets) {
  ModelRecord r;
  r.model_number = normalized_name("w-200a");
  r.value(Field::fs) = 1.0f;
  r.value(Field::vas) = 0.5f;
  r.value(Field::note_4) = -1.0f;
  r.comments = fill("Paper cone", comments_width);
  std::string out = encode_model(r);
  // 20 bytes of number, 17 singles of 4 bytes from offset 20 to 87, then 66 bytes of comments: 20
  // + 68 + 66 = 154.
  ASSERT_EQ(out.size(), 154u);
  EXPECT_EQ(out.substr(0, 20), "W-200A              ");
  EXPECT_EQ(out.substr(20, 4), bytes({0, 0, 0, 0x81}));
  EXPECT_EQ(out.substr(24, 12), std::string(12, '\0'));  // Qts, Qes, Qms never entered
  EXPECT_EQ(out.substr(36, 4), bytes({0, 0, 0, 0x80}));
  EXPECT_EQ(out.substr(84, 4), bytes({0, 0, 0x80, 0x81}));
  EXPECT_EQ(out.substr(88), "Paper cone" + std::string(56, ' '));
  EXPECT_EQ(decode_model(out), r);
  EXPECT_EQ(field_offset(Field::ebp), 68);
}

TEST(ModelRecordBytes, ShortRecordReadsAsBlanksAndZeros) {
  ModelRecord full;
  full.model_number = normalized_name("x1");
  for (float& v : full.values) v = 7.0f;
  full.comments = fill("long comment", comments_width);
  std::string stored = encode_model(full);
  // Cut inside Qes: Fs and Qts survive, the rest is missing data.
  ModelRecord cut = decode_model(stored.substr(0, 30));
  EXPECT_EQ(cut.model_number, full.model_number);
  EXPECT_EQ(cut.value(Field::fs), 7.0f);
  EXPECT_EQ(cut.value(Field::qts), 7.0f);
  // Index 2 is Qes, of which bytes 28 and 29 are present. A field that is only partly there reads
  // as zero.
  for (int i = 2; i < field_count; ++i) EXPECT_EQ(cut.values[static_cast<std::size_t>(i)], 0.0f) << i;
  EXPECT_EQ(cut.comments, std::string(66, ' '));
  ModelRecord none = decode_model("AB");
  EXPECT_EQ(none.model_number, "AB" + std::string(18, ' '));
  EXPECT_EQ(none.value(Field::fs), 0.0f);
}

// The header has the length and layout of a model record, with blank texts and the record count
// stored as an MBF single where Fs would be.
TEST(ModelRecordBytes, HeaderRecord) {
  std::string h = encode_model_header(3);
  ASSERT_EQ(h.size(), 154u);
  EXPECT_EQ(h.substr(0, 20), std::string(20, ' '));
  EXPECT_EQ(h.substr(20, 4), mbf_bytes(3.0f));
  EXPECT_EQ(h.substr(24, 64), std::string(64, '\0'));
  EXPECT_EQ(h.substr(88), std::string(66, ' '));
  EXPECT_EQ(encode_model_header(0).substr(20, 4), std::string(4, '\0'));
}

// Puts i into both the number and Fs, so records made from different i differ in their bytes and a
// misplaced one shows up.
ModelRecord numbered(int i) {
  ModelRecord r;
  r.model_number = fill("M" + std::to_string(i), name_width);
  r.value(Field::fs) = static_cast<float>(i);
  return r;
}

TEST(StoredModelsBytes, ACopyKeepsItsRecordsWhileTheModelsItCameFromChange) {
  StoredModels models;
  models.append(numbered(0));                // encoded in
  models.append(encode_model(numbered(1)));  // copied in
  auto block = std::make_shared<std::string>(encode_model(numbered(2)));
  models.append(*block, block);  // kept where it stands
  // Dereferenced further down, after block has let go of the string. That is valid only because
  // the store took shared ownership through the second argument of append.
  const std::string* kept_at = block.get();
  block.reset();
  for (int i = 3; i < 700; ++i) models.append(numbered(i));  // over several blocks of its own
  StoredModels copy = models;
  // Both replacements come after the copy was taken, one on an encoded record and one on the
  // record kept in the outside block. Neither may write into bytes the copy still reads.
  models.replace(0, numbered(1000));
  models.replace(2, encode_model(numbered(1002)));
  for (int i = 700; i < 1500; ++i) models.append(numbered(i));
  copy.append(numbered(2000));  // its own, not over the other's

  ASSERT_EQ(copy.count(), 701u);
  ASSERT_EQ(models.count(), 1500u);
  EXPECT_EQ(copy.record(2).data(), kept_at->data());
  std::string expected_copy, expected_now;
  for (int i = 0; i < 1500; ++i) {
    if (i < 700) expected_copy += encode_model(numbered(i));
    expected_now += encode_model(numbered(i == 0 || i == 2 ? 1000 + i : i));
  }
  expected_copy += encode_model(numbered(2000));
  // The file is the header followed by the records in order. The copy has the 700 records from
  // before the split plus its own, so its header says 701.
  EXPECT_EQ(encode_model_file(copy), encode_model_header(701) + expected_copy);
  EXPECT_EQ(encode_model_file(models), encode_model_header(1500) + expected_now);
  EXPECT_EQ(models.number(1499), fill("M1499", name_width));
  // Counts record bytes only, without the header: 1500 * 154 = 231000.
  EXPECT_EQ(models.size_bytes(), expected_now.size());
}

TEST(NumberIndexTable, EveryNumberFindsItsOwnValue) {
  NumberIndex index;
  EXPECT_EQ(index.find(fill("M1", name_width)), -1);
  // Numbers a character apart, as the models of one brand are, far past
  // the table's first size.
  for (int i = 0; i < 5000; ++i)
    EXPECT_EQ(index.emplace(fill("MODEL-" + std::to_string(i), name_width), i), std::make_pair(long{i}, true));
  EXPECT_EQ(index.size(), 5000u);
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(index.find(fill("MODEL-" + std::to_string(i), name_width)), i) << i;
  // A number already present keeps its first value: emplace returns the stored 17 with false, and
  // 99 is dropped.
  EXPECT_EQ(index.emplace(fill("MODEL-17", name_width), 99), std::make_pair(17L, false));
  EXPECT_EQ(index.find(fill("MODEL-5000", name_width)), -1);
  // A shorter number is its blank-filled 20 bytes.
  EXPECT_EQ(index.find("MODEL-42"), 42);
  // Only the first 20 bytes count as the key, so what follows them is ignored.
  EXPECT_EQ(index.find(fill("MODEL-42", name_width) + "tail"), 42);
}

TEST(Names, NormalisingUpperCasesEveryLetterWithACapitalInTheCodePage) {
  // Letters whose capital the code page holds: u umlaut 81h to 9Ah, e acute
  // 82h to 90h, a umlaut 84h to 8Eh, a ring 86h to 8Fh, c cedilla 87h to
  // 80h, ae 91h to 92h, o umlaut 94h to 99h, n tilde A4h to A5h, sigma E5h
  // to E4h, phi EDh to E8h. The rest stays: a circumflex 83h, y umlaut 98h,
  // sharp s E1h and micro E6h have none; capitals, digits, signs and the
  // control-code glyphs are not letters to change.
  EXPECT_EQ(normalized_name("ab\x81z9 "), "AB\x9AZ9" + std::string(15, ' '));
  // Nine letters leave 11 blanks to fill the 20 bytes. When adding cases, note that a hex escape
  // swallows any hex digit after it, so "\x81" directly followed by "b" would not be two
  // characters.
  EXPECT_EQ(normalized_name("\x82\x84\x86\x87\x91\x94\xA4\xE5\xED"),
            "\x90\x8E\x8F\x80\x92\x99\xA5\xE4\xE8" + std::string(11, ' '));
  EXPECT_EQ(normalized_name("\x83\x98\xE1\xE6\x9A\x90{~\x7F\x01"),
            "\x83\x98\xE1\xE6\x9A\x90{~\x7F\x01" + std::string(10, ' '));
  // Leading blanks belong to the name and are kept; longer input is cut at 20 bytes.
  EXPECT_EQ(normalized_name(" lead"), " LEAD" + std::string(15, ' '));
  EXPECT_EQ(normalized_name(std::string(25, 'q')), std::string(20, 'Q'));
  EXPECT_EQ(trim_right("A B  "), "A B");
  EXPECT_EQ(trim_right("    "), "");
}

// Accepted are capital FILE and one to four digits, with blanks allowed after but not before.
TEST(Names, ModelFileNamesAreFileAndDigits) {
  for (const char* good : {"FILE1", "FILE42      ", "FILE9999"}) EXPECT_TRUE(is_model_file_name(good)) << good;
  for (const char* bad : {"", "FILE", "FILE1X", "file1", "..\\FILE1", "BRAND.DAT", "FILE12345", " FILE1",
                          "FILE1.DAT", "FILE-1", "VELA-DA3"})
    EXPECT_FALSE(is_model_file_name(bad)) << bad;
  // Caught by hand because EXPECT_THROW checks the type but not the code.
  try {
    check_model_file_name("VELA-DA3");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), 64);
  }
  EXPECT_EQ(model_file_name_for(4), "FILE4");
  // 10000 would need a fifth digit, which is_model_file_name refuses.
  EXPECT_THROW(model_file_name_for(10000), Error);
  EXPECT_THROW(model_file_name_for(0), Error);
}

// Fractions are dropped, negatives and NaN give 0, and larger values give the limit. Converting
// 1e30 or infinity to long is undefined, so the bound has to be applied while the value is still a
// double.
TEST(Counts, BoundedByWhatTheFileHolds) {
  struct Case {
    double value;
    long limit;
    long expected;
  };
  const Case cases[] = {
      {3, 10, 3},   {3.7, 10, 3}, {-2, 10, 0},      {0.5, 10, 0}, {1e30, 10, 10},
      {NAN, 10, 0}, {5, 0, 0},    {INFINITY, 7, 7}, {12, 12, 12},
  };
  for (const Case& c : cases) EXPECT_EQ(bounded_count(c.value, c.limit), c.expected) << c.value;
}

TEST(DirectoryHeaderBytes, TextsBlankFilled) {
  // Two texts, filled to 20 and 12 bytes, make the 32.
  EXPECT_EQ(encode_directory_header("0", "0"), "0" + std::string(19, ' ') + "0" + std::string(11, ' '));
  EXPECT_EQ(encode_directory_header(" 5", "12").size(), 32u);
}

TEST(SearchListLines, FortySevenBytesWithTheLineEnd) {
  SearchListEntry e{normalized_name("acme"), normalized_name("w8")};
  std::string line = search_list_line(e);
  EXPECT_EQ(line, "\"ACME                \",\"W8                  \"");
  // Two quoted texts of 22 bytes and a comma are 45; the returned line leaves out the two bytes of
  // its end.
  EXPECT_EQ(line.size() + 2, 47u);
}

// Numbers carry a blank in the sign's place and no zero before the point, so 0.3 becomes " .3" and
// two blanks follow "from". The unit "None" prints like an empty one, with the blank before it
// left standing.
TEST(SearchCriteria, Texts) {
  EXPECT_EQ(parameter_criterion("Fs", 20, 40, "Hertz"), "Fs from  20 to  40 Hertz");
  EXPECT_EQ(parameter_criterion("Qts", 0.3, 0.5, "None"), "Qts from  .3 to  .5 ");
  EXPECT_EQ(parameter_criterion("Cone", 1, 2, ""), "Cone from  1 to  2 ");
  EXPECT_EQ(box_criteria(50, 30, "Vented, B6", 10),
            (std::vector<std::string>{"Enclosure volume (Vb) =  50 liters",
                                      "Low frequency cut-off (F3) =  30 hertz",
                                      "System alignment = Vented, B6", "Parameter variance =  10 percent"}));
  // The quotes keep a comma inside the text from splitting it into two fields.
  EXPECT_EQ(criteria_line("a, b"), "\"a, b\"");
}

}  // namespace
}  // namespace vela::driver_disk
