#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "window/commands.h"
#include "window/view.h"

namespace quorvane::window {

class MainWindowLogic;

// The dialog that saves a record of chosen files of directory A (a data
// file), without a toolkit: pane A's file names with a check mark each and
// at most one selected name (marks and selection are independent), the five
// commands on the marks, the count, a file's information and the save.
//
// A view builds the dialog from RecordDialogLayout and RecordDialogMenu
// (window/layout.h), calls listFiles at each showing, shows names(),
// checked(), selected() and fileCountText() again on listChanged, tells the
// logic of the user's own marks and selection (setChecked, select), and
// passes each button and menu item on to run. Messages and errors go to the
// dialog's own view.
class DirectoryRecordLogic {
  public:
    DirectoryRecordLogic(MainWindowLogic& mainWindow, RecordDialogView& view);

    // Lists pane A's files anew, every one checked and none selected.
    void listFiles();
    const std::vector<std::string>& names() const { return names_; }
    bool checked(std::size_t index) const { return checked_.at(index) != 0; }
    // The selected name's index; -1 when none is selected.
    int selected() const { return selected_; }
    // "3 files": how many names are listed.
    std::string fileCountText() const;

    // The user set or cleared a mark, or selected a name (-1: none).
    void setChecked(std::size_t index, bool on);
    void select(int index);
    void run(RecordCommand command);

  private:
    void countChecked();
    void showFileInformation();
    void save();

    MainWindowLogic& mainWindow_;
    RecordDialogView& view_;
    std::vector<std::string> names_;
    std::vector<char> checked_;
    int selected_ = -1;
};

}  // namespace quorvane::window
