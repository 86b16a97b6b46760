// A driver taken from the driver data disk or the search list in the
// course of a design: where the sequence goes on, and what is kept.
#include <gtest/gtest.h>

#include "design_fixture.h"
#include "domain/driver_disk.h"

namespace vela {
namespace {

namespace dd = driver_disk;

class SelectionFlow : public test::DesignTest, public ::testing::Test {
 protected:
  SelectionFlow() { disk.initialise_directory(); }
  // One brand with one model: Fs 32, Qts .42, Vas as given, Qes .5, Vd 110, Pe 80.
  void add_model(float vas) {
    dd::ModelRecord m;
    m.model_number = dd::normalized_name("HA-8W");
    m.value(dd::Field::fs) = 32;
    m.value(dd::Field::qts) = 0.42f;
    m.value(dd::Field::vas) = vas;
    m.value(dd::Field::qes) = 0.5f;
    m.value(dd::Field::vd) = 110;
    m.value(dd::Field::pe) = 80;
    disk.write_brand_entry(1, dd::normalized_name("HALVARD ACOUSTICS"), "FILE1");
    disk.write_directory_header(" 1", "1");
    disk.create_model_file("FILE1");
    disk.append_model("FILE1", m);
  }
  FileSystem files{dir.path()};
  dd::DriverDisk disk{files, "DRIVERS\\"};
};

TEST_F(SelectionFlow, ChosenDriverGoesOnToTheBoxAndIsKeptAtLeaving) {
  add_model(45);
  vented_14db().type("D\r1\r1\r");
  run();
  EXPECT_TRUE(prompt_is("Enter Box Volume, Vb (L)   VB4=51  VB6=33")) << p.row_text(23);
  EXPECT_EQ(p.text(4, 1, 20), "HALVARD ACOUSTICS   ");
  EXPECT_EQ(p.text(5, 1, 20), "HA-8W               ");
  EXPECT_EQ(p.text(8, 9, 4), " 32 ");
  EXPECT_EQ(p.text(10, 9, 4), " 45 ");

  HeadlessPlatform leaving(dir.path());
  leaving.type("2\r1\rD\r1\r1\r").key(key::escape).key(key::escape).key(key::escape);
  EXPECT_EQ(run(leaving).handed_over_to, "VELA-2");
  DesignRecord kept = record();
  EXPECT_EQ(kept.brand_name, "HALVARD ACOUSTICS   ");
  EXPECT_EQ(kept.model_number, "HA-8W               ");
  EXPECT_EQ(kept.fs, 32);
  EXPECT_EQ(kept.qes, 0.5f);
  EXPECT_EQ(kept.vd, 110);
  EXPECT_EQ(kept.pe, 80);
}

TEST_F(SelectionFlow, ModelWithoutVasIsCompletedByHand) {
  add_model(0);
  vented_14db().type("D\r1\r1\r");
  run();
  EXPECT_TRUE(prompt_is("Enter Driver Resonant Frequency, Fs (Hertz)"));
  EXPECT_EQ(p.text(8, 9, 4), " 32_");
  HeadlessPlatform vas(dir.path());
  vas.type("2\r1\rD\r1\r1\r\r\r");
  run(vas);
  EXPECT_EQ(vas.text(10, 9, 2), "_ ");  // nothing to offer
  // The model's names stay until a value is changed.
  EXPECT_EQ(vas.text(4, 1, 20), "HALVARD ACOUSTICS   ");
  HeadlessPlatform box(dir.path());
  box.type("2\r1\rD\r1\r1\r\r\r45\r");
  run(box);
  EXPECT_TRUE(shows(box, "Enter Box Volume, Vb (L)"));
  EXPECT_EQ(box.text(4, 1, 20), unspecified_brand);
}

TEST_F(SelectionFlow, NoDriverChosenAsksTheDataSourceAgain) {
  vented_14db().type("D\r\r");  // no brands: Enter after the message
  run();
  EXPECT_TRUE(prompt_is("DATA:(E)nter, (D)ata disk or (S)ort file? (E/D/S)"));
  EXPECT_EQ(p.text(4, 1, 20), unspecified_brand);  // the panel is back

  HeadlessPlatform no_list(dir.path());
  no_list.type("2\r1\rS\rn\r");  // no search list: N at the try-again question
  run(no_list);
  EXPECT_TRUE(shows(no_list, "DATA:(E)nter, (D)ata disk or (S)ort file? (E/D/S)"));

  HeadlessPlatform escaped(dir.path());
  escaped.type("2\r1\rS\r").key(key::escape);  // Escape there: graph selection
  run(escaped);
  EXPECT_EQ(escaped.text(1, 1, 28), "ONLINE: Vented System Design");
}

TEST_F(SelectionFlow, SearchListEntryIsChosen) {
  add_model(45);
  dd::save_search_list(disk, {{dd::normalized_name("HALVARD ACOUSTICS"), dd::normalized_name("HA-8W")}},
                       {"Fs from 20 to 40 Hz"});
  sealed_14db().type("S\r1\r");
  run();
  EXPECT_TRUE(prompt_is("Enter Box Volume, Vb (L)   VBU="));
  EXPECT_EQ(p.text(5, 1, 20), "HA-8W               ");
  EXPECT_EQ(p.text(1, 1, 31), "ONLINE: Sealed/14 dB Graph     ");
}

}  // namespace
}  // namespace vela
