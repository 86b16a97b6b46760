#pragma once
// Taking the driver of a design from the driver data disk (a brand, then one
// of its models) or from the search list the driver searches left behind.
// The lists are shown in a window over the parameter panel of the graph
// screen, which is put back exactly afterwards; F10 at the search list's
// number question shows the criteria of the search.
#include <string>
#include <string_view>
#include <vector>

#include "console/session.h"
#include "system_design/design.h"

namespace vela::system_design {

// The driver a chosen model gives the design, names as stored (20
// characters with their blanks).
struct SelectedDriver {
  DesignRecord driver;
  bool missing_parameters = false;  // Fs, Qts or Vas is 0
};

enum class SelectionEnd {
  chosen,           // the design holds the chosen driver
  not_chosen,       // no driver value changed: the data-source question again
  graph_selection,  // Escape at a failure question: the graph scale menu
};

// Both selections run on the graph screen (graphics mode) with the design's
// area name on the status line. They switch the graph read-out keys off and
// clear missing_parameters first. When a driver is chosen its names and six
// values are set in `design` (missing_parameters from the model,
// parameters_edited cleared), and the panel shows the names at (4, 1) and
// (5, 1) and Fs, Qts and Vas at (8, 9), (9, 9) and (10, 9). Failures of the
// files ask ".  Try Again? (Y/N) ": Y starts the selection again, N gives
// not_chosen, Escape graph_selection.
SelectionEnd select_from_data_disk(Session& s, DesignValues& design, std::string_view area_name);
SelectionEnd select_from_search_list(Session& s, DesignValues& design, std::string_view area_name);

// Sets the design's driver from a selection.
void take_selected_driver(DesignValues& design, const SelectedDriver& driver);

// ---- Pieces of the screens, for the selections and their tests ----------------

// A window over the panel: the area saved and put back, the list box cleared
// in it, and the right end of its double frame.
struct ListWindow {
  int saved_right;  // saved area (0, 13) to (saved_right, 171)
  int box_right;    // cleared list box (0, 16) to (box_right, 167)
};
inline constexpr ListWindow data_disk_window{220, 207};
inline constexpr ListWindow search_list_window{400, 387};

// The window of the search criteria for texts of at most `widest` characters
// (at least 28 wide) and `lines` texts.
struct CriteriaWindow {
  int width;           // Wpx
  int height;          // Hpx
  int x;               // X, the left of the middle rectangle
  int text_column;     // column of the texts
  int continue_column; // column of "Press ANY KEY to continue"
};
CriteriaWindow criteria_window(int widest, int lines);

// F10 at the search list: the criteria of SORTLIST.INF in a window in the
// middle of the screen until any key, then the screen as it was. A failure
// asks ".  Try Again? (Y/N) "; N and Escape go back to the number question.
void show_search_criteria(Session& s);

// The criteria as the window shows them: at most 21 texts, each cut to 76
// characters so that the window stays on the screen.
std::vector<std::string> shown_criteria(std::vector<std::string> texts);

}  // namespace vela::system_design
