#pragma once

#include <QMainWindow>
#include <chrono>
#include <string>
#include <vector>

#include "core/comparison_core.h"

class QAction;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace quorvane::ui {

class AboutBox;
class DirectoryListBox;
class DirectoryRecordDialog;
class DriveComboBox;
class EntryLinesList;
class FileListBox;
class HelpWindow;
class ResultList;

// The main window: two directory panes, the result list and the Compare
// button, with the menu. Every command runs under the standard error box.
//
// Each control keeps its component name as its object name and accessible
// description, so that tests and assistive technology find it by that name:
//
//   GroupBox1          paneAFrame_            Button1    compareButton_
//   DriveComboBox1     paneADrive_            ListBox1   resultList_
//   DirectoryListBox1  paneADirectories_      Memo1      copyScratch_
//   FileListBox1       paneAFiles_            GroupBox3  dataFileFrame_
//   GroupBox2          paneBFrame_            ListBox2   dataFileLines_
//   DriveComboBox2     paneBDrive_            Button2    closeDataFileButton_
//   DirectoryListBox2  paneBDirectories_      MainMenu1  the menu bar
//   FileListBox2       paneBFiles_
//
// Menu items, by object name: N1 compare, AS1 saveDirectoryRecord,
// AO1 openDataFile, T1 saveReport, N4 refresh, Exit1 exitProgram,
// Copy1 copyReport, A1/B1 windowsDirectoryToA/B, A2/B2 systemDirectoryToA/B,
// A3/B3 desktopToA/B, AB1 copyPaneAToB, BA1 copyPaneBToA,
// SearchforHelpOn1 showHelpTopics, quorvanehomepage1 openHomepage,
// About1 showAbout.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void setAboutBox(AboutBox* box) { aboutBox_ = box; }
    void setDirectoryRecordDialog(DirectoryRecordDialog* dialog) { recordDialog_ = dialog; }

    ComparisonCore& core() { return core_; }
    // How long a comparison runs before its progress dialog shows.
    void setProgressDelay(std::chrono::milliseconds delay) { progressDelay_ = delay; }
    const QString& helpFile() const { return helpFile_; }
    bool dataFileMode() const;
    // What the record dialog lists and where it reads: pane A's file list.
    const std::vector<std::string>& paneAFileNames() const;
    const std::string& paneAFileDirectory() const;
    // Directory A: pane A's directory list.
    const std::string& paneADirectory() const;
    HelpWindow* helpWindow() const { return helpWindow_; }

    // The help file's name for a program file: its extension replaced by
    // ".HLP"; the bare name when no such file exists.
    static QString HelpFileFor(const QString& programFile);

  public slots:
    void compare();
    void copyReport();
    void saveReport();
    void refresh();
    void exitProgram();
    void showPaneAFileInformation();
    void showPaneBFileInformation();
    // Puts each drive box back on the drive of its pane's directory.
    void syncDriveBoxes();
    void windowsDirectoryToA();
    void windowsDirectoryToB();
    void systemDirectoryToA();
    void systemDirectoryToB();
    void desktopToA();
    void desktopToB();
    void copyPaneAToB();
    void copyPaneBToA();
    void saveDirectoryRecord();
    void openDataFile();
    void closeDataFile();
    void showHelpTopics();
    void openHomepage();
    void showAbout();
    // The first dropped item's directory goes to pane B.
    void dropFiles(const std::vector<std::string>& droppedPaths);

  signals:
    // The window was closed: the program's event loop ends.
    void closed();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildMenu();
    QAction* addCommand(QMenu* menu, const char* objectName, const QString& caption,
                        const QKeySequence& key, void (MainWindow::*handler)());
    void showFileInformation(FileListBox* list);

    ComparisonCore core_;
    std::chrono::milliseconds progressDelay_{500};
    bool comparing_ = false;
    bool closeWhenCompared_ = false;
    QString helpFile_;
    AboutBox* aboutBox_ = nullptr;
    DirectoryRecordDialog* recordDialog_ = nullptr;
    HelpWindow* helpWindow_ = nullptr;

    QWidget* surface_ = nullptr;
    QGroupBox* paneAFrame_ = nullptr;
    DriveComboBox* paneADrive_ = nullptr;
    DirectoryListBox* paneADirectories_ = nullptr;
    FileListBox* paneAFiles_ = nullptr;
    QGroupBox* paneBFrame_ = nullptr;
    DriveComboBox* paneBDrive_ = nullptr;
    DirectoryListBox* paneBDirectories_ = nullptr;
    FileListBox* paneBFiles_ = nullptr;
    QGroupBox* dataFileFrame_ = nullptr;
    EntryLinesList* dataFileLines_ = nullptr;
    QPushButton* closeDataFileButton_ = nullptr;
    QPushButton* compareButton_ = nullptr;
    ResultList* resultList_ = nullptr;
    QPlainTextEdit* copyScratch_ = nullptr;
};

}  // namespace quorvane::ui
