#include "cli/csv_models.h"

#include <algorithm>

#include "cli/csv.h"

namespace vela::cli {

namespace dd = driver_disk;

namespace {

constexpr unsigned helpers_at_most = 6;
// Stretches read ahead of the one handed on, at most: what waits for the
// disk import stays small however long the file.
constexpr std::size_t read_ahead = 8 * helpers_at_most;

constexpr std::size_t brand_size = static_cast<std::size_t>(dd::name_width);
constexpr std::size_t record_size = static_cast<std::size_t>(dd::model_record_length);

}  // namespace

CsvModels::CsvModels(std::string_view text, std::size_t start, int line, const CsvLayout& layout,
                     std::function<void(std::string_view)> ahead, std::size_t stretch)
    : text_(text), layout_(layout), ahead_(std::move(ahead)), position_(start), line_(line) {
  for (std::size_t s = start; s < text.size();) {
    std::size_t e = s + std::max<std::size_t>(stretch, 1);
    if (e >= text.size()) {
      e = text.size();
    } else {
      std::size_t line_end = text.find('\n', e);
      e = line_end == std::string_view::npos ? text.size() : line_end + 1;
    }
    Stretch& piece = stretches_.emplace_back();
    piece.start = s;
    piece.end = e;
    s = e;
  }
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // The stretch handed on first is read here when no helper has begun it.
  const std::size_t others = stretches_.empty() ? 0 : stretches_.size() - 1;
  const std::size_t helpers = std::min<std::size_t>({helpers_at_most, cores - 1, others});
  for (std::size_t i = 0; i < helpers; ++i) helpers_.emplace_back([this] { help(); });
}

CsvModels::~CsvModels() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  helpers_.clear();
}

void CsvModels::read(Stretch& s) {
  try {
    {
      std::lock_guard lock(mutex_);
      if (!spares_.empty()) {
        s.found = std::move(spares_.back());
        spares_.pop_back();
      }
    }
    Found& f = s.found;
    if (!f.models) f.models = std::make_shared<std::string>();
    std::string& models = *f.models;
    const std::string_view stretch = text_.substr(s.start, s.end - s.start);
    const std::size_t lines = static_cast<std::size_t>(std::count(stretch.begin(), stretch.end(), '\n')) + 1;
    f.rows.reserve(lines);
    models.reserve(lines * (brand_size + record_size));
    csv::Reader reader(text_, s.start, s.first_line);
    csv::Reader::Row row;
    ImportedModel model;
    while (reader.position() < s.end && reader.next(row)) {
      if (row.error.empty() && row.fields.size() == 1 && row.fields[0].empty()) continue;  // a blank line
      Row& r = f.rows.emplace_back();
      r.line = row.line;
      r.why = row.error.empty() ? read_csv_model(layout_, row.fields, model) : row.error;
      if (!r.why.empty()) continue;
      r.model = static_cast<std::int32_t>(models.size() / (brand_size + record_size));
      models.append(model.brand_name, 0, brand_size);
      models.append(brand_size - std::min(brand_size, model.brand_name.size()), ' ');
      dd::append_encoded_model(models, model.record);
      if (!model.long_brand.empty() || !model.long_model.empty() || !model.notes.empty()) {
        r.extra = static_cast<std::int32_t>(f.extras.size());
        f.extras.push_back({model.long_brand, model.long_model, model.notes});
      }
    }
    s.stop = reader.position();
    s.stop_line = reader.line();
    if (ahead_) {
      std::string_view last;
      for (std::size_t at = 0; at < models.size(); at += brand_size + record_size) {
        std::string_view brand = std::string_view(models).substr(at, brand_size);
        if (brand != last) ahead_(brand);
        last = brand;
      }
    }
  } catch (...) {
    s.failure = std::current_exception();
  }
}

void CsvModels::help() {
  std::unique_lock lock(mutex_);
  for (;;) {
    auto can_read = [&] { return next_to_read_ < stretches_.size() && next_to_read_ < used_ + read_ahead; };
    if (!stopping_ && !can_read()) {
      ++idle_helpers_;
      work_.wait(lock, [&] { return stopping_ || can_read(); });
      --idle_helpers_;
    }
    if (stopping_) return;
    const std::size_t i = next_to_read_++;
    Stretch& s = stretches_[i];
    lock.unlock();
    read(s);
    lock.lock();
    s.ready = true;
    if (awaited_ == i) done_.notify_one();
  }
}

CsvModels::Stretch* CsvModels::take_next() {
  if (used_ >= stretches_.size()) return nullptr;
  const std::size_t i = used_;
  Stretch& s = stretches_[i];
  bool read_here = false, wake = false;
  {
    std::unique_lock lock(mutex_);
    ++used_;
    // A helper waits while the stretches read ahead are many.
    wake = idle_helpers_ > 0 && next_to_read_ < stretches_.size() && next_to_read_ + 1 == used_ + read_ahead;
    // One no helper has begun is read here rather than waited for.
    if (next_to_read_ <= i) {
      next_to_read_ = i + 1;
      read_here = true;
    } else if (!s.ready) {
      awaited_ = i;
      done_.wait(lock, [&] { return s.ready; });
      awaited_ = SIZE_MAX;
    }
  }
  if (wake) work_.notify_one();
  if (read_here) read(s);
  if (s.failure) std::rethrow_exception(s.failure);
  return &s;
}

void CsvModels::finished(Stretch& s) {
  Found& f = s.found;
  f.rows.clear();
  f.extras.clear();
  // Records the import keeps stay where they are.
  if (f.models && f.models.use_count() == 1) f.models->clear();
  else f.models.reset();
  std::lock_guard lock(mutex_);
  spares_.push_back(std::move(f));
}

bool CsvModels::next(CsvModel& out) {
  out.model.block.reset();
  for (;;) {
    if (current_ && row_ < current_->found.rows.size()) {
      const Row& r = current_->found.rows[row_++];
      out.line = r.line + line_offset_;
      out.why = r.why;
      out.model = {};
      out.long_brand = {};
      out.notes = {};
      if (r.model >= 0) {
        const std::shared_ptr<std::string>& block = current_->found.models;
        std::string_view both = std::string_view(*block).substr(
            static_cast<std::size_t>(r.model) * (brand_size + record_size), brand_size + record_size);
        out.model.brand = both.substr(0, brand_size);
        out.model.record = both.substr(brand_size);
        out.model.block = block;
      }
      if (r.extra >= 0) {
        const Extra& e = current_->found.extras[static_cast<std::size_t>(r.extra)];
        out.model.long_model = e.long_model;
        out.long_brand = e.long_brand;
        out.notes = e.notes;
      }
      return true;
    }
    if (current_) {
      position_ = current_->stop;
      line_ = current_->stop_line + line_offset_;
      finished(*current_);
      current_ = nullptr;
    }
    Stretch* s = take_next();
    if (!s) return false;
    if (position_ >= s->end) {
      // A row before it ran over all of it.
      finished(*s);
      continue;
    }
    if (position_ == s->start) {
      current_ = s;
      line_offset_ = line_ - s->first_line;
    } else {
      // A row before it ended inside it: read again from there.
      again_ = Stretch{};
      again_.start = position_;
      again_.end = s->end;
      again_.first_line = line_;
      finished(*s);
      read(again_);
      if (again_.failure) std::rethrow_exception(again_.failure);
      current_ = &again_;
      line_offset_ = 0;
    }
    row_ = 0;
  }
}

}  // namespace vela::cli
