#pragma once

#include <QMainWindow>
#include <string>
#include <vector>

#include "core/comparison_core.h"

class QAction;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quorvane::ui {

class DirectoryListBox;
class EntryLinesBox;
class DriveComboBox;
class FileListBox;
class HelpWindow;
class ResultListBox;
class TForm2;
class TForm3;

// The main window: two directory panes, the result list and the Compare
// button, with the menu. Each command is a slot named after its component;
// the menu, the buttons and the lists run them under the standard error box.
class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void setAboutBox(TForm2* form) { aboutBox_ = form; }
    void setSaveDialog(TForm3* form) { saveDialog_ = form; }

    ComparisonCore& core() { return core_; }
    const QString& helpFile() const { return helpFile_; }
    bool dataFileMode() const;
    // What the save dialog lists and where it reads: pane A's file list.
    const std::vector<std::string>& paneAFileNames() const;
    const std::string& paneAFileDirectory() const;
    // Directory A: pane A's directory list.
    const std::string& paneADirectory() const;
    HelpWindow* helpWindow() const { return helpWindow_; }

    // The help file's name for a program file: its extension replaced by
    // ".HLP"; the bare name when no such file exists.
    static QString HelpFileFor(const QString& programFile);

  public slots:
    void N1Click();
    void Copy1Click();
    void T1Click();
    void N4Click();
    void Exit1Click();
    void FileListBox1Click();
    void FileListBox2Click();
    void SyncDriveBoxes();
    void A1Click();
    void B1Click();
    void A2Click();
    void B2Click();
    void A3Click();
    void B3Click();
    void AB1Click();
    void BA1Click();
    void AS1Click();
    void AO1Click();
    void Button2Click();
    void SearchforHelpOn1Click();
    void quorvanehomepage1Click();
    void About1Click();
    // The first dropped item's directory goes to pane B.
    void FormDropFiles(const std::vector<std::string>& droppedPaths);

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
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void buildControls();
    void buildMenu();
    QAction* addCommand(QMenu* menu, const char* objectName, const QString& caption,
                        const QKeySequence& key, void (TForm1::*handler)());
    void showFileInformation(FileListBox* list);
    void showResultLines();

    ComparisonCore core_;
    QString helpFile_;
    TForm2* aboutBox_ = nullptr;
    TForm3* saveDialog_ = nullptr;
    HelpWindow* helpWindow_ = nullptr;

    QWidget* surface_ = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    DriveComboBox* DriveComboBox1 = nullptr;
    DirectoryListBox* DirectoryListBox1 = nullptr;
    FileListBox* FileListBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    DriveComboBox* DriveComboBox2 = nullptr;
    DirectoryListBox* DirectoryListBox2 = nullptr;
    FileListBox* FileListBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    EntryLinesBox* ListBox2 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
    ResultListBox* ListBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
};

}  // namespace quorvane::ui
