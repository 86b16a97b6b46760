// The news text VELA-DA5, read item by item as New Information shows it.
#include "domain/product_record.h"
#include "fuzz_support.h"
#include "platform/text_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  fuzz::put_file(news_file, fuzz::bytes_of(data, size));
  try {
    TextReader news(fuzz::platform().files(), news_file);
    std::size_t items = 0;
    while (!news.eof()) {
      std::string item = news.read_item();
      FUZZ_CHECK(item.find_first_of("\r\n") == std::string::npos);
      FUZZ_CHECK(item.size() <= size);
      FUZZ_CHECK(++items <= size);  // every item takes at least one byte
    }
    bool past_end_refused = false;
    try {
      news.read_item();
    } catch (const Error& e) {
      past_end_refused = e.code() == code::input_past_end;
    }
    FUZZ_CHECK(past_end_refused);
  } catch (const Error&) {
  }
  return 0;
}
