// The boost filter, the sealed box response, the Qtc/Fc text and the sealed
// box-volume suggestions.
#include "domain/checked_real.h"
#include "domain/acoustics.h"
#include "domain/number_format.h"
#include "levels.h"

namespace vela {

// The gain formula needs only k = 1/Q^2 - 2, worked out once here; a Q of 2 gives -1.75. An fp of
// 0 means no filter and returns before the Q is used, so the Q may then be 0 as well.
BoostFilter boost_filter(float fp, float filter_q) {
  if (fp == 0) return {};
  const Single q = filter_q;
  return {fp, (Single(1.0f) / power(q, Single(2.0f)) - 2.0f).value()};
}

// With no filter the gain is 1, which also keeps fp out of the division. At f = fp the power ratio
// is 1 / (2 + k), that is Q^2: a Q of 2 gives 4 as power and 2 as amplitude.
float boost_filter_gain(const BoostFilter& filter, float f, GainForm form) {
  if (filter.fp == 0) return 1.0f;
  const Single y = Single(f) / filter.fp;
  const Single y4 = power(y, Single(4.0f));
  const Single p = y4 / (y4 + Single(filter.k) * power(y, Single(2.0f)) + 1.0f);
  return (form == GainForm::power ? p : sqrt(p)).value();
}

// The absorption Q joins qtc_prime as a sum of reciprocals, so the final Qtc lies below both. With
// a fill factor of 1, Vas 95, Vb 60, Qts 0.35 and fs 26 give alpha 1.583, s 1.607, qtc_prime
// 0.5625 and fc 41.79.
SealedDesign sealed_design(const SealedBox& box) {
  const Single vbe = Single(box.fill_factor) * box.vb;
  const Single alpha = Single(box.vas) / vbe;
  const Single s = sqrt(alpha + 1.0f);
  const Single qtc_prime = s * box.qts;
  const Single qtc = Single(1.0f) / (Single(1.0f) / qtc_prime + Single(1.0f) / box.absorption_q);
  const Single fc = s * box.fs;
  const Single m = Single(1.0f) / power(qtc, Single(2.0f)) - 2.0f;
  return {box, vbe.value(), alpha.value(), s.value(), qtc_prime.value(), qtc.value(), fc.value(), m.value()};
}

float sealed_level(const SealedDesign& d, int i) { return sealed_level_at(d, frequency_table().at(i)); }

// At f = fc the box term comes to Qtc itself. The frequency must be above 0, because the level is
// a logarithm.
float sealed_level_at(const SealedDesign& d, float f) {
  const Single x = Single(f) / d.fc;
  const Single x4 = power(x, Single(4.0f));
  const Single g = sqrt(x4 / (x4 + Single(d.m) * power(x, Single(2.0f)) + 1.0f));
  const Single gain = boost_filter_gain(d.box.filter, f, GainForm::amplitude);
  return decibels(gain * g).value();
}

GridValues sealed_levels(const SealedDesign& d) { return over_grid(d, &sealed_level); }

std::string qtc_fc_text(const SealedBox& box) {
  const Single qa = box.absorption_q;
  const Single qts = box.qts;
  const Single s = sqrt(Single(box.vas) / box.fill_factor / box.vb + 1.0f);
  const Single q1 = Single(1.0f) / (Single(1.0f) / (s * qts) + Single(1.0f) / qa);
  // Algebraically this is s * fs, but it is taken back out of q1, so its last bits can differ from
  // the fc of sealed_design.
  const Single f1 = Single(box.fs) / ((Single(1.0f) / q1 - Single(1.0f) / qa) * qts);
  return qtc_fc_text(q1.value(), f1.value());
}

std::string qtc_fc_text(float qtc, float fc) {
  const Single q = whole(Single(qtc) * 100.0f + 0.5f) / 100.0f;
  const Single f = whole(Single(fc) * 10.0f + 0.5f) / 10.0f;
  return suggestion_text(q.value()) + "/" + suggestion_text(f.value());
}

// Worked in double precision until the final rounding: Qts 0.35 and Vas 95 give 95 / 9.078 =
// 10.46, returned as 10.5. The divisor reaches 0 near a Qts of 1.11 and is negative above it.
float vbu_suggestion(float qts, float vas) {
  const Double ratio = Double(1.11111111) / widen(qts);
  const Double volume = widen(vas) / (power(ratio, Double(2.0)) - 1.0);
  return to_tenths(narrow(volume)).value();
}

float vbf_suggestion(float qts, float vas) {
  const Single ratio = Single(1.25f) / qts;
  const Single volume = Single(vas) / (power(ratio, Single(2.0f)) - 1.0f) * 0.8333333f;
  return to_tenths(volume).value();
}

std::string suggestion_text(float value) {
  std::string text = number_text(value);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

}  // namespace vela
