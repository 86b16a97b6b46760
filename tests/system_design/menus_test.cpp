// The system design menu, the graph scale menu, the design record at start
// and at leaving, and the error screen's way back.
#include <gtest/gtest.h>

#include <cerrno>

#include "design_fixture.h"

namespace vela {
namespace {

class DesignMenus : public test::DesignTest, public ::testing::Test {
 protected:
  // The code line as it stands from column `col`.
  void expect_error_screen(int col, const std::string& code_line) { expect_error_screen(p, col, code_line); }
  static void expect_error_screen(const HeadlessPlatform& p, int col, const std::string& code_line,
                                  const std::string& last_line = std::string(11, ' ') +
                                      "Press ENTER or ESCAPE key to return to SYSTEM DESIGN MENU",
                                  const std::string& escape_text = "ESCAPE: System Design") {
    EXPECT_FALSE(p.graphics_mode());
    EXPECT_EQ(p.text(1, 1, 21), "ONLINE: Error Control");
    EXPECT_EQ(p.text(1, 81 - static_cast<int>(escape_text.size()), static_cast<int>(escape_text.size())),
              escape_text);
    EXPECT_EQ(p.row_trimmed(9), std::string(static_cast<std::size_t>(col - 1), ' ') + code_line);
    EXPECT_EQ(p.row_trimmed(16), last_line);
  }
  void expect_design_menu() {
    EXPECT_FALSE(p.graphics_mode());
    EXPECT_EQ(p.text(1, 1, 35), "ONLINE: Vented/Sealed System Design");
  }
};

TEST_F(DesignMenus, SystemDesignMenuScreen) {
  EXPECT_TRUE(run().script_ended);
  expect_design_menu();
  EXPECT_EQ(p.text(1, 64, 17), "ESCAPE: Main Menu");
  EXPECT_EQ(p.row_trimmed(4), std::string(16, ' ') + "1. Sealed System Design");
  EXPECT_EQ(p.row_trimmed(6), std::string(16, ' ') + "2. Vented System Design");
  EXPECT_EQ(p.row_trimmed(8), std::string(16, ' ') + "3. RETURN to MAIN MENU");
  EXPECT_EQ(p.row_trimmed(21), "To select: type a number from 1 to 3 and press ENTER (\x11\xC4\xC4\xD9) key");
  EXPECT_EQ(p.row_trimmed(22), "To erase: use BACK SPACE key (\x11\xC4\xC4)");
  EXPECT_EQ(p.text(19, 1, 17), "Select option > _");
  EXPECT_EQ(p.screen().cell(4, 17).fg, 14);  // the configured colours
}

TEST_F(DesignMenus, GraphScaleMenuForEachSystemTypeAndBack) {
  for (auto [choice, title] : {std::pair{"1", "Sealed"}, {"2", "Vented"}}) {
    HeadlessPlatform q(dir.path());
    q.type(std::string(choice) + "\r");
    test::run_headless(q, system_design::run_system_design);
    EXPECT_EQ(q.text(1, 1, 31), std::string("ONLINE: ") + title + " System Design   ");
    EXPECT_EQ(q.text(1, 55, 26), "ESCAPE: System Design Menu");
    EXPECT_EQ(q.row_trimmed(4), std::string(16, ' ') + "1. 14 dB vertical scale");
    EXPECT_EQ(q.row_trimmed(6), std::string(16, ' ') + "2. 35 dB vertical scale");
    EXPECT_EQ(q.row_trimmed(8), std::string(16, ' ') + "3. 70 dB vertical scale");
    EXPECT_EQ(q.row_trimmed(10), std::string(16, ' ') + "4. RETURN to SYSTEM DESIGN MENU");
    EXPECT_EQ(q.row_trimmed(21), "To select: type a number from 1 to 4 and press ENTER (\x11\xC4\xC4\xD9) key");
  }
  p.type("2\r4\r");
  run();
  expect_design_menu();
  HeadlessPlatform q(dir.path());
  q.type("1\r").key(key::escape);
  test::run_headless(q, system_design::run_system_design);
  EXPECT_EQ(q.text(1, 1, 35), "ONLINE: Vented/Sealed System Design");
}

TEST_F(DesignMenus, EachScaleOpensItsGraph) {
  for (auto [choice, area] : {std::pair{"1", "Vented/14 dB Graph     "}, {"2", "Vented/35 dB Graph     "},
                              {"3", "Vented/70 dB Graph     "}}) {
    HeadlessPlatform q(dir.path());
    q.type(std::string("2\r") + choice + "\r");
    test::run_headless(q, system_design::run_system_design);
    EXPECT_TRUE(q.graphics_mode());
    EXPECT_EQ(q.text(1, 1, 31), std::string("ONLINE: ") + area);
    EXPECT_EQ(q.text(1, 61, 20), "ESCAPE: Select Graph");
    EXPECT_EQ(q.text(23, 22, 51), "DATA:(E)nter, (D)ata disk or (S)ort file? (E/D/S) _");
  }
}

TEST_F(DesignMenus, LeavingStoresTheDriverAndHandsOverToTheMainMenu) {
  const DesignRecord named = named_driver();
  write_record(named);
  // Typing Fs 40 again keeps the names; 41 makes the driver unnamed.
  p.type("2\r1\rE\r\r\r\r").key(key::escape).key(key::escape).key(key::escape);
  EXPECT_EQ(run().handed_over_to, "VELA-2");
  EXPECT_EQ(record(), named);
  EXPECT_EQ(p.text(1, 9, 28), "Loading...                  ");
  EXPECT_EQ(p.screen().cell(1, 9).fg, 14 + 16);

  HeadlessPlatform q(dir.path());
  q.type("2\r1\rE\r").key(key::backspace).type("1\r\r10\r").key(key::escape).key(key::escape);
  q.key(key::escape);
  EXPECT_EQ(test::run_headless(q, system_design::run_system_design).handed_over_to, "VELA-2");
  DesignRecord typed = named;
  typed.brand_name = std::string(unspecified_brand);
  typed.model_number = std::string(unspecified_model);
  typed.fs = 41;
  typed.vas = 4510;  // the 10 typed after the offered 45
  EXPECT_EQ(record(), typed);
}

TEST_F(DesignMenus, MissingDesignRecordIsReportedOnceAndLeavingStillReachesTheMainMenu) {
  std::filesystem::remove(dir / "VELA-DA4");
  HeadlessPlatform start(dir.path());
  run(start);
  expect_error_screen(start, 24, "ERROR CODE: 53.    File not found");

  HeadlessPlatform typing(dir.path());
  typing.type("\r2\r1\rE\r");
  run(typing);
  EXPECT_EQ(typing.text(4, 1, 20), unspecified_brand);
  EXPECT_EQ(typing.text(8, 9, 9), "_        ");  // no value to offer

  // Leaving cannot store the driver: the error screen says so and that its
  // keys lead to the main menu, which follows all the same.
  HeadlessPlatform leaving(dir.path());
  leaving.type("\r3\r");
  EXPECT_EQ(run(leaving).handed_over_to, "");
  expect_error_screen(leaving, 24, "ERROR CODE: 53.    File not found",
                      std::string(15, ' ') + "Press ENTER or ESCAPE key to return to MAIN MENU",
                      "ESCAPE: Main Menu");
  HeadlessPlatform left(dir.path());
  left.type("\r3\r\r");
  EXPECT_EQ(run(left).handed_over_to, "VELA-2");
  EXPECT_FALSE(dir.exists("VELA-DA4"));  // never created
}

TEST_F(DesignMenus, DamagedDesignRecordStartsWithoutItsBadValues) {
  std::string bytes = encode_design_record(DesignRecord{});
  bytes.replace(40, 4, "\xFF\xFF\x7F\xFF");  // an Fs of 1.7E+38
  dir.write("VELA-DA4", bytes.substr(0, 50));  // and Qts cut short
  p.type("2\r1\rE\r\r");
  run();
  EXPECT_EQ(p.text(8, 9, 9), "_        ");  // Fs refused empty: asked again
  EXPECT_TRUE(prompt_is("Enter Driver Resonant Frequency, Fs (Hertz)"));
}

TEST_F(DesignMenus, ArithmeticFailureShowsTheErrorScreenAndKeepsTheValues) {
  // Qts 1.25 leaves the filled-box suggestion without a divisor.
  const std::string failing = "1\r1\rE\r30\r1.25\r100\r";
  HeadlessPlatform failed(dir.path());
  failed.type(failing);
  run(failed);
  expect_error_screen(failed, 23, "ERROR CODE: 11.    Division by zero");
  EXPECT_EQ(failed.screen().cell(9, 30).bg, 0);  // neutral colours

  p.type(failing);
  p.type_while_busy("\r");  // typed ahead: the error screen discards it
  p.key(key::f1).type("x").key(key::escape);  // only Enter or Escape go on
  p.type("1\r1\rE\r\r");
  run();
  EXPECT_EQ(p.text(1, 1, 30), "ONLINE: Sealed/14 dB Graph    ");
  EXPECT_EQ(p.text(9, 9, 6), " 1.25_");  // the Qts typed before the failure is offered
}

TEST_F(DesignMenus, PowerBeyondSinglePrecisionOverflowsAndKeepsTheValues) {
  // Every value within its range: the smallest box and Qts, the largest Vas,
  // Qes and Vd, and a boost filter at 20000 Hz that divides the allowed power
  // by its tiny gain at low frequencies, past the largest single at 29.3 Hz.
  const std::string curve = "2\r1\rE\r20000\r.001\r100000\r.001\r30\r100000\rY\r20000\r.01\r";
  const std::string power = curve + "N\rY\r1000\r100000\r100\r";
  HeadlessPlatform drawn(dir.path());
  drawn.type(curve);
  run(drawn);
  EXPECT_EQ(drawn.text(23, 22, 41), "Do you wish to save response graph? (Y/N)");
  HeadlessPlatform failed(dir.path());
  failed.type(power);
  run(failed);
  expect_error_screen(failed, 27, "ERROR CODE: 6.    Overflow");

  p.type(power + "\r3\r");
  EXPECT_EQ(run().handed_over_to, "VELA-2");
  const DesignRecord kept = record();
  EXPECT_EQ(kept.fs, 20000);
  EXPECT_EQ(kept.vas, 100000);
  EXPECT_EQ(kept.qes, 1000);
  EXPECT_EQ(kept.vd, 100000);
  EXPECT_EQ(kept.pe, 100);
}

TEST_F(DesignMenus, UnreadableConfigurationKeepsTheErrorScreenUntilItIsBack) {
  for (int enters : {1, 2}) {
    HeadlessPlatform q(dir.path());
    int failures = 2;  // the drive answers "not ready" twice
    q.files().set_fault_hook([&](FileOp op, const std::filesystem::path& path) {
      bool config = path.filename() == "VELA-DA3" && op == FileOp::open;
      return config && failures-- > 0 ? ENXIO : 0;
    });
    q.type(std::string(static_cast<std::size_t>(enters), '\r'));
    run(q);
    if (enters == 1) {  // the screen came back unchanged: it offers the way out
      expect_error_screen(q, 24, "ERROR CODE: 71.    Disk not ready",
                          std::string(10, ' ') + "Press ENTER key to try again or ESCAPE key to return to DOS");
    } else {
      EXPECT_EQ(q.text(1, 1, 35), "ONLINE: Vented/Sealed System Design");
    }
  }
}

}  // namespace
}  // namespace vela
