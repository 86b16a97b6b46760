// A model file: reading its models (whole and a page at a time), and
// appending, changing and deleting a model on whatever it holds. What was
// there before reads the same after.
#include "domain/driver_disk.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  namespace dd = driver_disk;
  dd::DriverDisk disk = fuzz::disk_with("FILE1", fuzz::bytes_of(data, size));
  try {
    dd::ModelFile models(disk, "FILE1");
    const long n = models.count();
    FUZZ_CHECK(n >= 0 && static_cast<std::size_t>(n) * dd::model_record_length < size + dd::model_record_length);
    FUZZ_CHECK(disk.read_model_header("FILE1") == n);
    const dd::TablePages pages = dd::TablePages::models(disk, "FILE1");
    FUZZ_CHECK(pages.count() == n);
    FUZZ_CHECK(!pages.model(n + 1));
    for (long first = 1; first <= n; first += 19) {
      const std::vector<std::string> names = pages.names(first, 19);
      FUZZ_CHECK(static_cast<long>(names.size()) == std::min(19L, n - first + 1));
      for (std::size_t i = 0; i < names.size(); ++i)
        FUZZ_CHECK(names[i] == models.model_number(first + static_cast<long>(i)));
    }
    std::vector<dd::ModelRecord> before;
    for (long k = 1; k <= n; ++k) {
      dd::ModelRecord r = models.record(k);
      FUZZ_CHECK(r.model_number == models.model_number(k));
      FUZZ_CHECK(r == disk.read_model_record("FILE1", k));
      FUZZ_CHECK(pages.model(k) == r);
      for (int f = 0; f < dd::field_count; ++f) {
        float v = models.value(k, static_cast<dd::Field>(f));
        FUZZ_CHECK(v == r.values[static_cast<std::size_t>(f)] || (v != v && r.values[static_cast<std::size_t>(f)] != r.values[static_cast<std::size_t>(f)]));
      }
      before.push_back(r);
    }
    if (n > 0) {
      long first = disk.find_model("FILE1", before.back().model_number);
      FUZZ_CHECK(first >= 1 && before[static_cast<std::size_t>(first - 1)].model_number == before.back().model_number);
    }
    dd::ModelRecord added;
    added.model_number = dd::normalized_name("fuzz model");
    added.value(dd::Field::fs) = 25.5f;
    added.comments = dd::fill("added by the fuzzer", dd::comments_width);
    if (disk.append_model("FILE1", added) == dd::Change::done) {
      dd::ModelFile grown(disk, "FILE1");
      FUZZ_CHECK(grown.count() == n + 1);
      FUZZ_CHECK(grown.record(n + 1) == added);
      for (long k = 1; k <= n; ++k) FUZZ_CHECK(grown.record(k) == before[static_cast<std::size_t>(k - 1)]);
      dd::ModelRecord changed = added;
      changed.value(dd::Field::qts) = 0.5f;
      FUZZ_CHECK(disk.update_model("FILE1", n + 1, added.model_number, changed) == dd::Change::done);
      FUZZ_CHECK(disk.read_model_record("FILE1", n + 1) == changed);
      FUZZ_CHECK(disk.delete_model("FILE1", n + 1, added.model_number) == dd::Change::done);
      dd::ModelFile again(disk, "FILE1");
      FUZZ_CHECK(again.count() == n);
      for (long k = 1; k <= n; ++k) FUZZ_CHECK(again.record(k) == before[static_cast<std::size_t>(k - 1)]);
    }
  } catch (const Error&) {
  }
  return 0;
}
