/*
 * Builds the main window, two directory panes around a result list, and runs its commands. Menu
 * entries, buttons and file clicks reach their slots through RunGuarded, so a slot may let an
 * exception escape. A comparison takes its directories from the panes, lets core_ fill resultLines
 * and then shows those lines in ListBox1; copying and saving read resultLines, not the list.
 * Opening a data file hides pane A and shows GroupBox3 in its place, and that frame being hidden
 * or not is the only record of which comparison N1Click runs.
 */
#include "ui/Uunit1.h"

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

#include "core/file_info_message.h"
#include "core/report_text.h"
#include "datafile/data_file_reader.h"
#include "platform/desktop_places.h"
#include "platform/paths.h"
#include "ui/Aunit2.h"
#include "ui/DirectoryListBox.h"
#include "ui/DriveComboBox.h"
#include "ui/EntryLinesBox.h"
#include "ui/FileListBox.h"
#include "ui/HelpWindow.h"
#include "ui/ResultListBox.h"
#include "ui/Unit3.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/homepage.h"
#include "ui/qt_text.h"
#include "ui/user_dialogs.h"

namespace quorvane::ui {
namespace {

// The client size leaves out the menu bar, whose height the constructor adds.
constexpr int kClientWidth = 599;
constexpr int kClientHeight = 271;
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

// Removes every ampersand for use in accessible names: "&A ﾃﾞｨﾚｸﾄﾘ" gives "A ﾃﾞｨﾚｸﾄﾘ", and a
// caption ending in "(&G)" ends in "(G)".
QString WithoutMnemonic(QString caption) { return caption.remove(QLatin1Char('&')); }

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("quorvane"));
    setFont(WindowFont());
    core_.SearchAttr = 0;
    buildControls();
    buildMenu();
    // Must follow buildMenu, since the bar's size hint depends on its entries; adding that height
    // keeps the full 271 pixels for surface_.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    FormCreate();
}

TForm1::~TForm1() { FormDestroy(); }

// Called from the destructor body, while the child controls still exist; QWidget's own destructor
// deletes them later.
void TForm1::FormDestroy() {
    // The window is going: losing the focus now must not reach its handlers.
    DriveComboBox1->disconnect(this);
    DriveComboBox2->disconnect(this);
    // The help window is created without a parent, so this delete is what frees it; deleting null
    // is harmless if help was never opened.
    delete helpWindow_;  // closes the help window
    helpWindow_ = nullptr;
}

const std::vector<std::string>& TForm1::paneAFileNames() const { return FileListBox1->names(); }
const std::string& TForm1::paneAFileDirectory() const { return FileListBox1->directory(); }
const std::string& TForm1::paneADirectory() const { return DirectoryListBox1->directory(); }

QString TForm1::HelpFileFor(const QString& programFile) {
    // Only a dot after the last slash starts an extension: "/opt/tool.exe" gives "/opt/tool.HLP",
    // while "/opt/app.d/tool" keeps its directory's dot and gives "/opt/app.d/tool.HLP".
    const qsizetype slash = programFile.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = programFile.lastIndexOf(QLatin1Char('.'));
    const QString helpFile =
        (dot > slash ? programFile.left(dot) : programFile) + QStringLiteral(".HLP");
    if (QFileInfo::exists(helpFile)) return helpFile;
    // With no slash in the name, slash is -1 and mid(0) returns all of it.
    return helpFile.mid(slash + 1);
}

void TForm1::FormCreate() {
    helpFile_ = HelpFileFor(QCoreApplication::applicationFilePath());
    core_.SearchAttr = 63;
}

void TForm1::FormShow() { setAcceptDrops(true); }

// isHidden answers for the hide() and show() calls on the frame itself, whereas isVisible would
// also be false while the whole window is not shown.
bool TForm1::dataFileMode() const { return !GroupBox3->isHidden(); }

void TForm1::buildControls() {
    surface_ = new QWidget(this);
    surface_->setObjectName(QStringLiteral("Form1Surface"));
    surface_->setFixedSize(kClientWidth, kClientHeight);
    // Without tracking, move events come only while a mouse button is held, and eventFilter could
    // not resync the drive boxes as the pointer crosses the surface.
    surface_->setMouseTracking(true);
    surface_->installEventFilter(this);
    setCentralWidget(surface_);

    const QString captionA = QStringLiteral("&A ﾃﾞｨﾚｸﾄﾘ");
    const QString captionB = QStringLiteral("&B ﾃﾞｨﾚｸﾄﾘ");
    // Creates one pane and stores its controls in the caller's members through the pointer
    // references. The links run both ways: drive box and directory list know each other, and so do
    // directory list and file list. Both panes share the inner layout; only left differs, 8 for A
    // and 416 for B.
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
        drive->setDirList(dirs);
        dirs->setDriveBox(drive);
        dirs->setFileList(files);
        files->setDirList(dirs);
        connect(drive, &DriveComboBox::exited, this, &TForm1::SyncDriveBoxes);
    };
    buildPane(GroupBox1, DriveComboBox1, DirectoryListBox1, FileListBox1, "GroupBox1",
              "DriveComboBox1", "DirectoryListBox1", "FileListBox1", captionA, 8);
    buildPane(GroupBox2, DriveComboBox2, DirectoryListBox2, FileListBox2, "GroupBox2",
              "DriveComboBox2", "DirectoryListBox2", "FileListBox2", captionB, 416);

    // The frame has the same rectangle as pane A's group, because the two take turns. They also
    // share the mnemonic A, which stays unambiguous since Qt ignores the shortcuts of hidden
    // widgets.
    const QString captionData = QStringLiteral("&A ﾃﾞｨﾚｸﾄﾘ ﾃﾞｰﾀ　ﾌｧｲﾙ");
    GroupBox3 = Named(new QGroupBox(captionData, surface_), "GroupBox3",
                      WithoutMnemonic(captionData), {8, 0, 177, 265});
    ListBox2 = Named(new EntryLinesBox(GroupBox3), "ListBox2", WithoutMnemonic(captionData),
                     {8, 16, 161, 209});
    Button2 = Named(new QPushButton(QStringLiteral("閉じる(&C)"), GroupBox3), "Button2",
                    QStringLiteral("閉じる"), {8, 232, 81, 25});
    Button2->setToolTip(QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ参照ﾓｰﾄﾞを終了する"));
    connect(Button2, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { Button2Click(); }); });
    GroupBox3->hide();

    const QString compare = QStringLiteral("2つのﾃﾞｨﾚｸﾄﾘを比較する(&G)");
    Button1 = Named(new QPushButton(compare, surface_), "Button1", WithoutMnemonic(compare),
                    {192, 240, 217, 25});
    connect(Button1, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { N1Click(); }); });

    ListBox1 = Named(new ResultListBox(surface_), "ListBox1", QStringLiteral("比較結果"),
                     {192, 8, 217, 225});
    ListBox1->setToolTip(QStringLiteral("比較結果"));
    ListBox1->setFont(ResultFont());

    Memo1 =
        Named(new QPlainTextEdit(surface_), "Memo1", QStringLiteral("Memo1"), {256, 24, 137, 121});
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->hide();

    // The tab order of the layout: pane A, pane B, the data-file frame, Button1, ListBox1.
    setTabOrder(DriveComboBox1, DirectoryListBox1);
    // Each call puts its second widget straight after its first, so the calls must run as a chain
    // from front to back; in another order a later call could undo an earlier link.
    setTabOrder(DirectoryListBox1, FileListBox1);
    setTabOrder(FileListBox1, DriveComboBox2);
    setTabOrder(DriveComboBox2, DirectoryListBox2);
    setTabOrder(DirectoryListBox2, FileListBox2);
    setTabOrder(FileListBox2, ListBox2);
    setTabOrder(ListBox2, Button2);
    setTabOrder(Button2, Button1);
    setTabOrder(Button1, ListBox1);

    connect(FileListBox1, &FileListBox::fileChosen, this,
            [this] { RunGuarded(this, [this] { FileListBox1Click(); }); });
    connect(FileListBox2, &FileListBox::fileChosen, this,
            [this] { RunGuarded(this, [this] { FileListBox2Click(); }); });

    // A group's mnemonic focuses its first control, not the one used last.
    for (QGroupBox* group : {GroupBox1, GroupBox2, GroupBox3}) group->installEventFilter(this);

    // Both panes start at the process's current directory.
    const std::string start = PathBytes(QDir::currentPath());
    for (FileListBox* files : {FileListBox1, FileListBox2}) {
        // A current directory that cannot be applied sends the pane to the root, so the window
        // still opens. An error from the root itself is not caught here and leaves the
        // constructor.
        try {
            files->ApplyFilePath(start);
        } catch (const std::exception&) {
            files->ApplyFilePath("/");
        }
    }
}

QAction* TForm1::addCommand(QMenu* menu, const char* objectName, const QString& caption,
                            const QKeySequence& key, void (TForm1::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(objectName));
    // An empty key, passed as {}, leaves the entry without a shortcut.
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // A null handler gives an entry that does nothing when chosen. The handler is captured by
    // value, because the action outlives this call.
    if (handler)
        connect(action, &QAction::triggered, this,
                [this, handler] { RunGuarded(this, [&] { (this->*handler)(); }); });
    return action;
}

void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    // The component name goes on the action that stands for the menu in its bar or parent menu,
    // not on the QMenu itself.
    file->menuAction()->setObjectName(QStringLiteral("File1"));
    addCommand(file, "N1", QStringLiteral("2つのﾃﾞｨﾚｸﾄﾘを比較する(&G)"), QKeySequence(Qt::Key_F5),
               &TForm1::N1Click);
    addCommand(file, "AS1", QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ情報を保存(&S)..."),
               QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::AS1Click);
    addCommand(file, "AO1", QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ情報を開く(&O)..."),
               QKeySequence(Qt::CTRL | Qt::Key_O), &TForm1::AO1Click);
    addCommand(file, "T1", QStringLiteral("比較結果を保存する(&T)..."),
               QKeySequence(Qt::CTRL | Qt::Key_W), &TForm1::T1Click);
    addCommand(file, "N4", QStringLiteral("最新の情報に更新(&R)"),
               QKeySequence(Qt::CTRL | Qt::Key_U), &TForm1::N4Click);
    file->addSeparator()->setObjectName(QStringLiteral("N2"));
    addCommand(file, "Exit1", QStringLiteral("終了(&X)"), {}, &TForm1::Exit1Click);

    QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
    edit->menuAction()->setObjectName(QStringLiteral("Edit1"));
    addCommand(edit, "Copy1", QStringLiteral("比較結果をｺﾋﾟｰ(&C)"),
               QKeySequence(Qt::CTRL | Qt::Key_C), &TForm1::Copy1Click);

    QMenu* dirs = bar->addMenu(QStringLiteral("ﾃﾞｨﾚｸﾄﾘ(&D)"));
    dirs->menuAction()->setObjectName(QStringLiteral("D1"));
    QMenu* windows = dirs->addMenu(QStringLiteral("Windowsﾃﾞｨﾚｸﾄﾘ(&W)"));
    windows->menuAction()->setObjectName(QStringLiteral("WindowsW1"));
    addCommand(windows, "A1", QStringLiteral("&A"), QKeySequence(Qt::CTRL | Qt::Key_A),
               &TForm1::A1Click);
    addCommand(windows, "B1", QStringLiteral("&B"), QKeySequence(Qt::CTRL | Qt::Key_B),
               &TForm1::B1Click);
    QMenu* system = dirs->addMenu(QStringLiteral("Windows Systemﾃﾞｨﾚｸﾄﾘ(&S)"));
    system->menuAction()->setObjectName(QStringLiteral("WindowsSystemS1"));
    addCommand(system, "A2", QStringLiteral("&A"), QKeySequence(Qt::CTRL | Qt::Key_D),
               &TForm1::A2Click);
    addCommand(system, "B2", QStringLiteral("&B"), QKeySequence(Qt::CTRL | Qt::Key_E),
               &TForm1::B2Click);
    QMenu* desktop = dirs->addMenu(QStringLiteral("ﾃﾞｽｸﾄｯﾌﾟ(&D)"));
    desktop->menuAction()->setObjectName(QStringLiteral("C1"));
    addCommand(desktop, "A3", QStringLiteral("&A"), {}, &TForm1::A3Click);
    addCommand(desktop, "B3", QStringLiteral("&B"), {}, &TForm1::B3Click);
    addCommand(dirs, "AB1", QStringLiteral("A->B (&A)"), QKeySequence(Qt::CTRL | Qt::Key_F),
               &TForm1::AB1Click);
    addCommand(dirs, "BA1", QStringLiteral("B->A (&B)"), QKeySequence(Qt::CTRL | Qt::Key_G),
               &TForm1::BA1Click);

    QMenu* help = bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    help->menuAction()->setObjectName(QStringLiteral("Help1"));
    addCommand(help, "SearchforHelpOn1", QStringLiteral("ﾄﾋﾟｯｸの検索(&H)"),
               QKeySequence(Qt::Key_F1), &TForm1::SearchforHelpOn1Click);
    addCommand(help, "quorvanehomepage1", QStringLiteral("quorvane　homepage(&M)"), {},
               &TForm1::quorvanehomepage1Click);
    help->addSeparator()->setObjectName(QStringLiteral("N3"));
    addCommand(help, "About1", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), {}, &TForm1::About1Click);
}

// ListBox1 is only a view of core_.resultLines; code that clears one must clear the other, or
// Copy1Click and T1Click would use lines that are no longer shown.
void TForm1::showResultLines() { ListBox1->setLines(core_.resultLines); }

void TForm1::N1Click() {
    // The counters and both copies of the last result go first, so a run that fails early cannot
    // leave old blocks on screen.
    core_.SameNameCount = 0;
    core_.DiffCount = 0;
    core_.resultLines.clear();
    ListBox1->clearLines();
    // Override cursors form a stack, so the normal path and the error path must each restore this
    // one exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // In data-file mode the loaded entry lines stand in for directory A; directory B comes
        // from its pane in both modes.
        if (dataFileMode())
            core_.CompareDataFile(DirectoryListBox2->directory(), ListBox2->lines());
        else
            core_.CompareDirectories(DirectoryListBox1->directory(),
                                     DirectoryListBox2->directory());
    } catch (...) {
        // The blocks found before the error stay; the scroll range stays as it was.
        showResultLines();
        QApplication::restoreOverrideCursor();
        // Rethrown so that the RunGuarded around this slot, for the button and the menu entry
        // alike, gets the error after the cursor is back.
        throw;
    }
    showResultLines();
    // Measured in the list's own font, which differs from the window's. A widest line of 300
    // pixels gives an extent of 328, and an empty result gives 28, so a long extent from an
    // earlier run does not linger.
    const QFontMetrics metrics(ListBox1->font());
    int widest = 0;
    for (const auto& line : core_.resultLines)
        widest = std::max(widest, metrics.horizontalAdvance(ToQt(line)));
    ListBox1->setHorizontalExtent(widest + kExtentMargin);
    QApplication::restoreOverrideCursor();
}

void TForm1::Copy1Click() {
    // With nothing to copy the clipboard keeps what it held.
    if (core_.resultLines.empty()) return;
    QGuiApplication::clipboard()->setText(ToQt(ReportText(core_.resultLines)));
}

void TForm1::T1Click() {
    const QString path = Dialogs().saveFileName(
        this,
        {QStringLiteral("TXT"), QStringLiteral("ﾃｷｽﾄ文書 (*.txt)"), /*confirmOverwrite=*/false});
    if (path.isEmpty()) return;
    if (SaveReport(PathBytes(path), core_.resultLines))
        Dialogs().message(this, QLatin1String(kCannotSaveMessage));
}

// Refreshes both panes and drops the result, which describes the directories as they were read
// before. The counters in core_ keep their values until N1Click resets them.
void TForm1::N4Click() {
    DriveComboBox1->update();
    DirectoryListBox1->rebuild();
    DriveComboBox2->update();
    DirectoryListBox2->rebuild();
    core_.resultLines.clear();
    ListBox1->clearLines();
}

void TForm1::Exit1Click() { close(); }

void TForm1::showFileInformation(FileListBox* list) {
    const int index = list->selectedIndex();
    // Must come before the cast below, which would turn a negative index into a huge one. The
    // selected row is used directly as an index into names(), so the two must keep the same order.
    if (index < 0) return;
    const std::string text =
        FileInfoMessage(core_, list->directory(), list->names()[static_cast<std::size_t>(index)],
                        VersionLookup::WithFallback);
    Dialogs().message(this, ToQt(text));
}

void TForm1::FileListBox1Click() { showFileInformation(FileListBox1); }
void TForm1::FileListBox2Click() { showFileInformation(FileListBox2); }

// Makes each drive box agree with its directory list; the directory wins. It runs when a drive box
// reports exited and on every mouse move over the surface, so a box that already agrees is left
// alone.
void TForm1::SyncDriveBoxes() {
    for (auto [drive, dirs] : {std::pair{DriveComboBox1, DirectoryListBox1},
                               std::pair{DriveComboBox2, DirectoryListBox2}}) {
        if (drive->drive() != drive->driveOf(dirs->directory()))
            drive->showDriveOf(dirs->directory());
    }
}

// Entries for A act on pane 1 and those for B on pane 2. Each goes through the file list's
// ApplyFilePath, and an error from it ends up in the RunGuarded set up by addCommand.
void TForm1::A1Click() { FileListBox1->ApplyFilePath(WindowsDirectory()); }
void TForm1::B1Click() { FileListBox2->ApplyFilePath(WindowsDirectory()); }
void TForm1::A2Click() { FileListBox1->ApplyFilePath(SystemDirectory()); }
void TForm1::B2Click() { FileListBox2->ApplyFilePath(SystemDirectory()); }
void TForm1::A3Click() { FileListBox1->ApplyFilePath(GetDesktopDirectory()); }
void TForm1::B3Click() { FileListBox2->ApplyFilePath(GetDesktopDirectory()); }
// The arrow copies no files: pane B is pointed at the directory pane A shows, and BA1Click does
// the reverse.
void TForm1::AB1Click() { FileListBox2->ApplyFilePath(FileListBox1->directory()); }
void TForm1::BA1Click() { FileListBox1->ApplyFilePath(FileListBox2->directory()); }

void TForm1::AS1Click() {
    // The dialog is handed in through setSaveDialog; until then the command does nothing.
    if (saveDialog_) saveDialog_->exec();
}

void TForm1::AO1Click() {
    const QString path = Dialogs().openFileName(
        this, {QStringLiteral("dat"), QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ ﾌｧｲﾙ (*.dat)"),
               /*confirmOverwrite=*/false});
    if (path.isEmpty()) return;
    // Cleared before the read, so a wrong header or an exception leaves no old entries. The frames
    // are not switched in that case: pane A stays if it was showing, and an open data-file frame
    // stays up, now empty.
    ListBox2->clearLines();
    DataFileContents contents = ReadDataFile(PathBytes(path));
    if (contents.wrongHeader) {
        Dialogs().message(this, ToQt(std::string(kWrongHeaderMessage)));
        return;
    }
    ListBox2->setLines(std::move(contents.entryLines));
    // From here dataFileMode() is true and N1Click compares against the entry lines. Pane A is
    // only hidden, so it keeps its directory for Button2Click to bring back.
    GroupBox1->hide();
    GroupBox3->show();
}

void TForm1::Button2Click() {
    ListBox2->clearLines();
    GroupBox1->show();
    // Hiding the frame is what ends data-file mode; there is no separate flag to reset.
    GroupBox3->hide();
}

void TForm1::SearchforHelpOn1Click() {
    // Created at the first request and then reused. The file is opened again each time, and raise
    // and activateWindow bring forward a window that is already open behind others.
    if (!helpWindow_) helpWindow_ = new HelpWindow;
    helpWindow_->openFile(helpFile_);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void TForm1::quorvanehomepage1Click() { OpenWebAddress(QLatin1String(kHomepageAddress)); }

void TForm1::About1Click() {
    if (aboutBox_) aboutBox_->exec();
}

void TForm1::FormDropFiles(const std::vector<std::string>& droppedPaths) {
    // Only the first path counts: "/data/a.txt" sends pane B to "/data", and "/a.txt" sends it to
    // "/". The list is empty when a drop held no local files.
    if (droppedPaths.empty()) return;
    // The directory part of the first item, without its final "/" unless it is the root.
    FileListBox2->ApplyFilePath(ParentDirectory(droppedPaths.front()));
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window, and must not move it.
    if (!event->spontaneous()) {
        // Static, so centring happens once per process and not once per window; a later show keeps
        // the place the user chose.
        static bool centred = false;
        if (!centred && screen()) {
            // Subtracting the window's own centre turns the screen's centre into a top-left
            // corner. With 1920 by 1040 available at the origin and a 21-pixel menu bar, (959,
            // 519) minus (299, 145) gives (660, 374).
            move(screen()->availableGeometry().center() - rect().center());
            centred = true;
        }
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Sent only if the event is still accepted after the base handler, so a refused close does not
    // announce itself.
    if (event->isAccepted()) emit closed();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Lets in anything that carries URLs; dropEvent sorts out which of them are local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    // Web links and other remote URLs are skipped. If nothing is left, FormDropFiles gets an empty
    // list and pane B stays where it is.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(PathBytes(url.toLocalFile()));
    event->acceptProposedAction();
    RunGuarded(this, [&] { FormDropFiles(paths); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Not consumed: the move event goes on to the base class below.
    if (watched == surface_ && event->type() == QEvent::MouseMove) SyncDriveBoxes();
    if (event->type() == QEvent::Shortcut) {
        // The casts give the branches one common pointer type. For surface_ the result is null,
        // and the event takes the normal route.
        QWidget* first = watched == GroupBox1   ? static_cast<QWidget*>(DriveComboBox1)
                         : watched == GroupBox2 ? static_cast<QWidget*>(DriveComboBox2)
                         : watched == GroupBox3 ? static_cast<QWidget*>(ListBox2)
                                                : nullptr;
        if (first) {
            first->setFocus(Qt::ShortcutFocusReason);
            // Returning true keeps the group box from handling its mnemonic itself and moving the
            // focus again.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace quorvane::ui
