// Whole screens of the driver file program: its menu and the model form.
#include "driver_files_fixture.h"
#include "support/screen_picture.h"

namespace vela::test {
namespace {

using DriverFilesScreens = DriverFilesTest;

TEST_F(DriverFilesScreens, Menu) {
  run();
  EXPECT_TRUE(shows_screen(p.last().screen(), R"(
ONLINE: Driver File Maintenance       VELA                     ESCAPE: Main Menu
────────────────────────────────────────────────────────────────────────────────
        BRANDS  1.  List Brands
                2.  Add a Brand Name
                3.  Change a Brand Name
                4.  Delete a Brand Name
        MODELS  5.  List Model Numbers in a Brand
                6.  Add a Model Number to a Brand
                7.  Update/Read Data in a Model
                8.  Delete a Model Number
                9.  Read All Data in a Brand
                10. Search Models by Parameter
                11. Search Models by Enclosure/F3 Design
          MISC  12. Make a New Driver Data Disk
                13. Specify Driver Note Descriptions
                14. Read Free Driver Disk Space
                15. RETURN to MAIN MENU

Select option > _
────────────────────────────────────────────────────────────────────────────────
To select: type a number from 1 to 15 and press ENTER (◄──┘) key
To erase: use BACK SPACE key (◄──)
To correct: use cursor left (◄-) and right keys (-►))"));
}

TEST_F(DriverFilesScreens, ModelFormPartlyFilled) {
  add_brands({"ACME"});
  p.type("6\r1\rW8\r30\r.4\r.45\r");
  run();
  EXPECT_TRUE(shows_screen(p.last().screen(), R"(
ONLINE: Add a Model to a Brand        VELA  ESCAPE: Driver File Maintenance Menu
────────────────────────────────────────────────────────────────────────────────

       BRAND│ACME
       MODEL│W8
────────────┼──────────────────────┬─────────────┬──────────────────────────────
     Fs (Hz)│30                    │   Pe (Watts)│
         Qts│.4                    │      Le (mH)│
         Qes│.45                   │      Eff (%)│
         Qms│_                     │     EBP (Hz)│
Vas (liters)│                      │         Cone│
   Sd (sq m)│                      │   Magnet (g)│
   Re (ohms)│                      │             │
    Vd (ccm)│                      │             │
   Xmax (mm)│                      │             │
────────┬───┴──────────────────────┴─────────────┴──────────────────────────────
Comments│
────────┴───────────────────────────────────────────────────────────────────────



────────────────────────────────────────────────────────────────────────────────)"));
}

}  // namespace
}  // namespace vela::test
