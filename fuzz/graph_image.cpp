// Graph image files: any bytes load or are refused, and a loaded image
// saved again loads as the same screen, with the same text and axis labels
// found in it.
#include "fuzz_support.h"
#include "shared/graph_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  static GraphicsScreen screen, again;
  try {
    load_graph_bytes(fuzz::bytes_of(data, size), screen);
  } catch (const Error& e) {
    FUZZ_CHECK(e.code() == code::bad_file_mode);
    return 0;
  }
  std::string saved = graph_file_contents(screen);
  FUZZ_CHECK(saved.size() == graph_file_bytes);
  load_graph_bytes(saved, again);
  FUZZ_CHECK(again.image() == screen.image());
  for (int r = 1; r <= screen_rows; ++r)
    for (int c = 1; c <= screen_cols; ++c) FUZZ_CHECK(again.text_at(r, c) == screen.text_at(r, c));
  return 0;
}
