#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "window/directory_record_logic.h"
#include "window/view.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace quorvane::qt_view {

class CheckListBox;
class MainWindow;

// The dialog that saves a record of chosen files of directory A (a data
// file): the Qt view of window::DirectoryRecordLogic.
//
// Controls by object name:
//   CheckListBox1  fileList_           Button3  countButton_
//   Button1        saveButton_         Button4  informationButton_
//   Button2        closeButton_        ListBox2 lineBuffer_ (hidden)
//   Label1         fileCount_          MainMenu1 its menu bar
// Menu items: SelectAll1 checkAll, X1 invertChecks, C1 uncheckAll,
// B1 checkUpToSelected, B2 checkFromSelected.
class DirectoryRecordDialog : public QDialog, private window::RecordDialogView {
    Q_OBJECT
  public:
    explicit DirectoryRecordDialog(MainWindow& mainWindow, QWidget* parent = nullptr);

  public slots:
    // Lists pane A's files anew, every one checked: at each showing.
    void listFiles();
    void checkAll();
    void invertChecks();
    void uncheckAll();
    void checkUpToSelected();
    void checkFromSelected();
    void save();
    void countChecked();
    void showFileInformation();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    std::optional<std::string> chooseFile(const window::FileDialogSetup& dialog) override;
    void listChanged() override;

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
