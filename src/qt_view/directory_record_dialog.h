#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "window/directory_record_logic.h"
#include "window/view.h"

class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;

namespace quorvane::qt_view {

class CheckListBox;

// The dialog that saves a record of chosen files of directory A (a data
// file): the Qt view of window::DirectoryRecordLogic.
//
// Controls by object name:
//   CheckListBox1  fileList_           Button3  countButton_
//   Button1        saveButton_         Button4  informationButton_
//   Button2        closeButton_        ListBox2 lineBuffer_ (hidden)
//   Label1         fileCount_          MainMenu1 its menu bar
// Menu items keep their component names (SelectAll1, X1, C1, B1, B2) as
// object names; each runs its window::RecordCommand, as the menu table
// (window::RecordDialogMenu) names it, and so does each button.
class DirectoryRecordDialog : public QDialog, private window::RecordDialogView {
    Q_OBJECT
  public:
    // Lists the files of the main window's pane A at each showing.
    explicit DirectoryRecordDialog(window::MainWindowLogic& mainWindow, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    // Alt and a button's mnemonic presses the button, as a Windows dialog
    // does, even where the menu bar's mnemonic is the same (Alt+S).
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    std::optional<std::string> chooseFile(const window::FileDialogSetup& dialog) override;
    void listChanged() override;
    QPushButton* buttonOfMnemonic(const QKeyEvent& key) const;

    window::DirectoryRecordLogic logic_;
    CheckListBox* fileList_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* countButton_ = nullptr;
    QPushButton* informationButton_ = nullptr;
    QListWidget* lineBuffer_ = nullptr;
    QLabel* fileCount_ = nullptr;
};

}  // namespace quorvane::qt_view
