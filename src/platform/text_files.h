#pragma once
// Sequential text files: read item by item (a double-quoted item may hold
// commas), and write lines ended by CR LF.
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace vela {

class TextReader {
 public:
  // Fails with 53 when the file is missing.
  TextReader(const FileSystem& fs, std::string_view dos_name);

  bool eof() const { return pos_ >= data_.size(); }
  // The next item: leading blanks skipped; a quoted item runs to its closing
  // quote (or to the end of its line when the quote is never closed), an
  // unquoted one to the next comma or line end, trailing blanks cut.
  // Reading past the end fails with 62.
  std::string read_item();

 private:
  void skip_separator();
  std::string data_;
  std::size_t pos_ = 0;
};

class TextWriter {
 public:
  // Creates or empties the file, or appends to it.
  TextWriter(FileSystem& fs, std::string_view dos_name, bool append = false);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void write_line(std::string_view text);
  // Writes what is buffered; failures surface here as error codes.
  void close();

 private:
  FileSystem& fs_;
  std::filesystem::path path_;
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace vela
