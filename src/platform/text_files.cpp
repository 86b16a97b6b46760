#include "platform/text_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error.h"

namespace vela {
namespace {
bool is_line_end(char c) { return c == '\r' || c == '\n'; }
}  // namespace

TextReader::TextReader(const FileSystem& fs, std::string_view dos_name)
    : data_(fs.read_all(dos_name)) {
  // A DOS end-of-file mark ends the text.
  if (auto eof_mark = data_.find('\x1a'); eof_mark != std::string::npos) data_.resize(eof_mark);
}

void TextReader::skip_separator() {
  while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
  if (pos_ < data_.size() && data_[pos_] == ',') {
    ++pos_;
    return;
  }
  if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
  if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
}

std::string TextReader::read_item() {
  if (eof()) throw Error(code::input_past_end);
  while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
  std::string item;
  if (pos_ < data_.size() && data_[pos_] == '"') {
    ++pos_;
    while (pos_ < data_.size() && data_[pos_] != '"' && !is_line_end(data_[pos_]))
      item.push_back(data_[pos_++]);
    if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
    // Anything after the closing quote up to the separator is dropped.
    while (pos_ < data_.size() && data_[pos_] != ',' && !is_line_end(data_[pos_])) ++pos_;
  } else {
    while (pos_ < data_.size() && data_[pos_] != ',' && !is_line_end(data_[pos_]))
      item.push_back(data_[pos_++]);
    while (!item.empty() && item.back() == ' ') item.pop_back();
  }
  skip_separator();
  return item;
}

TextWriter::TextWriter(FileSystem& fs, std::string_view dos_name, bool append)
    : fs_(fs), path_(fs.resolve(dos_name)) {
  fs.check_fault(FileOp::open, path_);
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  fd_ = ::open(path_.c_str(), flags, 0644);
  if (fd_ < 0) throw Error(code_for_errno(errno), path_.string());
}

TextWriter::~TextWriter() {
  if (fd_ >= 0) {
    try {
      close();
    } catch (...) {
      // Already failing elsewhere; the file is closed all the same.
    }
  }
}

void TextWriter::write_line(std::string_view text) {
  buffer_.append(text);
  buffer_.append("\r\n");
  if (buffer_.size() >= 65536) {
    // Flushing large outputs in pieces keeps memory bounded.
    std::string pending;
    pending.swap(buffer_);
    std::size_t done = 0;
    while (done < pending.size()) {
      fs_.check_fault(FileOp::write, path_);
      ssize_t n = ::write(fd_, pending.data() + done, pending.size() - done);
      if (n < 0) throw Error(code_for_errno(errno), path_.string());
      done += static_cast<std::size_t>(n);
    }
  }
}

void TextWriter::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  std::string pending;
  pending.swap(buffer_);
  int err = 0;
  try {
    std::size_t done = 0;
    while (done < pending.size() && err == 0) {
      fs_.check_fault(FileOp::write, path_);
      ssize_t n = ::write(fd, pending.data() + done, pending.size() - done);
      if (n < 0) err = errno;
      else done += static_cast<std::size_t>(n);
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err) throw Error(code_for_errno(err), path_.string());
}

}  // namespace vela
