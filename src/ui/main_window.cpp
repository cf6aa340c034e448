/*
 * Builds the program's fixed-size window and carries out its commands. Menu items, buttons and
 * file choices reach their handlers through RunGuarded(), and the handlers work on the panes and
 * core_. A comparison runs in the background and fills core_.resultLines, which the result list
 * shows and which copying and saving take as the report, so the list must be told when those lines
 * change. Whether the data-file frame is hidden decides what stands for side A. Closing during a
 * comparison first asks it to stop; compare() then closes the window once the run has ended.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/errors.h"
#include "core/file_info_message.h"
#include "core/report_text.h"
#include "datafile/data_file_reader.h"
#include "platform/desktop_places.h"
#include "platform/paths.h"
#include "ui/about_box.h"
#include "ui/background_run.h"
#include "ui/comparison_progress_dialog.h"
#include "ui/directory_list_box.h"
#include "ui/directory_record_dialog.h"
#include "ui/drive_combo_box.h"
#include "ui/entry_lines_list.h"
#include "ui/error_box.h"
#include "ui/file_list_box.h"
#include "ui/fonts.h"
#include "ui/help_window.h"
#include "ui/homepage.h"
#include "ui/qt_text.h"
#include "ui/result_list.h"
#include "ui/user_dialogs.h"

namespace quorvane::ui {
namespace {

constexpr int kClientWidth = 599;
constexpr int kClientHeight = 271;
// Added to the widest line's pixel width to give the result list's horizontal extent: 300 pixels
// of text make an extent of 328.
constexpr int kExtentMargin = 28;
const QString kFileListHint = QStringLiteral("ｸﾘｯｸすると、ﾊﾞｰｼﾞｮﾝ情報");

// Every control is found by its component name, by tests and screen readers
// alike; its accessible name says what a person needs to know.
template <typename W>
W* Named(W* widget, const char* component, const QString& accessibleName, QRect place) {
    widget->setObjectName(QLatin1String(component));
    widget->setAccessibleDescription(QLatin1String(component));
    widget->setAccessibleName(accessibleName);
    widget->setGeometry(place);
    return widget;
}

// Removes every "&", so "(&G)" becomes "(G)"; screen readers get the caption without its shortcut
// mark.
QString WithoutMnemonic(QString caption) { return caption.remove(QLatin1Char('&')); }

// The wait cursor for as long as the object lives.
class WaitCursor {
  public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. That is why the
    // class cannot be copied: a copy would restore twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Tells the result list that its lines changed once a comparison is done,
// however it ends.
class LinesShownWhenDone {
  public:
    // Keeps a reference to the lines, not a copy, so the vector must outlive this object and is
    // read only when now() runs.
    LinesShownWhenDone(ResultList& list, const std::vector<std::string>& lines)
        : list_(&list), lines_(lines) {}
    ~LinesShownWhenDone() { now(); }
    LinesShownWhenDone(const LinesShownWhenDone&) = delete;
    LinesShownWhenDone& operator=(const LinesShownWhenDone&) = delete;
    // Shows the lines at most once: the pointer is cleared afterwards, so the destructor does
    // nothing after an explicit call.
    void now() {
        if (list_) list_->showLines(lines_);
        list_ = nullptr;
    }

  private:
    ResultList* list_;
    const std::vector<std::string>& lines_;
};

// The width of the widest line in font, in pixels.
int WidestLine(const QFont& font, const std::vector<std::string>& lines) {
    // The width comes from the font alone, without touching a widget, so compare() can call this
    // from its background work. No lines give 0.
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, metrics.horizontalAdvance(ToQt(line)));
    return widest;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("quorvane"));
    setFont(WindowFont());
    // Stays 0 while the controls and the menu are built; the last line of the constructor raises
    // it.
    core_.SearchAttr = 0;
    buildControls();
    buildMenu();
    // Must follow buildMenu(), so that the size hint counts the finished menu bar. The bar's
    // height is added on top, which leaves the controls their full 271 pixels: a bar of 22 makes
    // the window 293 high.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    // Once the window is built: the help file's name, and every kind of entry
    // taking part in a comparison.
    helpFile_ = HelpFileFor(QCoreApplication::applicationFilePath());
    core_.SearchAttr = 63;
}

MainWindow::~MainWindow() {
    // The window is going: losing the focus now must not reach its handlers.
    paneADrive_->disconnect(this);
    paneBDrive_->disconnect(this);
    // The help window is created without a parent, so Qt does not delete it along with this
    // window's children. The pointer is null when help was never opened, which delete accepts.
    delete helpWindow_;  // closes the help window
}

const std::vector<std::string>& MainWindow::paneAFileNames() const { return paneAFiles_->names(); }
const std::string& MainWindow::paneAFileDirectory() const { return paneAFiles_->directory(); }
const std::string& MainWindow::paneADirectory() const { return paneADirectories_->directory(); }

// A dot counts as the start of an extension only after the last slash. "/opt/app/tool.exe" gives
// "/opt/app/tool.HLP", while in "/opt/v1.2/tool" the dot at 7 lies before the slash at 9, so the
// whole name is kept and gives "/opt/v1.2/tool.HLP". Without any slash the index is -1, and mid(0)
// returns the full name.
QString MainWindow::HelpFileFor(const QString& programFile) {
    const qsizetype slash = programFile.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = programFile.lastIndexOf(QLatin1Char('.'));
    const QString helpFile =
        (dot > slash ? programFile.left(dot) : programFile) + QStringLiteral(".HLP");
    if (QFileInfo::exists(helpFile)) return helpFile;
    return helpFile.mid(slash + 1);
}

// The frame's own hidden flag is the only record of the mode. isHidden() is asked rather than
// isVisible(), which would also be false while the main window itself is not shown.
bool MainWindow::dataFileMode() const { return !dataFileFrame_->isHidden(); }

void MainWindow::buildControls() {
    surface_ = new QWidget(this);
    surface_->setObjectName(QStringLiteral("Form1Surface"));
    surface_->setFixedSize(kClientWidth, kClientHeight);
    // Without tracking, mouse moves arrive only while a button is held, and eventFilter() could
    // not put the drive boxes back as the pointer passes.
    surface_->setMouseTracking(true);
    surface_->installEventFilter(this);
    setCentralWidget(surface_);

    const QString captionA = QStringLiteral("&A ﾃﾞｨﾚｸﾄﾘ");
    const QString captionB = QStringLiteral("&B ﾃﾞｨﾚｸﾄﾘ");
    // Builds one pane of four controls and stores them through the reference parameters in the
    // members of pane A or B. Both panes share the inner layout and differ in names, caption and
    // left edge.
    auto buildPane = [&](QGroupBox*& group, DriveComboBox*& drive, DirectoryListBox*& dirs,
                         FileListBox*& files, const char* groupName, const char* driveName,
                         const char* dirName, const char* fileName, const QString& caption,
                         int left) {
        const QString pane = WithoutMnemonic(caption);
        group = Named(new QGroupBox(caption, surface_), groupName, pane, {left, 0, 177, 265});
        drive = Named(new DriveComboBox(group), driveName, pane + QStringLiteral(" ドライブ"),
                      {8, 16, 160, 18});
        dirs = Named(new DirectoryListBox(group), dirName, pane + QStringLiteral(" フォルダ"),
                     {8, 40, 160, 153});
        files = Named(new FileListBox(group), fileName, pane + QStringLiteral(" ファイル"),
                      {8, 200, 161, 57});
        files->setToolTip(kFileListHint);
        // The three lists are linked in both directions. Later code sets a pane's path on its file
        // list alone and compare() reads it from the directory list, so a missing link would let
        // the two drift apart.
        drive->setDirList(dirs);
        dirs->setDriveBox(drive);
        dirs->setFileList(files);
        files->setDirList(dirs);
        // Leaving the drive box without a change of directory would leave it on the wrong drive;
        // this puts it back.
        connect(drive, &DriveComboBox::exited, this, &MainWindow::syncDriveBoxes);
    };
    buildPane(paneAFrame_, paneADrive_, paneADirectories_, paneAFiles_, "GroupBox1",
              "DriveComboBox1", "DirectoryListBox1", "FileListBox1", captionA, 8);
    buildPane(paneBFrame_, paneBDrive_, paneBDirectories_, paneBFiles_, "GroupBox2",
              "DriveComboBox2", "DirectoryListBox2", "FileListBox2", captionB, 416);

    const QString captionData = QStringLiteral("&A ﾃﾞｨﾚｸﾄﾘ ﾃﾞｰﾀ　ﾌｧｲﾙ");
    // Takes the same rectangle as pane A's group, so only one of the two may be shown at a time.
    dataFileFrame_ = Named(new QGroupBox(captionData, surface_), "GroupBox3",
                           WithoutMnemonic(captionData), {8, 0, 177, 265});
    dataFileLines_ = Named(new EntryLinesList(dataFileFrame_), "ListBox2",
                           WithoutMnemonic(captionData), {8, 16, 161, 209});
    closeDataFileButton_ = Named(new QPushButton(QStringLiteral("閉じる(&C)"), dataFileFrame_),
                                 "Button2", QStringLiteral("閉じる"), {8, 232, 81, 25});
    closeDataFileButton_->setToolTip(QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ参照ﾓｰﾄﾞを終了する"));
    connect(closeDataFileButton_, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { closeDataFile(); }); });
    // Hidden explicitly, because showing the window would otherwise show this child as well and
    // dataFileMode() would be true from the start.
    dataFileFrame_->hide();

    const QString compareCaption = QStringLiteral("2つのﾃﾞｨﾚｸﾄﾘを比較する(&G)");
    compareButton_ = Named(new QPushButton(compareCaption, surface_), "Button1",
                           WithoutMnemonic(compareCaption), {192, 240, 217, 25});
    connect(compareButton_, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { compare(); }); });

    resultList_ =
        Named(new ResultList(surface_), "ListBox1", QStringLiteral("比較結果"), {192, 8, 217, 225});
    resultList_->setToolTip(QStringLiteral("比較結果"));
    resultList_->setFont(ResultFont());
    resultList_->showLines(core_.resultLines);

    copyScratch_ =
        Named(new QPlainTextEdit(surface_), "Memo1", QStringLiteral("Memo1"), {256, 24, 137, 121});
    copyScratch_->setFocusPolicy(Qt::NoFocus);
    copyScratch_->hide();

    // The tab order of the layout: pane A, pane B, the data-file frame, the
    // Compare button, the result list.
    setTabOrder(paneADrive_, paneADirectories_);
    // Each call places its second control right after its first, so the calls form a chain and
    // their order matters. A new control has to be linked in between its two neighbours.
    setTabOrder(paneADirectories_, paneAFiles_);
    setTabOrder(paneAFiles_, paneBDrive_);
    setTabOrder(paneBDrive_, paneBDirectories_);
    setTabOrder(paneBDirectories_, paneBFiles_);
    setTabOrder(paneBFiles_, dataFileLines_);
    setTabOrder(dataFileLines_, closeDataFileButton_);
    setTabOrder(closeDataFileButton_, compareButton_);
    setTabOrder(compareButton_, resultList_);

    connect(paneAFiles_, &FileListBox::fileChosen, this,
            [this] { RunGuarded(this, [this] { showPaneAFileInformation(); }); });
    connect(paneBFiles_, &FileListBox::fileChosen, this,
            [this] { RunGuarded(this, [this] { showPaneBFileInformation(); }); });

    // A group's mnemonic focuses its first control, not the one used last.
    for (QGroupBox* group : {paneAFrame_, paneBFrame_, dataFileFrame_})
        group->installEventFilter(this);

    // Both panes start at the process's current directory.
    const std::string start = PathBytes(QDir::currentPath());
    for (FileListBox* files : {paneAFiles_, paneBFiles_}) {
        // A result that tests true sends the pane to the root instead. The second result is not
        // looked at, so the window is built either way.
        if (files->tryApplyFilePath(start)) files->tryApplyFilePath("/");
    }
}

// Adds one menu item whose handler runs under the error box. An empty key leaves the item without
// a shortcut, and a null handler leaves it unconnected. The outer lambda copies the handler, since
// it lives on long after this call has returned.
QAction* MainWindow::addCommand(QMenu* menu, const char* objectName, const QString& caption,
                                const QKeySequence& key, void (MainWindow::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(objectName));
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // The key works wherever the focus is inside this window, not just in one control.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (handler)
        connect(action, &QAction::triggered, this,
                [this, handler] { RunGuarded(this, [&] { (this->*handler)(); }); });
    return action;
}

void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    // The name goes on the menu's action, which is the entry the bar holds, not on the QMenu
    // itself.
    file->menuAction()->setObjectName(QStringLiteral("File1"));
    addCommand(file, "N1", QStringLiteral("2つのﾃﾞｨﾚｸﾄﾘを比較する(&G)"), QKeySequence(Qt::Key_F5),
               &MainWindow::compare);
    addCommand(file, "AS1", QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ情報を保存(&S)..."),
               QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::saveDirectoryRecord);
    addCommand(file, "AO1", QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ情報を開く(&O)..."),
               QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::openDataFile);
    addCommand(file, "T1", QStringLiteral("比較結果を保存する(&T)..."),
               QKeySequence(Qt::CTRL | Qt::Key_W), &MainWindow::saveReport);
    addCommand(file, "N4", QStringLiteral("最新の情報に更新(&R)"),
               QKeySequence(Qt::CTRL | Qt::Key_U), &MainWindow::refresh);
    file->addSeparator()->setObjectName(QStringLiteral("N2"));
    addCommand(file, "Exit1", QStringLiteral("終了(&X)"), {}, &MainWindow::exitProgram);

    QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
    edit->menuAction()->setObjectName(QStringLiteral("Edit1"));
    addCommand(edit, "Copy1", QStringLiteral("比較結果をｺﾋﾟｰ(&C)"),
               QKeySequence(Qt::CTRL | Qt::Key_C), &MainWindow::copyReport);

    QMenu* dirs = bar->addMenu(QStringLiteral("ﾃﾞｨﾚｸﾄﾘ(&D)"));
    dirs->menuAction()->setObjectName(QStringLiteral("D1"));
    QMenu* windows = dirs->addMenu(QStringLiteral("Windowsﾃﾞｨﾚｸﾄﾘ(&W)"));
    windows->menuAction()->setObjectName(QStringLiteral("WindowsW1"));
    // The caption is only a letter because the submenu already names the place. Its shortcut works
    // without opening the menu, so Ctrl+A sends a directory to pane A and is not "select all".
    addCommand(windows, "A1", QStringLiteral("&A"), QKeySequence(Qt::CTRL | Qt::Key_A),
               &MainWindow::windowsDirectoryToA);
    addCommand(windows, "B1", QStringLiteral("&B"), QKeySequence(Qt::CTRL | Qt::Key_B),
               &MainWindow::windowsDirectoryToB);
    QMenu* system = dirs->addMenu(QStringLiteral("Windows Systemﾃﾞｨﾚｸﾄﾘ(&S)"));
    system->menuAction()->setObjectName(QStringLiteral("WindowsSystemS1"));
    addCommand(system, "A2", QStringLiteral("&A"), QKeySequence(Qt::CTRL | Qt::Key_D),
               &MainWindow::systemDirectoryToA);
    addCommand(system, "B2", QStringLiteral("&B"), QKeySequence(Qt::CTRL | Qt::Key_E),
               &MainWindow::systemDirectoryToB);
    QMenu* desktop = dirs->addMenu(QStringLiteral("ﾃﾞｽｸﾄｯﾌﾟ(&D)"));
    desktop->menuAction()->setObjectName(QStringLiteral("C1"));
    addCommand(desktop, "A3", QStringLiteral("&A"), {}, &MainWindow::desktopToA);
    addCommand(desktop, "B3", QStringLiteral("&B"), {}, &MainWindow::desktopToB);
    addCommand(dirs, "AB1", QStringLiteral("A->B (&A)"), QKeySequence(Qt::CTRL | Qt::Key_F),
               &MainWindow::copyPaneAToB);
    addCommand(dirs, "BA1", QStringLiteral("B->A (&B)"), QKeySequence(Qt::CTRL | Qt::Key_G),
               &MainWindow::copyPaneBToA);

    QMenu* help = bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    help->menuAction()->setObjectName(QStringLiteral("Help1"));
    addCommand(help, "SearchforHelpOn1", QStringLiteral("ﾄﾋﾟｯｸの検索(&H)"),
               QKeySequence(Qt::Key_F1), &MainWindow::showHelpTopics);
    addCommand(help, "quorvanehomepage1", QStringLiteral("quorvane　homepage(&M)"), {},
               &MainWindow::openHomepage);
    help->addSeparator()->setObjectName(QStringLiteral("N3"));
    addCommand(help, "About1", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), {}, &MainWindow::showAbout);
}

void MainWindow::compare() {
    // The counts and the old report go first, so that a run which fails early leaves nothing from
    // the run before.
    core_.SameNameCount = 0;
    core_.DiffCount = 0;
    core_.resultLines.clear();
    // Nothing of the report is read while the comparison makes it.
    resultList_->clearLines();
    const WaitCursor waiting;
    // A comparison that stops with an error shows the blocks found before it
    // and leaves the scroll range as it was.
    LinesShownWhenDone shown(*resultList_, core_.resultLines);
    const bool fromDataFile = dataFileMode();
    // Both directories are copied on the window's thread, so the background work does not ask the
    // panes for them.
    const std::string a = paneADirectories_->directory();
    const std::string b = paneBDirectories_->directory();
    const EntryLines& records = dataFileLines_->lines();
    const QFont font = resultList_->font();
    int widest = 0;
    // Events still reach the window while the call below waits, and closeEvent() uses this flag to
    // refuse closing during that time.
    comparing_ = true;
    // An error in the work comes back in ending.error instead of leaving this call as an
    // exception, so the flag below is reset before the error is thrown on.
    const BackgroundEnding ending = RunInBackground(
        this, core_.counters(), [this] { core_.requestStop(); },
        [&] {
            // In data-file mode the loaded records stand for side A and its directory is not used.
            // Only a stop adds a closing line here, such as "... (120 / 500 ﾌｧｲﾙ)"; other errors
            // pass through with the lines as they are.
            try {
                if (fromDataFile)
                    core_.CompareDataFile(b, records);
                else
                    core_.CompareDirectories(a, b);
            } catch (const ComparisonStopped& stopped) {
                // The blocks found so far stay, and the last line says so.
                core_.resultLines.push_back(std::string(stopped.what()) + " (" +
                                            std::to_string(core_.counters().done) + " / " +
                                            std::to_string(core_.counters().total) + " ﾌｧｲﾙ)");
                widest = WidestLine(font, core_.resultLines);
                throw;
            }
            // Measured here, off the window's thread: a report may have a
            // million lines.
            widest = WidestLine(font, core_.resultLines);
        },
        progressDelay_);
    // Must come before the close below, or closeEvent() would refuse the window again.
    comparing_ = false;
    // Queued with a zero timer, so the close comes from the event loop and not from inside this
    // function. It stands before the rethrow because a stopped comparison normally ends in an
    // error, which would skip it.
    if (closeWhenCompared_) QTimer::singleShot(0, this, &QWidget::close);
    if (ending.error) std::rethrow_exception(ending.error);
    // Shows the lines now, ahead of the new scroll range; on the error path the destructor does it
    // and the range stays untouched.
    shown.now();
    resultList_->setHorizontalExtent(widest + kExtentMargin);
}

void MainWindow::copyReport() {
    // With nothing to copy the clipboard keeps what it held.
    if (core_.resultLines.empty()) return;
    QGuiApplication::clipboard()->setText(ToQt(ReportText(core_.resultLines)));
}

void MainWindow::saveReport() {
    const QString path = Dialogs().saveFileName(
        this,
        {QStringLiteral("TXT"), QStringLiteral("ﾃｷｽﾄ文書 (*.txt)"), /*confirmOverwrite=*/false});
    // An empty path means that no file was chosen, and nothing is written.
    if (path.isEmpty()) return;
    // A result that tests true means the report could not be saved.
    if (SaveReport(PathBytes(path), core_.resultLines))
        Dialogs().message(this, QLatin1String(kCannotSaveMessage));
}

// Reads the drives and directories of both panes again, pane A's even while the data-file frame
// covers it. The loaded data-file lines stay. The report is dropped, since it may no longer match
// what the panes list.
void MainWindow::refresh() {
    paneADrive_->update();
    paneADirectories_->rebuild();
    paneBDrive_->update();
    paneBDirectories_->rebuild();
    core_.resultLines.clear();
    // Comes after the clear: the list has to learn that the lines it was showing are gone.
    resultList_->linesChanged();
}

// Goes through closeEvent(), so leaving by the menu during a comparison also stops it first.
void MainWindow::exitProgram() { close(); }

void MainWindow::showFileInformation(FileListBox* list) {
    const int index = list->selectedIndex();
    // Nothing is selected. The check also keeps a negative index from becoming a huge one in the
    // cast below.
    if (index < 0) return;
    const std::string text =
        FileInfoMessage(core_, list->directory(), list->names()[static_cast<std::size_t>(index)],
                        VersionLookup::WithFallback);
    Dialogs().message(this, ToQt(text));
}

void MainWindow::showPaneAFileInformation() { showFileInformation(paneAFiles_); }
void MainWindow::showPaneBFileInformation() { showFileInformation(paneBFiles_); }

void MainWindow::syncDriveBoxes() {
    for (auto [drive, dirs] :
         {std::pair{paneADrive_, paneADirectories_}, std::pair{paneBDrive_, paneBDirectories_}}) {
        // Runs on every mouse move over the surface, so a box is touched only when its drive
        // differs from that of its pane's directory.
        if (drive->drive() != drive->driveOf(dirs->directory()))
            drive->showDriveOf(dirs->directory());
    }
}

// The eight commands from here on set a path on the target pane's file list, and the pane's links
// carry it further. They catch nothing themselves, as addCommand() runs them guarded.
void MainWindow::windowsDirectoryToA() { paneAFiles_->ApplyFilePath(WindowsDirectory()); }
void MainWindow::windowsDirectoryToB() { paneBFiles_->ApplyFilePath(WindowsDirectory()); }
void MainWindow::systemDirectoryToA() { paneAFiles_->ApplyFilePath(SystemDirectory()); }
void MainWindow::systemDirectoryToB() { paneBFiles_->ApplyFilePath(SystemDirectory()); }
void MainWindow::desktopToA() { paneAFiles_->ApplyFilePath(GetDesktopDirectory()); }
void MainWindow::desktopToB() { paneBFiles_->ApplyFilePath(GetDesktopDirectory()); }
void MainWindow::copyPaneAToB() { paneBFiles_->ApplyFilePath(paneAFiles_->directory()); }
void MainWindow::copyPaneBToA() { paneAFiles_->ApplyFilePath(paneBFiles_->directory()); }

void MainWindow::saveDirectoryRecord() {
    // Null until setDirectoryRecordDialog() is called, and the command then does nothing. The
    // window does not delete the dialog.
    if (recordDialog_) recordDialog_->exec();
}

void MainWindow::openDataFile() {
    const QString path = Dialogs().openFileName(
        this, {QStringLiteral("dat"), QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ ﾌｧｲﾙ (*.dat)"),
               /*confirmOverwrite=*/false});
    if (path.isEmpty()) return;
    // Cleared only after a file has been chosen, so cancelling keeps the lines already loaded. If
    // reading throws or the header is wrong, the list stays empty and the mode stays as it was.
    dataFileLines_->clearLines();
    DataFileContents contents = ReadDataFile(PathBytes(path));
    if (contents.wrongHeader) {
        Dialogs().message(this, ToQt(std::string(kWrongHeaderMessage)));
        return;
    }
    dataFileLines_->setLines(std::move(contents.entryLines));
    // The swap is what turns data-file mode on: from here dataFileMode() is true and compare()
    // uses the loaded lines.
    paneAFrame_->hide();
    dataFileFrame_->show();
}

// Hiding the frame ends the mode. Pane A was only hidden, not rebuilt, so compare() goes back to
// the directory it still holds.
void MainWindow::closeDataFile() {
    dataFileLines_->clearLines();
    paneAFrame_->show();
    dataFileFrame_->hide();
}

void MainWindow::showHelpTopics() {
    // Created on first use and kept for later calls. The pointer is not reset anywhere here, so
    // the help window must not delete itself when it is closed.
    if (!helpWindow_) helpWindow_ = new HelpWindow;
    helpWindow_->openFile(helpFile_);
    helpWindow_->show();
    // Brings a help window that is already open, but behind others, to the front.
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void MainWindow::openHomepage() { OpenWebAddress(QLatin1String(kHomepageAddress)); }

void MainWindow::showAbout() {
    if (aboutBox_) aboutBox_->exec();
}

void MainWindow::dropFiles(const std::vector<std::string>& droppedPaths) {
    // Happens when a drop held only web links, for example; front() below needs at least one path.
    if (droppedPaths.empty()) return;
    // The directory part of the first item, without its final "/" unless it is the root.
    paneBFiles_->ApplyFilePath(ParentDirectory(droppedPaths.front()));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // only the program's own show() counts here.
    if (!event->spontaneous()) {
        // Static, so centring happens once per process and a later show leaves the window where
        // the user put it.
        static bool centred = false;
        if (!centred && screen()) {
            // With the free area's centre at (960, 520) and a window of 599 by 293, whose centre
            // is (299, 146), the window moves to (661, 374).
            move(screen()->availableGeometry().center() - rect().center());
            centred = true;
        }
        setAcceptDrops(true);  // each time the window is shown, which is harmless
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (comparing_) {
        // The comparison is asked to stop, as Cancel asks it; the window
        // closes once it has.
        if (auto* progress = findChild<ComparisonProgressDialog*>())
            progress->reject();
        else
            core_.requestStop();
        // Read by compare() after the run, which then closes the window; until then the window
        // stays, as the background work still uses core_.
        closeWhenCompared_ = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // A refused close must not send the signal, since the program's event loop ends on it.
    if (event->isAccepted()) emit closed();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers no drop for a drag that was not accepted here, so plain text, for instance,
    // never gets as far as dropEvent().
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(PathBytes(url.toLocalFile()));
    // Accepted before the directory is applied, so an error there does not change the answer to
    // the drag's source.
    event->acceptProposedAction();
    RunGuarded(this, [&] { dropFiles(paths); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The move is only observed, not consumed, and goes on to the surface as usual.
    if (watched == surface_ && event->type() == QEvent::MouseMove) syncDriveBoxes();
    if (event->type() == QEvent::Shortcut) {
        // Picks the first control of the group whose mnemonic was pressed. The surface is filtered
        // too but has no such control, so it gives null and the event takes its normal way.
        QWidget* first = watched == paneAFrame_      ? static_cast<QWidget*>(paneADrive_)
                         : watched == paneBFrame_    ? static_cast<QWidget*>(paneBDrive_)
                         : watched == dataFileFrame_ ? static_cast<QWidget*>(dataFileLines_)
                                                     : nullptr;
        if (first) {
            first->setFocus(Qt::ShortcutFocusReason);
            // Consumes the event, or the group box would go on to move the focus by its own rule.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace quorvane::ui
