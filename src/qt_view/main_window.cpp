/*
 * Builds the main window from the layout and menu tables and ties it to the window logic. A user's
 * action goes through run() or an event handler to the logic, which answers by calling the view
 * methods here; those read the logic's state afresh and show it. A comparison or a folder read
 * keeps the event loop turning in a nested loop while an InputGate holds the window's keys and
 * clicks, which are replayed once the work has ended. Widgets belong to the GUI thread; other
 * threads reach it through queued calls.
 */
#include "qt_view/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <map>
#include <thread>

#include "qt_view/about_box.h"
#include "qt_view/comparison_progress_dialog.h"
#include "qt_view/directory_list_box.h"
#include "qt_view/directory_record_dialog.h"
#include "qt_view/drive_combo_box.h"
#include "qt_view/entry_lines_list.h"
#include "qt_view/file_list_box.h"
#include "qt_view/fonts.h"
#include "qt_view/from_layout.h"
#include "qt_view/help_window.h"
#include "qt_view/input_gate.h"
#include "qt_view/qt_text.h"
#include "qt_view/result_list.h"
#include "qt_view/user_dialogs.h"
#include "window/help_file.h"

namespace quorvane::qt_view {

using window::Command;

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      resultFont_(ResultFont()) {
    const window::WindowLayout& layout = window::MainWindowLayout();
    setObjectName(Text(layout.name));
    setWindowTitle(Text(layout.caption));
    setFont(WindowFont());
    // Both panes start at the process's current directory.
    window::MainView& view = *this;
    // The logic comes before the controls, since the drive, directory and file boxes are built
    // with a reference to it. The named reference is needed because MainView is a private base,
    // which make_unique could not convert to itself.
    logic_ = std::make_unique<window::MainWindowLogic>(
        view, PathBytes(QDir::currentPath()), PathBytes(QCoreApplication::applicationFilePath()));
    buildControls();
    buildMenu();
    // Text is measured with the font the list really has once it is placed, so that widths match
    // what is shown.
    resultFont_ = resultList_->font();
    // The layout's height covers only the area under the menu bar: a layout 400 high with a menu
    // of 22 gives a window of 422.
    setFixedSize(layout.clientWidth, layout.clientHeight + menuBar()->sizeHint().height());
    for (Side side : {Side::A, Side::B}) paneChanged(side);
    modeChanged();
    reportChanged();
    commandsChanged();
}

MainWindow::~MainWindow() {
    // The window is going: losing the focus now must not reach the logic.
    paneADrive_->disconnect(this);
    paneBDrive_->disconnect(this);
    delete helpWindow_;  // closes the help window
    // The dialog and the gate both refer to the logic, so they go before it.
    delete progressDialog_;
    inputGate_.reset();
    logic_.reset();  // a comparison under way stops first
}

QString MainWindow::helpFile() const { return ToQt(logic_->helpFile()); }

QString MainWindow::HelpFileFor(const QString& programFile) {
    return ToQt(window::HelpFileFor(PathBytes(programFile)));
}

void MainWindow::buildControls() {
    const window::WindowLayout& layout = window::MainWindowLayout();
    surface_ = new QWidget(this);
    surface_->setObjectName(QStringLiteral("Form1Surface"));
    surface_->setFixedSize(layout.clientWidth, layout.clientHeight);
    // Without tracking, Qt reports mouse moves only while a button is down, and eventFilter()
    // would miss the plain moves on which it syncs the drive boxes.
    surface_->setMouseTracking(true);
    surface_->installEventFilter(this);
    setCentralWidget(surface_);

    using Control = window::MainWindowControl;
    // Each control of the layout as it is built, by its place in the table.
    std::vector<QWidget*> built(layout.controls.size(), nullptr);
    auto place = [&]<typename W>(W* widget, Control control) {
        built[window::IndexOf(control)] = Placed(widget, window::ControlOf(control));
        return widget;
    };
    // A frame must be built before the controls inside it: its slot in the table is null until
    // then, and a child would get no parent.
    auto parentOf = [&](Control control) {
        const window::ControlLayout* frame = window::ParentOf(layout, window::ControlOf(control));
        return frame ? built.at(frame->index) : surface_;
    };
    auto caption = [](Control control) { return Text(window::ControlOf(control).caption); };
    auto group = [&](Control control) {
        auto* box = place(new QGroupBox(caption(control), parentOf(control)), control);
        // A group's mnemonic focuses its first control, not the one used last.
        box->installEventFilter(this);
        return box;
    };
    // The frame, drive, directories and files parameters are references to the window's members,
    // so each call fills one pane's four pointers. The signal connections further down need them
    // filled.
    auto pane = [&](Side side, Control frameOf, Control driveOf, Control directoriesOf,
                    Control filesOf, QGroupBox*& frame, DriveComboBox*& drive,
                    DirectoryListBox*& directories, FileListBox*& files) {
        frame = group(frameOf);
        drive = place(new DriveComboBox(*logic_, side, frame), driveOf);
        directories = place(new DirectoryListBox(*logic_, side, frame), directoriesOf);
        files = place(new FileListBox(*logic_, side, frame), filesOf);
        connect(drive, &DriveComboBox::exited, this, [this] { logic_->syncDriveBoxes(); });
    };
    pane(Side::A, Control::PaneAFrame, Control::PaneADrive, Control::PaneADirectories,
         Control::PaneAFiles, paneAFrame_, paneADrive_, paneADirectories_, paneAFiles_);
    pane(Side::B, Control::PaneBFrame, Control::PaneBDrive, Control::PaneBDirectories,
         Control::PaneBFiles, paneBFrame_, paneBDrive_, paneBDirectories_, paneBFiles_);
    connect(paneAFiles_, &FileListBox::fileChosen, this, [this] { showFileInformation(Side::A); });
    connect(paneBFiles_, &FileListBox::fileChosen, this, [this] { showFileInformation(Side::B); });

    dataFileFrame_ = group(Control::DataFileFrame);
    dataFileLines_ = place(new EntryLinesList(dataFileFrame_), Control::DataFileLines);
    closeDataFileButton_ =
        place(new QPushButton(caption(Control::CloseDataFileButton), dataFileFrame_),
              Control::CloseDataFileButton);
    connect(closeDataFileButton_, &QPushButton::clicked, this,
            [this] { run(Command::CloseDataFile); });

    compareButton_ =
        place(new QPushButton(caption(Control::CompareButton), surface_), Control::CompareButton);
    connect(compareButton_, &QPushButton::clicked, this, [this] { run(Command::Compare); });

    resultList_ = place(new ResultList(surface_), Control::ResultList);
    copyScratch_ = place(new QPlainTextEdit(surface_), Control::CopyScratch);

    // The tab order of the layout.
    std::vector<std::pair<int, QWidget*>> stops;
    // A negative tab order keeps a control out of the chain.
    for (const window::ControlLayout& control : layout.controls)
        if (control.tabOrder >= 0) stops.emplace_back(control.tabOrder, built.at(control.index));
    std::sort(stops.begin(), stops.end());
    // setTabOrder links two widgets at a time, so stops 0, 1 and 2 are joined by the calls (0, 1)
    // and (1, 2).
    for (std::size_t i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1].second, stops[i].second);
}

// Relies on the order of the menu table: a submenu must come before its items, because at() throws
// for a parent not yet seen. Separators and commands must name a parent; only a submenu may go
// straight on the bar.
void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    std::map<std::string_view, QMenu*> menus;
    for (const auto& item : window::MainMenu()) {
        QMenu* in = item.parent.empty() ? nullptr : menus.at(item.parent);
        switch (item.kind) {
            case window::MenuItemKind::Submenu: {
                QMenu* menu =
                    in ? in->addMenu(Text(item.caption)) : bar->addMenu(Text(item.caption));
                menu->menuAction()->setObjectName(Text(item.name));
                menus[item.name] = menu;
                break;
            }
            case window::MenuItemKind::Separator:
                in->addSeparator()->setObjectName(Text(item.name));
                break;
            case window::MenuItemKind::Command: {
                QAction* action = in->addAction(Text(item.caption));
                action->setObjectName(Text(item.name));
                if (item.shortcut) {
                    action->setShortcut(KeyOf(item.shortcut));
                    action->setShortcutContext(Qt::WindowShortcut);
                }
                const Command command = item.command;
                connect(action, &QAction::triggered, this, [this, command] { run(command); });
                // commandsChanged() goes through this list to enable and grey the items.
                actions_.emplace_back(action, command);
                break;
            }
        }
    }
}

void MainWindow::run(Command command) {
    // A comparison returns once it has ended, as when the window did the work itself.
    if (command == Command::Compare)
        compare();
    else
        logic_->run(command);
}

// The commands.

void MainWindow::compare() {
    // The nested loop below still delivers events, so a second call can arrive while the first one
    // waits.
    if (logic_->comparing()) return;
    logic_->run(Command::Compare);
    // If nothing is under way now, no comparisonEnded() will follow to quit the loop, and waiting
    // would never end.
    if (!logic_->comparing()) return;
    QEventLoop loop;
    comparisonLoop_ = &loop;
    loop.exec();
    comparisonLoop_ = nullptr;
    // Keys and clicks that waited are handed on now, in order.
    if (inputGate_) {
        // The queued call takes the gate over and leaves inputGate_ empty, so a held F5 can start
        // another comparison with a gate of its own. With no delay, the replay runs when control
        // is back in the event loop; if the window is destroyed before that, it is dropped.
        std::shared_ptr<InputGate> gate(inputGate_.release());
        QTimer::singleShot(0, this, [gate] { gate->replay(); });
    }
}

void MainWindow::showFileInformation(Side side) {
    const int index = (side == Side::A ? paneAFiles_ : paneBFiles_)->selectedIndex();
    // A negative index means that no file is selected.
    if (index >= 0) logic_->chooseFile(side, static_cast<std::size_t>(index));
}

// What the logic asks of its view.

void MainWindow::showMessage(const std::string& text) { Dialogs().message(this, ToQt(text)); }
void MainWindow::showError(const std::string& text) { Dialogs().error(this, ToQt(text)); }

std::optional<std::string> MainWindow::chooseFile(const window::FileDialogSetup& dialog) {
    return ChooseFile(this, dialog);
}

void MainWindow::reportChanged() {
    resultList_->showLines(logic_->reportLines());
    // The scroll range changes only when the logic's does.
    if (logic_->horizontalExtent() != shownExtent_) {
        shownExtent_ = logic_->horizontalExtent();
        resultList_->setHorizontalExtent(shownExtent_);
    }
}

void MainWindow::paneChanged(Side side) {
    const bool a = side == Side::A;
    (a ? paneADrive_ : paneBDrive_)->showPane();
    (a ? paneADirectories_ : paneBDirectories_)->showPane();
    (a ? paneAFiles_ : paneBFiles_)->showPane();
}

void MainWindow::modeChanged() {
    dataFileLines_->showLines(logic_->dataFileLines());
    // The lines above are refreshed even when the mode stays the same; the frames are swapped only
    // when it differs. With the mode off and the frame not hidden, false == true fails and the
    // swap runs. isHidden() is asked because isVisible() is false for every control until the
    // window itself is shown. Pane B is not touched.
    if (logic_->dataFileMode() == !dataFileFrame_->isHidden()) return;
    paneAFrame_->setVisible(!logic_->dataFileMode());
    dataFileFrame_->setVisible(logic_->dataFileMode());
}

void MainWindow::commandsChanged() {
    for (const auto& [action, command] : actions_) action->setEnabled(logic_->enabled(command));
    const std::pair<QPushButton*, Command> buttons[] = {
        {compareButton_, Command::Compare}, {closeDataFileButton_, Command::CloseDataFile}};
    for (const auto& [button, command] : buttons) {
        const bool enabled = logic_->enabled(command);
        // Qt moves the focus away from a widget it greys.
        if (!enabled && logic_->comparing() && button->hasFocus()) focusWhileGreyed_ = button;
        button->setEnabled(enabled);
    }
    // Checked after the loop, when the button may have been enabled again: setFocus() does nothing
    // on a disabled widget. Until then the button stays remembered.
    if (focusWhileGreyed_ && focusWhileGreyed_->isEnabled()) {
        focusWhileGreyed_->setFocus();
        focusWhileGreyed_ = nullptr;
    }
}

void MainWindow::comparisonStarted() {
    // Override cursors form a stack, so each one set here needs exactly one restore, in
    // comparisonEnded(). The progress dialog's arrow is a second layer with its own pair.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Input waits while the comparison runs, but Esc stops it at once.
    inputGate_ = std::make_unique<InputGate>(this, [this] { logic_->cancel(); });
}

void MainWindow::comparisonEnded() {
    // The gate is closed but kept, as compare() still needs what it holds.
    if (inputGate_) inputGate_->close();
    QApplication::restoreOverrideCursor();
    // The loop exists only while compare() is waiting.
    if (comparisonLoop_) comparisonLoop_->quit();
}

void MainWindow::showProgress() {
    progressDialog_ = new ComparisonProgressDialog(*logic_, this);
    // The dialog takes input: the arrow, not the wait cursor, over it.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // show() returns at once, where exec() would hold up the logic that called.
    progressDialog_->show();
}

void MainWindow::progressChanged() {
    if (progressDialog_) progressDialog_->showProgress();
}

void MainWindow::closeProgress() {
    // Without a dialog no arrow cursor was set, and a restore here would take away the wait cursor
    // instead.
    if (!progressDialog_) return;
    QApplication::restoreOverrideCursor();
    delete progressDialog_;
    progressDialog_ = nullptr;
}

// Runs the work on a thread of its own and returns when it is done, while the window goes on
// painting. The work must therefore not touch widgets.
void MainWindow::waitFor(const std::function<void()>& work) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Input waits while the folder is read, but Esc stops the reading.
    auto gate = std::make_shared<InputGate>(this, [this] { logic_->cancel(); });
    QEventLoop loop;
    std::thread reader([&] {
        work();
        // Queued, so that the quit is carried out by the loop itself. Work that ends before exec()
        // has begun leaves the call waiting in the queue, where a direct quit() would be lost and
        // the loop would never end.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The thread may still be finishing after its quit arrives. It must be joined before the loop
    // it refers to goes, and destroying a joinable std::thread ends the program.
    reader.join();
    gate->close();
    QApplication::restoreOverrideCursor();
    // Keys and clicks that waited are handed on now, in order.
    QTimer::singleShot(0, this, [gate] { gate->replay(); });
}

int MainWindow::textWidth(std::string_view line) const {
    // Called on the comparison's thread: metrics of its own there.
    thread_local std::unique_ptr<QFontMetrics> metrics;
    thread_local QFont measured;
    // The metrics are rebuilt only when the font differs from the one last measured on this
    // thread, as this is called line by line.
    if (!metrics || measured != resultFont_) {
        measured = resultFont_;
        metrics = std::make_unique<QFontMetrics>(measured);
    }
    // A string_view need not end in a null, so its length is passed along.
    return metrics->horizontalAdvance(
        QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

void MainWindow::post(std::function<void()> work) {
    // Queued even when called from the window's own thread: the work runs in a later turn of the
    // event loop, never inside this call. Work still waiting when the window is destroyed is
    // dropped.
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void MainWindow::runAfter(std::chrono::milliseconds delay, std::function<void()> work) {
    QTimer::singleShot(delay, this, std::move(work));
}

void MainWindow::putOnClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQt(text));
}

void MainWindow::showRecordDialog() {
    // The dialogs are handed in through the setters and are not deleted here; until one is set,
    // its command does nothing.
    if (recordDialog_) recordDialog_->exec();
}

void MainWindow::showAboutBox() {
    if (aboutBox_) aboutBox_->exec();
}

void MainWindow::showHelp(const std::string& helpFile) {
    // Made at first use and kept for later calls. It has no parent, so the destructor has to
    // delete it.
    if (!helpWindow_) helpWindow_ = new HelpWindow;
    helpWindow_->openFile(ToQt(helpFile));
    helpWindow_->show();
    // A help window already open may lie behind others, where show() alone changes nothing.
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void MainWindow::openWebAddress(const std::string& address) {
    QDesktopServices::openUrl(QUrl(ToQt(address), QUrl::StrictMode));
}

// Goes through closeEvent(), so the logic is asked here too.
void MainWindow::closeWindow() { close(); }

// Events.

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored,
    // and need no set-up.
    if (!event->spontaneous()) {
        static bool centred = false;
        if (!centred && screen()) {
            // With the screen's centre at (960, 540) and a window of 600 by 400, whose own centre
            // is (299, 199), the corner goes to (661, 341). The static flag allows this once per
            // process, so a window shown again stays where the user left it.
            move(screen()->availableGeometry().center() - rect().center());
            centred = true;
        }
        setAcceptDrops(true);  // each time the window is shown, which is harmless
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // During a comparison, the comparison is stopped first and the window
    // closes once it has.
    if (!logic_->closeRequested()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // Announced only for a close that really happens.
    if (event->isAccepted()) emit closed();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Drags without URLs are not accepted, and Qt then sends no drop for them.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(PathBytes(url.toLocalFile()));
    event->acceptProposedAction();
    logic_->dropFiles(paths);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The move is only observed; it still goes on to the surface.
    if (watched == surface_ && event->type() == QEvent::MouseMove) logic_->syncDriveBoxes();
    if (event->type() == QEvent::Shortcut) {
        QWidget* first = watched == paneAFrame_      ? static_cast<QWidget*>(paneADrive_)
                         : watched == paneBFrame_    ? static_cast<QWidget*>(paneBDrive_)
                         : watched == dataFileFrame_ ? static_cast<QWidget*>(dataFileLines_)
                                                     : nullptr;
        if (first) {
            first->setFocus(Qt::ShortcutFocusReason);
            // Returning true keeps the group box from handling the mnemonic itself and moving the
            // focus elsewhere.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace quorvane::qt_view
