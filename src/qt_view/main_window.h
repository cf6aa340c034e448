#pragma once

#include <QMainWindow>
#include <QPointer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "window/main_window_logic.h"
#include "window/view.h"

class QAction;
class QEventLoop;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace quorvane::qt_view {

class AboutBox;
class ComparisonProgressDialog;
class DirectoryListBox;
class DirectoryRecordDialog;
class DriveComboBox;
class EntryLinesList;
class FileListBox;
class HelpWindow;
class InputGate;
class ResultList;

// The main window: the Qt view of the window logic (window::MainWindowLogic),
// which holds what the window means. This class builds the controls and the
// menu from the logic's tables, shows what the logic holds, and passes on
// what the user did: each menu item and button runs its window::Command
// through the logic, as the menu table (window::MainMenu) names it.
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
// Menu items keep their component names (N1, AS1 ...) as object names.
class MainWindow : public QMainWindow, private window::MainView {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void setAboutBox(AboutBox* box) { aboutBox_ = box; }
    void setDirectoryRecordDialog(DirectoryRecordDialog* dialog) { recordDialog_ = dialog; }

    window::MainWindowLogic& logic() { return *logic_; }
    QString helpFile() const;
    HelpWindow* helpWindow() const { return helpWindow_; }

    // The help file's name for a program file: its extension replaced by
    // ".HLP"; the bare name when no such file exists.
    static QString HelpFileFor(const QString& programFile);

  public slots:
    // Runs the comparison (F5, the Compare button) and returns once it has
    // ended and its report shows.
    void compare();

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
    // What the logic asks of its view.
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    std::optional<std::string> chooseFile(const window::FileDialogSetup& dialog) override;
    void reportChanged() override;
    void paneChanged(Side side) override;
    void modeChanged() override;
    void commandsChanged() override;
    void comparisonStarted() override;
    void comparisonEnded() override;
    void showProgress() override;
    void progressChanged() override;
    void closeProgress() override;
    void waitFor(const std::function<void()>& work) override;
    int textWidth(std::string_view line) const override;
    void post(std::function<void()> work) override;
    void runAfter(std::chrono::milliseconds delay, std::function<void()> work) override;
    void putOnClipboard(const std::string& text) override;
    void showRecordDialog() override;
    void showAboutBox() override;
    void showHelp(const std::string& helpFile) override;
    void openWebAddress(const std::string& address) override;
    void closeWindow() override;

    void buildControls();
    void buildMenu();
    void run(window::Command command);
    void showFileInformation(Side side);

    std::unique_ptr<window::MainWindowLogic> logic_;
    QFont resultFont_;
    int shownExtent_ = -1;
    std::unique_ptr<InputGate> inputGate_;
    QEventLoop* comparisonLoop_ = nullptr;
    // A button that had the focus when a comparison greyed it gets it back.
    QPointer<QWidget> focusWhileGreyed_;
    ComparisonProgressDialog* progressDialog_ = nullptr;
    std::vector<std::pair<QAction*, window::Command>> actions_;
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

}  // namespace quorvane::qt_view
