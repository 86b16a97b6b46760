#pragma once
// Sequential text files: read item by item (a double-quoted item may hold
// commas), and write lines ended by CR LF.
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace vela {

// Bytes of a text file a reader takes by default: more than any text of the
// suite holds; what lies beyond is not read.
inline constexpr std::size_t text_read_limit = std::size_t{1} << 20;

class TextReader {
 public:
  // Reads up to `max_bytes` from the start of the file (53 when missing).
  TextReader(const FileSystem& fs, std::string_view dos_name, std::size_t max_bytes = text_read_limit);
  // Reads a text already in memory as if it were the file's contents.
  explicit TextReader(std::string text);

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

// A text written line by line. A new text replaces the old file whole when
// it is closed (FileReplacement); until then the old file stays. Appending
// is for the printer's stream, which may be a device or a pipe behind a
// link: it is opened without waiting for a reader.
class TextWriter {
 public:
  // Replaces the file, or appends to it.
  TextWriter(FileSystem& fs, std::string_view dos_name, bool append = false);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void write_line(std::string_view text);
  // Writes what is buffered (and puts a new text in the old one's place);
  // failures surface here as error codes.
  void close();

 private:
  void flush();

  FileSystem& fs_;
  std::filesystem::path path_;
  int fd_ = -1;
  std::unique_ptr<FileReplacement> replacement_;
  bool open_ = true;
  std::string buffer_;
};

}  // namespace vela
