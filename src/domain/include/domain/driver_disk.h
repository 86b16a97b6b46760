#pragma once
// The driver data disk: the brand directory BRAND.DAT, one model file per
// brand ("FILE" and a number), the note descriptions VELA-DA1 and the search
// list SORTLIST.DAT / SORTLIST.INF. Numbers in the record files are 4-byte
// Microsoft Binary Format singles; texts are blank-filled to their widths.
//
// Every operation opens its file, does its work and closes it again. Counts
// read from a damaged file are bounded by the records the file holds, a
// record cut short reads as blanks (texts) and zeros (numbers), and a model
// file name that is not "FILE" followed by digits is refused with 64 before
// anything is opened.
//
// Several copies of the suite may work on one disk at once: each operation
// holds a lock on its file (shared to read, exclusive to change), and an
// operation that changes what the user chose on an earlier screen checks
// under the lock that it is still there.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/new_file_writer.h"

namespace vela::driver_disk {

// ---- Files and widths -------------------------------------------------------

inline constexpr std::string_view brand_file = "BRAND.DAT";
inline constexpr std::string_view notes_file = "VELA-DA1";
inline constexpr std::string_view search_list_file = "SORTLIST.DAT";
inline constexpr std::string_view search_criteria_file = "SORTLIST.INF";

inline constexpr int brand_record_length = 32;
inline constexpr int model_record_length = 154;
inline constexpr int notes_record_length = 48;

inline constexpr int name_width = 20;        // brand_name, model_number, brand_count text
inline constexpr int file_name_width = 12;   // model_file_name, last_file_number text
inline constexpr int comments_width = 66;
inline constexpr int note_width = 12;
inline constexpr int note_count = 4;

// Records of a freshly initialised BRAND.DAT: the header and 100 empty entries.
inline constexpr int initial_brand_records = 101;

// ---- MBF singles ------------------------------------------------------------

// The four bytes of a value: 1.0 is 00 00 00 81, 0 is four zero bytes.
// Values too small for the format are written as 0, too large ones as the
// largest value it holds; a NaN is written as 0.
std::string mbf_bytes(float value);
// The same four bytes written at `out`.
void put_mbf(float value, char* out);
// The value of four bytes (exponent byte 0 means 0). Fewer than four bytes
// read as 0.
float mbf_value(std::string_view bytes);
// Whether a value is stored as it is: 0, or finite with a magnitude between
// the smallest (2^-128) and the largest (about 1.7E+38) the format holds.
bool mbf_holds(double value);

// ---- Texts ------------------------------------------------------------------

// Cut or blank-fill to `width`.
std::string fill(std::string_view text, std::size_t width);
// Trailing blanks removed.
std::string trim_right(std::string_view text);
// A typed brand name or model number as stored: letters in upper case (a to
// z, and the code page's other letters that have a capital there: u umlaut
// becomes U umlaut; nothing else changes), blank-filled or cut to 20.
std::string normalized_name(std::string_view typed);
// The same in place, for a caller that reuses its buffer.
void normalize_name(std::string& name);

// ---- The model record -------------------------------------------------------

// The 17 numeric fields in record order, numbered 1 to 17 where screens count
// them; here they are indices 0 to 16 (static_cast<Field>(i) for a loop).
enum class Field : int {
  fs, qts, qes, qms, vas, sd, re, vd, xmax, pe, le, ref_eff, ebp,
  note_1, note_2, note_3, note_4,
};
inline constexpr int field_count = 17;
inline constexpr int parameter_count = 13;

// The names of the 13 driver parameters, in record order.
inline constexpr std::array<std::string_view, parameter_count> parameter_names = {
    "Fs", "Qts", "Qes", "Qms", "Vas", "Sd", "Re", "Vd", "Xmax", "Pe", "Le", "Ref Eff", "EBP"};

struct ModelRecord {
  std::string model_number = std::string(name_width, ' ');  // 20 bytes as stored
  std::array<float, field_count> values{};                  // 0 means missing data
  std::string comments = std::string(comments_width, ' ');  // 66 bytes as stored

  float value(Field f) const { return values[static_cast<std::size_t>(f)]; }
  float& value(Field f) { return values[static_cast<std::size_t>(f)]; }
  bool operator==(const ModelRecord&) const = default;
};

// The 154 bytes of a record (texts cut or blank-filled to their widths).
std::string encode_model(const ModelRecord& record);
// The same 154 bytes appended to `out`.
void append_encoded_model(std::string& out, const ModelRecord& record);
// A record from up to 154 bytes; bytes that are not there read as blanks in
// the texts and zeros in the numbers.
ModelRecord decode_model(std::string_view bytes);
// Byte offset of a numeric field in the record.
constexpr int field_offset(Field f) { return 20 + 4 * static_cast<int>(f); }

// Models as stored, one record after another: what a model file holds after
// its header. For many models at once, put together without a record object
// each: a record given as its 154 bytes is copied in, or kept where it
// stands when the block of memory that holds it is given too (and kept
// alive from then on). A copy shares the bytes of the records it copies, and
// no record's bytes change once stored: replacing a model stores the new
// record elsewhere. So a copy can be read on one thread while the models it
// was taken from are added to on another.
class StoredModels {
 public:
  using Block = std::shared_ptr<const void>;

  StoredModels() = default;
  StoredModels(const StoredModels& other);
  StoredModels& operator=(const StoredModels& other);
  StoredModels(StoredModels&&) noexcept = default;
  StoredModels& operator=(StoredModels&&) noexcept = default;

  std::size_t count() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  void append(const ModelRecord& record);
  void append(std::string_view record, const Block& block = nullptr);
  // Model i (from 0) becomes `record`.
  void replace(std::size_t i, const ModelRecord& record);
  void replace(std::size_t i, std::string_view record, const Block& block = nullptr);
  // The 20 bytes of model i's number as stored.
  std::string_view number(std::size_t i) const { return {records_[i], static_cast<std::size_t>(name_width)}; }
  std::string_view record(std::size_t i) const {
    return {records_[i], static_cast<std::size_t>(model_record_length)};
  }
  // The bytes of all the records, one after another.
  std::size_t size_bytes() const { return count() * static_cast<std::size_t>(model_record_length); }
  void append_bytes(std::string& out) const;

 private:
  // Where a record copied in goes.
  char* room();
  const char* kept(std::string_view record, const Block& block);

  std::vector<const char*> records_;
  std::vector<Block> blocks_;    // what holds the records
  std::shared_ptr<char[]> own_;  // the block records are copied into now (not shared with a copy)
  std::size_t own_used_ = 0, own_size_ = 0;
};

// Record 1 of a model file: 20 blanks, the count, 64 zero bytes, 66 blanks.
std::string encode_model_header(long model_count);
// A whole model file holding these models.
std::string encode_model_file(const StoredModels& models);
// What the bytes of a model record read as where a file does not hold them:
// blanks in the texts, zeros in the numbers (the record of no model).
const std::string& model_padding();
// Bytes of the records a count covers that the suite works with at most
// (over 400,000 models or 2,000,000 brands): a damaged header whose count,
// bounded by the file, would need more fails with 7 "Out of memory".
inline constexpr std::size_t counted_bytes_limit = std::size_t{64} << 20;

// Values the model form derives from others: the reference efficiency in
// percent, INT(Fs^3 x Vas / Qes x 9.6E-6 + .5) / 100, and EBP = Fs / Qes to
// one decimal. Both are single-precision steps from singles, so that a sum
// that is a decimal half on paper rounds up here too.
float calculated_efficiency(float fs, float vas, float qes);
float calculated_ebp(float fs, float qes);

// Values typed with a unit letter after them, as the model form takes them:
// Vas in cubic feet (F), Sd in square inches (I), Vd in cubic inches (I),
// Xmax in inches (I) and Ref Eff as a sound pressure level in dB (D), in
// either case. The letter of a field, 0 for a field that takes none.
char unit_letter(Field f);
// The typed number converted to the record's unit and rounded as the form
// rounds it (Vas, Vd, Xmax to 1 decimal, Sd to 4, Ref Eff to 2); nothing
// when the field takes no letter or the text does not end with its letter.
// The number before the letter is read as the line editor reads typed
// numbers: up to the first character that does not fit.
std::optional<float> converted_value(Field f, std::string_view typed);
// The same conversion and rounding of a number already read.
std::optional<float> converted_number(Field f, float typed_number);

// ---- The brand directory ----------------------------------------------------

struct DirectoryHeader {
  long brand_count = 0;       // bounded by the entries the file holds
  long last_file_number = 0;  // whole, not negative
  std::string count_text;        // the raw 20 bytes
  std::string file_number_text;  // the raw 12 bytes
};

struct BrandEntry {
  std::string brand_name;       // 20 bytes as stored
  std::string model_file_name;  // 12 bytes as stored
  std::string name() const { return trim_right(brand_name); }
  std::string file_name() const { return trim_right(model_file_name); }
};

// The directory header as stored (both fields "0" after initialisation).
std::string encode_directory_header(std::string_view count_text, std::string_view file_number_text);
// A count read from stored text: the numeric value of the text, made whole
// and kept between 0 and `limit` (negative, fractional or absurd values
// cannot run a loop past the records a file holds).
long bounded_count(double value, long limit);
// Fails with 7 when `count` records of `record_length` bytes exceed
// counted_bytes_limit.
void require_countable(long count, int record_length);

// Whether a name (trailing blanks removed) is "FILE" followed by 1 to 4
// digits, the only names model files have.
bool is_model_file_name(std::string_view name);
// Fails with 64 "Bad file name" unless it is.
void check_model_file_name(std::string_view name);
// "FILE" and the digits of a file number; 64 when the number would not give
// a valid name (below 1 or above 9999).
std::string model_file_name_for(long file_number);

// ---- Access ----------------------------------------------------------------

// The outcome of a change that re-checks under the lock what the user chose:
// done; refused because another entry already holds the name; nothing done
// because the entry is no longer there (another copy removed it), or
// because the chosen brand's model file no longer is its brand's (another
// copy removed the brand or replaced the disk).
enum class Change { done, duplicate, gone, brand_gone };

struct NewBrand {
  Change result = Change::done;  // done or duplicate
  std::string file_name;         // "FILE" and the new file number when done
};

// A brand as a user chose it from the directory: the names of its entry,
// and its model file held open, so that a later change can tell whether the
// file at that name is still the one chosen (a disk replaced meanwhile
// gives the name to another brand's file).
class ChosenBrand {
 public:
  ChosenBrand(std::string brand_name, std::string file_name, std::shared_ptr<const HeldFile> file)
      : brand_name_(std::move(brand_name)), file_name_(std::move(file_name)), file_(std::move(file)) {}
  const std::string& brand_name() const { return brand_name_; }  // 20 bytes
  const std::string& file_name() const { return file_name_; }    // trimmed
  const FileIdentity& identity() const { return file_->identity(); }
  unsigned permissions() const { return file_->permissions(); }

 private:
  std::string brand_name_;
  std::string file_name_;
  std::shared_ptr<const HeldFile> file_;
};

// Models for a brand the directory holds: new ones, and ones that take the
// place of the brand's models of the same numbers.
struct BrandAdditions {
  ChosenBrand brand;
  StoredModels added;
  StoredModels replacing;
  // The model file's new bytes, when the writer was given them ahead of the
  // store (with_models of `checked_bytes`, the whole file as it was read):
  // used as they are if the file still holds exactly those bytes.
  std::optional<NewFileWriter::Ticket> model_file;
  std::shared_ptr<const std::string> checked_bytes;
};
// A brand to create with its models.
struct BrandToAdd {
  std::string name;  // 20 bytes
  StoredModels models;
  // Its model file, when the writer was given it (encode_model_file of
  // these very models) ahead of the store.
  std::optional<NewFileWriter::Ticket> model_file;
};
// What a store did. When a chosen brand is no longer what was chosen,
// nothing was written and `gone_brand` names it. Otherwise everything was,
// except what another copy changed meanwhile (`held`).
struct StoreOutcome {
  std::optional<std::string> gone_brand;  // 20 bytes
  long added = 0;
  long replaced = 0;
  long brands_created = 0;
  enum class Held { added_meanwhile, removed_meanwhile, brand_created_meanwhile };
  struct HeldBack {
    Held why;
    std::string brand;  // 20 bytes
    std::string model;  // 20 bytes; empty for a brand
    long models = 0;    // of a brand
  };
  std::vector<HeldBack> held;
};

// The bytes of a whole model file with `additions.replacing` written over
// its models of the same numbers and `additions.added` appended after its
// count, the count raised and the bytes after the new end kept. What cannot
// be done (a number to replace that the file lacks, one to add that it
// holds) is left out and listed in out.held; the models stored are counted
// in out.added and out.replaced.
std::string with_models(std::string bytes, const BrandAdditions& additions, StoreOutcome& out);
// The same for the models of the brand named `brand_name` (20 bytes).
std::string with_models(std::string bytes, std::string_view brand_name, const StoredModels& added,
                        const StoredModels& replacing, StoreOutcome& out);

// The driver data disk at a location prefix ("", "A:", "DRIVERS\", ...).
// Every name given to a model-file operation is checked first and may be
// passed blank-filled as read from the directory.
class DriverDisk {
 public:
  DriverDisk(FileSystem& fs, std::string location);

  FileSystem& files() { return fs_; }
  const std::string& location() const { return location_; }
  // The full DOS name of a file on this disk.
  std::string full_name(std::string_view file_name) const;

  // Existence test of BRAND.DAT (53 when missing).
  void require_directory() const;
  DirectoryHeader read_directory_header();
  void write_directory_header(std::string_view count_text, std::string_view file_number_text);
  BrandEntry read_brand_entry(long k);
  void write_brand_entry(long k, std::string_view name, std::string_view file_name);
  // Entries 1 to brand_count, read with one open.
  std::vector<BrandEntry> read_brands();
  // The entry number (1 up) whose stored name equals the normalised name
  // byte for byte, or 0. Only entries within the count are compared.
  long find_brand(std::string_view name20);
  // The file number for a new brand: one above the header's last file number
  // and above every FILE number the entries use, so that a damaged header
  // never hands out the model file of an existing brand.
  long next_file_number();
  // Removes entry k of n: later entries move one place down, the header gets
  // n - 1 as number text and its file number text unchanged.
  void delete_brand_entry(long k);
  // Adds a brand under one lock of the directory: refused when the name is
  // already there; otherwise its model file is created with the next file
  // number, then the entry and the header are written.
  NewBrand add_brand(std::string_view name20);
  // The folder that holds the disk's files (that of BRAND.DAT).
  std::filesystem::path folder() const;
  // Renames the brand whose model file is `model_file_name` (the one entry
  // that names it, wherever it now stands).
  Change rename_brand(std::string_view model_file_name, std::string_view name20);
  // Removes the entry of the brand whose model file is `model_file_name`,
  // then the model file.
  Change delete_brand(std::string_view model_file_name);
  // A fresh directory: header "0","0" and 100 blank entries, written in
  // place over any old file (records past the 101st stay).
  void initialise_directory();

  void require_model_file(std::string_view file_name) const;
  long read_model_header(std::string_view file_name);
  void write_model_header(std::string_view file_name, long model_count);
  ModelRecord read_model_record(std::string_view file_name, long k);
  void write_model_record(std::string_view file_name, long k, const ModelRecord& record);
  // Creates (or empties) a model file holding only its header with count 0.
  void create_model_file(std::string_view file_name);
  void remove_model_file(std::string_view file_name);
  // The entry number (1 up) of a model whose stored number equals the
  // normalised one, or 0.
  long find_model(std::string_view file_name, std::string_view number20);
  // Appends a model as record n + 2, then writes the header with n + 1;
  // refused (duplicate) when a model of the file has the same number.
  Change append_model(std::string_view file_name, const ModelRecord& record);
  // Removes model k of n as delete_brand_entry does.
  void delete_model(std::string_view file_name, long k);
  // Writes `record` over the model that held `stored_number` when the user
  // chose it as model k: model k if it still does, else wherever that number
  // now stands. Refused (duplicate) when the record's new number is held by
  // another model.
  Change update_model(std::string_view file_name, long k, std::string_view stored_number,
                      const ModelRecord& record);
  // Removes the model that held `stored_number` as model k, found as
  // update_model finds it.
  Change delete_model(std::string_view file_name, long k, std::string_view stored_number);

  // The brand of a directory entry read earlier, as it stands now: nothing
  // when the directory no longer names its model file under its name.
  // Fails with 53 when the model file is missing.
  std::optional<ChosenBrand> choose(const BrandEntry& entry);
  // The changes of a model screen to a chosen brand: as the changes by file
  // name above, but each first checks, under the locks, that the directory
  // still names the brand's model file under its name and that the file is
  // the one chosen; otherwise nothing is written and the result is
  // brand_gone.
  Change append_model(const ChosenBrand& brand, const ModelRecord& record);
  Change update_model(const ChosenBrand& brand, long k, std::string_view stored_number,
                      const ModelRecord& record);
  Change delete_model(const ChosenBrand& brand, long k, std::string_view stored_number);

  // Many models stored as one change (an import). Under the lock of the
  // disk's folder (one store at a time) and the directory's, it first
  // finishes or removes what an earlier store left: a journal, temporaries
  // no running store holds, and model files that no entry names whose
  // numbers are above every number the directory uses (those a killed store
  // put there before it could name them). Then each chosen brand is checked
  // as the chosen-brand changes check it; each changed model file is
  // written whole as a new file (models replaced by their numbers, new ones
  // appended after the count), and so is the directory when brands are
  // created (entries and count, with the next file numbers); a model or
  // brand another copy added meanwhile under the same name is held back.
  // All the files are then put in place as one change by `files` (whose
  // folder is folder()): the new brands' model files first, the directory
  // last. A failure leaves the disk's files as they were.
  StoreOutcome store(const std::vector<BrandAdditions>& existing, const std::vector<BrandToAdd>& new_brands,
                     NewFileWriter& files);

 private:
  friend class TablePages;
  RecordFile open_directory(LockMode lock);
  RecordFile open_models(std::string_view file_name, LockMode lock);
  // Finishes what an import killed while putting its files in place left
  // (a journal), before the disk is used. A reader goes on when that fails.
  void settle(LockMode lock);
  // A change to a chosen brand's model file, under the locks and checks of
  // the chosen-brand changes.
  template <class ChangeFn>
  Change change_chosen(const ChosenBrand& brand, ChangeFn&& change);

  FileSystem& fs_;
  std::string location_;
};

// A brand's models read at once: the bounded count and the records it
// counts (no more of the file), decoded one by one on request. This is the
// fast way through a brand's models.
class ModelFile {
 public:
  // Requires the file (53) after checking its name (64). `whole` reads the
  // bytes after the counted records too.
  ModelFile(DriverDisk& disk, std::string_view file_name, bool whole = false);
  long count() const { return count_; }
  // Model k, 1 to count().
  ModelRecord record(long k) const;
  // The stored 20-byte model number of model k without decoding the rest.
  std::string model_number(long k) const;
  // The bytes of model k's number as far as the file holds them (no copy).
  std::string_view stored_number(long k) const;
  // One numeric field of model k without decoding the rest.
  float value(long k, Field f) const;
  // The bytes of model k's record as the file holds them (fewer than 154
  // when the file ends inside it).
  std::string_view stored(long k) const;
  // The file that was read, and its bytes as read.
  const FileIdentity& identity() const { return identity_; }
  const std::string& bytes() const { return bytes_; }
  // The bytes taken over, for a reader done with the models: it holds
  // none after.
  std::string take_bytes() { return std::move(bytes_); }

 private:
  std::string bytes_;
  long count_ = 0;
  FileIdentity identity_;
};

// ---- Tables read a page at a time ----------------------------------------------

// The brand entries of BRAND.DAT or the models of a model file as a list
// shows them, a page at a time. Every read opens the file under a shared
// lock, reads its count again with the records, and gives nothing past that
// count or past the count the table had when it was opened: a list costs
// the memory of one page whatever the size of the table, and a table that
// another copy has shortened meanwhile never shows a record past its new
// end (where a deletion leaves the record that was last).
class TablePages {
 public:
  // The brand directory (53 when BRAND.DAT is missing).
  static TablePages brands(DriverDisk& disk);
  // A brand's models (64 for a bad file name, 53 when the file is missing).
  static TablePages models(DriverDisk& disk, std::string_view file_name);

  // The count when the table was opened.
  long count() const { return count_; }
  // The stored 20-byte names (brand names or model numbers) of entries
  // first to first + n - 1, as far as the counts reach.
  std::vector<std::string> names(long first, long n) const;
  // Entry k of a brand table and model k of a model table, as stored;
  // nothing when the counts no longer reach it.
  std::optional<BrandEntry> brand(long k) const;
  std::optional<ModelRecord> model(long k) const;

 private:
  TablePages(DriverDisk& disk, std::string file_name, bool models);
  RecordFile open() const;
  // The count an open file holds now.
  long count_of(const RecordFile& file) const;
  // Records first + 1 to first + n (entries first to first + n - 1) as far
  // as the counts reach.
  std::string read(long first, long n) const;

  DriverDisk* disk_;
  std::string file_name_;  // on the disk, without a location
  bool models_;
  long count_ = 0;
};

// ---- Note descriptions (VELA-DA1, program directory) -------------------------

using NoteDescriptions = std::array<std::string, note_count>;
// The four descriptions, trailing blanks removed (53 when the file is missing).
NoteDescriptions read_note_descriptions(FileSystem& fs);
// Requires the file, then replaces it whole with its record rewritten, each
// text blank-filled to 12 (on a failure the old file stays).
void write_note_descriptions(FileSystem& fs, const NoteDescriptions& notes);
// The 48-byte record.
std::string encode_note_descriptions(const NoteDescriptions& notes);

// ---- Search list and criteria -----------------------------------------------

struct SearchListEntry {
  std::string brand_name;    // 20 bytes as stored
  std::string model_number;  // 20 bytes as stored
};

// Entries of SORTLIST.DAT a reader takes at most: a search saves at most
// 500, and the design program's list holds 503.
inline constexpr std::size_t search_list_lines = 503;

// Whether a stored name can go into the search list and be found again: the
// list quotes each name and has no escape, so a name holding a double quote
// (or a line end) cannot. Typed names never hold one; the searches leave
// out matching models whose names do and count them.
bool listable(std::string_view stored_name);
bool listable(const SearchListEntry& entry);

// One SORTLIST.DAT line without its line end: "brand","model" (45 bytes).
std::string search_list_line(const SearchListEntry& entry);
// One SORTLIST.INF line without its line end: the text in double quotes.
std::string criteria_line(std::string_view text);
// A parameter search criterion: name, " from ", lower, " to ", upper, one
// blank and the unit (nothing for "None" or an empty unit).
std::string parameter_criterion(std::string_view name, double lower, double upper,
                                std::string_view unit);
// The four box search criteria, in file order.
std::vector<std::string> box_criteria(double box_volume, double cut_off,
                                      std::string_view alignment_text, double variance);

// The save step: requires BRAND.DAT on the disk, then replaces SORTLIST.DAT
// with one line per entry and SORTLIST.INF with one line per criterion.
// Both new files are complete on the disk before either takes its old
// file's place; on a failure the old pair stays. Entries that are not
// listable are left out.
void save_search_list(DriverDisk& disk, const std::vector<SearchListEntry>& entries,
                      const std::vector<std::string>& criteria);
// The search list as saved: a file shorter than 40 bytes is an empty list;
// at most search_list_lines entries are read.
std::vector<SearchListEntry> read_search_list(DriverDisk& disk);
// The criteria texts of SORTLIST.INF, read item by item to the end of the
// file: 53 when it is missing, 62 when it holds no text at all.
std::vector<std::string> read_search_criteria(DriverDisk& disk);

}  // namespace vela::driver_disk
