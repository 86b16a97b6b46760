// VELA-DA2 (product identification) and VELA-DA5 (news text).
#include <fstream>
#include <string>
#include <string_view>

#include "build_version.h"
#include "shared/product_record.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/text_files.h"
#include "staging/staging.h"

namespace vela::staging {
namespace {

constexpr std::string_view serial_text = "VC-2026-0001";
static_assert(serial_text.size() == serial_width && suite_version.size() <= version_width);

// The build's version, padded with blanks to the width of its field.
std::string version_text() {
  std::string text(suite_version);
  text.resize(version_width, ' ');
  return text;
}

constexpr std::string_view news_source = "news.txt";

void write_product_record(FileSystem& files) {
  if (files.exists(product_file)) files.remove(product_file);
  RecordFile record(files, product_file, product_record_length);
  record.write(1, std::string(serial_text) + version_text());
}

// The news text is kept in data/news.txt; each of its lines becomes a line
// of VELA-DA5, ended by CR LF.
void write_news(FileSystem& files) {
  std::ifstream in(data_dir() / std::string(news_source));
  if (!in) throw Error(code::file_not_found, (data_dir() / std::string(news_source)).string());
  if (files.exists(news_file)) files.remove(news_file);
  TextWriter out(files, news_file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.write_line(line);
  }
  out.close();
}

// No program writes these two: they are supplied read-only, and staging
// again replaces them.
void make_read_only(FileSystem& files, std::string_view name) {
  using std::filesystem::perms;
  std::filesystem::permissions(files.resolve(name), perms::owner_read | perms::group_read | perms::others_read);
}

}  // namespace

void write_product_files(FileSystem& files) {
  write_product_record(files);
  write_news(files);
  make_read_only(files, product_file);
  make_read_only(files, news_file);
}

}  // namespace vela::staging
