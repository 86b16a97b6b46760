#include "console/field_sequence.h"

#include <optional>

#include "console/line_editor.h"
#include "domain/number_format.h"

namespace vela {
namespace {

enum class Verdict { accepted, refused, asked_again };

std::string start_text_of(const EntryField& f) {
  if (f.start_text) return f.start_text();
  if (f.text) return *f.text;
  return f.value ? initial_text(*f.value) : std::string();
}

void store(const EntryField& f, float v) {
  if (f.on_accept) f.on_accept(v);
  if (f.value) *f.value = v;
}

// `offered` is the stored number as the try showed it, or nothing.
Verdict judge(const EntryField& f, const std::string& text, const std::optional<std::string>& offered) {
  if (f.take) return f.take(text) ? Verdict::accepted : Verdict::refused;
  if (f.text) {
    *f.text = text;
    return Verdict::accepted;
  }
  if (text.empty() && f.empty == EmptyText::asks_again) return Verdict::asked_again;
  if (text.empty() && f.empty == EmptyText::zero) {
    store(f, 0);
    return Verdict::accepted;
  }
  // The stored number taken back unchanged stays exactly as it was, even
  // where its shown text, read again, would come out different.
  const bool unchanged = offered && !text.empty() && text == *offered;
  const auto v = unchanged ? *f.value : to_single(f.read ? f.read(text) : numeric_value(text));
  if (!f.range.contains(v) || (f.check && !f.check(v))) {
    if (f.refused) f.refused(v);
    return Verdict::refused;
  }
  store(f, v);
  return Verdict::accepted;
}

// The field a target names from field `here`.
std::size_t field_at(int target, std::size_t here) {
  if (target == previous_field) return here > 0 ? here - 1 : here;
  if (target < 0) return here;
  return static_cast<std::size_t>(target);
}

}  // namespace

FieldsEnd enter_fields(Session& s, std::span<const EntryField> fields, std::size_t first) {
  std::optional<std::string> typed;  // a refused text asked again as typed
  std::size_t i = first;
  while (i < fields.size()) {
    const EntryField& f = fields[i];
    if (f.before) f.before();
    std::string start = typed ? *typed : start_text_of(f);
    std::optional<std::string> offered;
    if (!typed && f.value && !f.start_text) offered = start;
    typed.reset();
    EditResult r = edit_field(s, f.row, f.col, f.clear_width, std::move(start), f.max_length);
    if (r.escape || r.up) {
      const int target = r.escape ? f.escape : f.up;
      if (target == leave_fields) return r.escape ? FieldsEnd::escape : FieldsEnd::up;
      i = field_at(target, i);
      continue;
    }
    switch (judge(f, r.text, offered)) {
      case Verdict::accepted: ++i; break;
      case Verdict::asked_again: break;
      case Verdict::refused: {
        const std::size_t next = field_at(f.refused_to, i);
        if (next == i && f.retry == Retry::typed) typed = r.text;
        i = next;
        break;
      }
    }
  }
  return FieldsEnd::done;
}

}  // namespace vela
