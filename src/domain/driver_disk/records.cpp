// Texts, the model record and the headers as bytes.
#include <algorithm>
#include <cmath>

#include "domain/driver_disk.h"
#include "domain/number_format.h"
#include "find_stored.h"
#include "platform/cp437.h"

namespace vela::driver_disk {

namespace {
// The 20 bytes of the model number and 17 singles of 4 bytes come first, so the comments begin at
// 88.
constexpr int comments_offset = 88;
constexpr int numbers_length = 4 * field_count;  // bytes 20 to 87
}  // namespace

// Longer text is cut without notice, shorter text gets blanks. Stored fields and the values
// compared with them both go through here, which is what makes byte comparison work.
std::string fill(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Only blanks are removed, not tabs or zero bytes. Text made of blanks alone becomes empty.
std::string trim_right(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

void normalize_name(std::string& name) {
  name.resize(name_width, ' ');
  // The cast to an unsigned byte matters for characters above 127, which a signed char would make
  // negative.
  for (char& c : name) c = static_cast<char>(cp437::upper(static_cast<std::uint8_t>(c)));
}

std::string normalized_name(std::string_view typed) {
  std::string out(typed.substr(0, name_width));
  normalize_name(out);
  return out;
}

namespace {

// The 154 bytes of a record at `at`.
void encode_model_at(char* at, const ModelRecord& record) {
  // Blanks go in first because put_text copies only the characters it has and leaves the rest of
  // the field alone.
  std::fill_n(at, model_record_length, ' ');
  auto put_text = [&](std::size_t offset, std::string_view text, std::size_t width) {
    text.copy(at + offset, std::min(width, text.size()));
  };
  put_text(0, record.model_number, name_width);
  for (int i = 0; i < field_count; ++i)
    put_mbf(record.values[static_cast<std::size_t>(i)], at + field_offset(static_cast<Field>(i)));
  put_text(static_cast<std::size_t>(field_offset(Field::note_4) + 4), record.comments, comments_width);
}

}  // namespace

void append_encoded_model(std::string& out, const ModelRecord& record) {
  // The start is kept as an offset, not a pointer, since resize may move the string's bytes.
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(model_record_length));
  encode_model_at(out.data() + start, record);
}

std::string encode_model(const ModelRecord& record) {
  std::string out;
  append_encoded_model(out, record);
  return out;
}

ModelRecord decode_model(std::string_view bytes) {
  // Bytes past the end of what was read: blanks in the texts, zeros in the
  // numbers (whatever a short read filled them with).
  std::string whole(bytes.substr(0, model_record_length));
  std::size_t real = whole.size();
  whole.resize(model_record_length, ' ');
  // A record cut at byte 50 gets zeros in 50 to 87 and blanks from 88 on. One cut at byte 10 keeps
  // blanks in 10 to 19, so the number text is never filled with zeros.
  for (std::size_t i = std::max<std::size_t>(real, name_width); i < comments_offset; ++i)
    whole[i] = '\0';
  ModelRecord r;
  r.model_number = whole.substr(0, name_width);
  for (int i = 0; i < field_count; ++i)
    r.values[static_cast<std::size_t>(i)] =
        mbf_value(std::string_view(whole).substr(static_cast<std::size_t>(name_width + 4 * i), 4));
  r.comments = whole.substr(comments_offset, comments_width);
  return r;
}

// The header has the layout of a model record, with the count in the first number's place. A
// single holds whole counts exactly up to 16777216.
std::string encode_model_header(long model_count) {
  std::string out(name_width, ' ');
  out += mbf_bytes(static_cast<float>(model_count));
  out += std::string(numbers_length - 4, '\0');
  out += std::string(comments_width, ' ');
  return out;
}

// A copy shares the finished records but not the block being filled. If both objects went on
// filling it, they would hand out the same free place twice.
StoredModels::StoredModels(const StoredModels& other) : records_(other.records_), blocks_(other.blocks_) {}

StoredModels& StoredModels::operator=(const StoredModels& other) {
  if (this != &other) {
    records_ = other.records_;
    blocks_ = other.blocks_;
    own_.reset();
    own_used_ = own_size_ = 0;
  }
  return *this;
}

// Returns space for one record, which the caller must fill completely. Full blocks are left where
// they are and a new one is started, of 8, 16, 32 and so on up to 512 records, so pointers in
// records_ stay valid.
char* StoredModels::room() {
  constexpr std::size_t record_size = static_cast<std::size_t>(model_record_length);
  if (own_used_ == own_size_) {
    // Blocks grow with the models, up to a few hundred records each.
    own_size_ = std::min<std::size_t>(512, std::max<std::size_t>(8, own_size_ * 2));
    own_ = std::shared_ptr<char[]>(new char[own_size_ * record_size]);
    own_used_ = 0;
    blocks_.push_back(own_);
  }
  return own_.get() + record_size * own_used_++;
}

// Without a block the bytes are copied into own space. With one, only the pointer is kept, so the
// view must lie in that block and span a whole record.
const char* StoredModels::kept(std::string_view record, const Block& block) {
  if (!block) {
    // Bytes a record cut short lacks read as the record of no model.
    char* at = room();
    const std::size_t given = std::min<std::size_t>(record.size(), model_record_length);
    std::copy_n(record.begin(), given, at);
    std::copy(model_padding().begin() + static_cast<std::ptrdiff_t>(given), model_padding().end(), at + given);
    return at;
  }
  // Only the latest block is compared, which is enough to list a block once for a run of records
  // taken from it.
  if (blocks_.empty() || blocks_.back() != block) blocks_.push_back(block);
  return record.data();
}

void StoredModels::append(const ModelRecord& record) {
  char* at = room();
  encode_model_at(at, record);
  records_.push_back(at);
}

void StoredModels::append(std::string_view record, const Block& block) { records_.push_back(kept(record, block)); }

void StoredModels::replace(std::size_t i, const ModelRecord& record) {
  // The new bytes get a fresh place instead of overwriting the old ones, because a copy of this
  // object may still point at those.
  char* at = room();
  encode_model_at(at, record);
  records_[i] = at;
}

void StoredModels::replace(std::size_t i, std::string_view record, const Block& block) {
  records_[i] = kept(record, block);
}

void StoredModels::append_bytes(std::string& out) const {
  out.reserve(out.size() + size_bytes());
  for (const char* r : records_) out.append(r, static_cast<std::size_t>(model_record_length));
}

std::string encode_model_file(const StoredModels& models) {
  std::string out = encode_model_header(static_cast<long>(models.count()));
  models.append_bytes(out);
  return out;
}

std::string encode_directory_header(std::string_view count_text, std::string_view file_number_text) {
  return fill(count_text, name_width) + fill(file_number_text, file_name_width);
}

long bounded_count(double value, long limit) {
  // Written as a negated test so that NaN, which fails every comparison, also gives 0.
  if (!(value >= 1.0)) return 0;  // negative, below one, or not a number
  if (limit < 0) return 0;
  double whole = std::floor(value);
  // The limit is tested before the cast, since converting a double too large for long is
  // undefined. With a limit of 5, 3.9 gives 3 and 7.9 gives 5.
  return whole >= static_cast<double>(limit) ? limit : static_cast<long>(whole);
}

void require_countable(long count, int record_length) {
  // Dividing the limit avoids the overflow that multiplying count by length could cause. A
  // negative count turns into a huge unsigned number and throws as well.
  if (static_cast<std::size_t>(count) > counted_bytes_limit / static_cast<std::size_t>(record_length))
    throw Error(code::out_of_memory, std::to_string(count) + " records");
}

const std::string& model_padding() {
  static const std::string padding = encode_model(ModelRecord{});
  return padding;
}

long find_stored(const RecordFile& file, long first, long n, std::size_t offset, std::string_view wanted,
                 long except) {
  constexpr long chunk = 256;
  const std::size_t length = static_cast<std::size_t>(file.record_length());
  for (long start = 0; start < n; start += chunk) {
    // For 600 records the reads take 256, 256 and 88.
    long count = std::min(chunk, n - start);
    std::string stored = file.read_stored(first + start, count);
    for (long i = 0; i < count; ++i) {
      long k = start + i + 1;
      std::size_t at = static_cast<std::size_t>(i) * length + offset;
      // A field that lies wholly or partly beyond the stored bytes is padded before comparing, so
      // a cut record can still match blank text.
      std::string field = at < stored.size() ? stored.substr(at, wanted.size()) : std::string();
      if (k != except && fill(field, wanted.size()) == wanted) return k;
    }
  }
  return 0;
}

bool is_model_file_name(std::string_view name) {
  std::string trimmed = trim_right(name);
  // Four letters and one to four digits fit in eight characters. Leading zeros pass, as in
  // FILE007, and allowing digits alone keeps dots and separators out of the name.
  if (trimmed.size() < 5 || trimmed.size() > 8 || trimmed.compare(0, 4, "FILE") != 0) return false;
  for (std::size_t i = 4; i < trimmed.size(); ++i)
    if (trimmed[i] < '0' || trimmed[i] > '9') return false;
  return true;
}

void check_model_file_name(std::string_view name) {
  if (!is_model_file_name(name)) throw Error(code::bad_file_name, trim_right(name));
}

std::string model_file_name_for(long file_number) {
  // Keeps made names within the form that is_model_file_name accepts, so a created file can be
  // opened again.
  if (file_number < 1 || file_number > 9999) throw Error(code::bad_file_name, std::to_string(file_number));
  return "FILE" + std::to_string(file_number);
}

}  // namespace vela::driver_disk
