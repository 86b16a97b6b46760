#include "platform/text_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error.h"
#include "platform/host_files.h"

namespace vela {
namespace {
bool is_line_end(char c) { return c == '\r' || c == '\n'; }
}  // namespace

TextReader::TextReader(const FileSystem& fs, std::string_view dos_name, std::size_t max_bytes)
    : TextReader(fs.read_start(dos_name, max_bytes)) {}

TextReader::TextReader(std::string text) : data_(std::move(text)) {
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
  if (!append) {
    replacement_ = std::make_unique<FileReplacement>(fs, dos_name);
    return;
  }
  fs.check_fault(FileOp::open, path_);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) throw Error(code_for_errno(errno), path_.string());
  int status = ::fcntl(fd_, F_GETFL);
  if (status != -1) ::fcntl(fd_, F_SETFL, status & ~O_NONBLOCK);
}

TextWriter::~TextWriter() {
  if (fd_ >= 0) ::close(fd_);
  // A replacement never closed leaves the old file as it was.
}

void TextWriter::flush() {
  std::string pending;
  pending.swap(buffer_);
  if (replacement_) return replacement_->write(pending);
  fs_.check_fault(FileOp::write, path_);
  if (int err = host::write_fully(fd_, pending.data(), pending.size()))
    throw Error(code_for_errno(err), path_.string());
}

void TextWriter::write_line(std::string_view text) {
  require(open_, code::bad_file_number);
  buffer_.append(text);
  buffer_.append("\r\n");
  // Flushing large outputs in pieces keeps memory bounded.
  if (buffer_.size() >= 65536) flush();
}

void TextWriter::close() {
  if (!open_) return;
  open_ = false;
  if (replacement_) {
    flush();
    replacement_->commit();
    return;
  }
  int fd = fd_;
  fd_ = -1;
  int err = 0;
  try {
    std::string pending;
    pending.swap(buffer_);
    fs_.check_fault(FileOp::write, path_);
    err = host::write_fully(fd, pending.data(), pending.size());
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err) throw Error(code_for_errno(err), path_.string());
}

}  // namespace vela
