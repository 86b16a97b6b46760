#include "support/screen_picture.h"

#include <sstream>

#include "platform/cp437.h"

namespace vela::test {
namespace {

std::string trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

std::vector<std::string> picture_rows(std::string_view picture) {
  if (!picture.empty() && picture.front() == '\n') picture.remove_prefix(1);
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < picture.size()) {
    std::size_t end = picture.find('\n', start);
    if (end == std::string_view::npos) end = picture.size();
    rows.push_back(trimmed(std::string(picture.substr(start, end - start))));
    start = end + 1;
  }
  if (rows.size() < static_cast<std::size_t>(screen_rows)) rows.resize(static_cast<std::size_t>(screen_rows));
  return rows;
}

}  // namespace

std::vector<std::string> utf8_rows(const Screen& screen) {
  std::vector<std::string> rows;
  for (int r = 1; r <= screen_rows; ++r) rows.push_back(trimmed(cp437::to_utf8(screen.row_text(r))));
  return rows;
}

::testing::AssertionResult shows_screen(const Screen& screen, std::string_view picture) {
  const std::vector<std::string> actual = utf8_rows(screen);
  const std::vector<std::string> expected = picture_rows(picture);
  if (expected.size() > actual.size())
    return ::testing::AssertionFailure() << "the picture has " << expected.size() << " rows";
  if (actual == expected) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << "the screen differs in the rows marked *\n";
  for (std::size_t r = 0; r < actual.size(); ++r) {
    const bool same = actual[r] == expected[r];
    out << (same ? "  " : "* ") << (r + 1 < 10 ? " " : "") << r + 1 << " |" << actual[r] << "\n";
    if (!same) out << "  want |" << expected[r] << "\n";
  }
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace vela::test
