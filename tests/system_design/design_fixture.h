#pragma once
// A program directory for the design program: configuration with the
// graph data disk in GRAPHS (marked), the driver data disk in DRIVERS, the
// design record and a main menu to hand over to.
#include <memory>
#include <string>

#include "platform/keys.h"
#include "shared/design_record.h"
#include "support/program_dir.h"
#include "system_design/design.h"

namespace vela::test {

class DesignTest {
 protected:
  DesignTest() {
    Configuration c = sample_configuration();
    c.driver_data_location = "DRIVERS\\";
    c.graph_data_location = "GRAPHS\\";
    dir.write_configuration(c);
    dir.add_program("VELA-2");
    dir.make_folder("GRAPHS");
    dir.make_folder("DRIVERS");
    dir.write("GRAPHS/VELA.CRL", std::string(75, ' '));
    write_record(DesignRecord{});
  }
  void write_record(const DesignRecord& r) { dir.write("VELA-DA4", encode_design_record(r)); }
  // A driver chosen in an earlier run: HA-8W of HALVARD ACOUSTICS, Fs 40, Qts .4, Vas 45.
  static DesignRecord named_driver() {
    DesignRecord r;
    r.brand_name = "HALVARD ACOUSTICS   ";
    r.model_number = "HA-8W               ";
    r.fs = 40;
    r.qts = 0.4f;
    r.vas = 45;
    return r;
  }
  DesignRecord record() const { return decode_design_record(dir.read("VELA-DA4")); }

  RunEnd run() { return run_headless(p, system_design::run_system_design); }
  static RunEnd run(HeadlessPlatform& q) { return run_headless(q, system_design::run_system_design); }

  // A fresh run of `keys` typed from the system design menu; "^" stands for
  // cursor up, "~" for Escape.
  std::unique_ptr<HeadlessPlatform> after(const std::string& keys) {
    auto q = std::make_unique<HeadlessPlatform>(dir.path());
    for (char c : keys) {
      if (c == '^') q->key(key::up);
      else if (c == '~') q->key(key::escape);
      else q->type(std::string(1, c));
    }
    run(*q);
    return q;
  }

  // Text on the prompt line from column 22.
  std::string prompt(std::size_t length) const { return p.text(23, 22, static_cast<int>(length)); }
  // Whether the prompt line shows a question (its trailing blanks, where the
  // answer is typed, not compared).
  bool prompt_is(std::string_view text) const { return shows(p, text); }
  static bool shows(const HeadlessPlatform& q, std::string_view text) {
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    return q.text(23, 22, static_cast<int>(text.size())) == text;
  }
  // A panel value from column 9 up to the first blank after it.
  std::string value(int row, int col = 9) const {
    std::string t = p.text(row, col, 12);
    std::size_t start = t.find_first_not_of(' ');
    if (start == std::string::npos) return "";
    return t.substr(start, t.find(' ', start) - start);
  }

  // Key scripts of a typical design.
  HeadlessPlatform& vented_14db() { return p.type("2\r1\r"); }
  HeadlessPlatform& sealed_14db() { return p.type("1\r1\r"); }
  // The driver Fs 30, Qts .4, Vas 100 typed into empty fields.
  HeadlessPlatform& typed_driver() { return p.type("E\r30\r.4\r100\r"); }
  // Vb 50, Fb 30, QL 7, no filter: the curve is drawn and the dialogue asks whether to save it.
  HeadlessPlatform& vented_curve() { return vented_14db(), typed_driver(), p.type("50\r30\r7\rN\r"); }

  ProgramDir dir;
  HeadlessPlatform p{dir.path()};
};

// Texts the tests of the flow wait for.
inline constexpr std::string_view save_response_question =
    "Do you wish to save response graph? (Y/N)           ";
inline constexpr std::string_view data_source_question = "DATA:(E)nter, (D)ata disk or (S)ort file? (E/D/S)";
inline constexpr std::string_view filter_question = "Do You Wish to Use An Auxilary boost filter? (Y/N)";
inline constexpr std::string_view vented_scale_menu = "ONLINE: Vented System Design";

}  // namespace vela::test
