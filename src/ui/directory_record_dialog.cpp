/*
 * Lets the user check files of pane A and save a data file about them. Each time the program shows
 * the dialog, the list is filled anew from the main window with every file checked. The menu
 * commands change the checks, and save passes the names with their checks to GatherDataFileLines
 * and writes the resulting lines to a chosen path. The menu commands and the save, count and
 * information buttons run through RunGuarded, so an exception ends in an error box.
 */
#include "ui/directory_record_dialog.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/file_info_message.h"
#include "core/report_text.h"
#include "datafile/data_file_writer.h"
#include "ui/check_list_box.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/user_dialogs.h"

namespace quorvane::ui {
namespace {

// The object name doubles as the accessible description, and the accessible name is the caption
// without its mnemonic mark, so 保存(&S) becomes 保存(S). Auto-default is turned off because Enter in
// a QDialog would otherwise press one of these buttons.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                    QRect place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleDescription(QLatin1String(name));
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setToolTip(hint);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

DirectoryRecordDialog::DirectoryRecordDialog(MainWindow& mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ情報を保存"));
    setFont(WindowFont());
    setModal(true);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* select = menu->addMenu(QStringLiteral("選択(&S)"));
    select->menuAction()->setObjectName(QStringLiteral("S1"));
    // Adds one command to the menu. The connected lambda outlives this constructor, so it holds
    // the handler by value and not by reference; the shortcut works while the dialog is the active
    // window.
    auto command = [&](const char* name, const QString& caption, QKeyCombination key,
                       void (DirectoryRecordDialog::*handler)()) {
        QAction* action = select->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, handler] { RunGuarded(this, [&] { (this->*handler)(); }); });
    };
    command("SelectAll1", QStringLiteral("すべて選択(&A)"), Qt::CTRL | Qt::Key_A,
            &DirectoryRecordDialog::checkAll);
    command("X1", QStringLiteral("反転(&X)"), Qt::CTRL | Qt::Key_X,
            &DirectoryRecordDialog::invertChecks);
    command("C1", QStringLiteral("すべて解除(&C)"), Qt::CTRL | Qt::Key_C,
            &DirectoryRecordDialog::uncheckAll);
    command("B1", QStringLiteral("選択ﾌｧｲﾙ以前全部(&F)"), Qt::CTRL | Qt::Key_F,
            &DirectoryRecordDialog::checkUpToSelected);
    command("B2", QStringLiteral("選択ﾌｧｲﾙ以降全部(&B)"), Qt::CTRL | Qt::Key_B,
            &DirectoryRecordDialog::checkFromSelected);

    // The controls below stand at fixed coordinates inside this widget, so it has a fixed size and
    // the layout does no more than place it under the menu bar.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form3Client"));
    client->setFixedSize(347, 314);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu);
    layout->addWidget(client);
    // Holds the dialog at the size its layout asks for, menu bar included, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    fileList_ = new CheckListBox(client);
    fileList_->setObjectName(QStringLiteral("CheckListBox1"));
    fileList_->setAccessibleDescription(QStringLiteral("CheckListBox1"));
    fileList_->setAccessibleName(QStringLiteral("Aﾃﾞｨﾚｸﾄﾘのﾌｧｲﾙ"));
    fileList_->setFont(ResultFont());
    fileList_->setGeometry(8, 8, 225, 297);

    saveButton_ = Button(client, "Button1", QStringLiteral("保存(&S)"),
                         QStringLiteral("名前を付けて保存する"), {240, 16, 97, 33});
    closeButton_ = Button(client, "Button2", QStringLiteral("閉じる"),
                          QStringLiteral("このﾀﾞｲｱﾛｸﾞを閉じる"), {240, 56, 97, 33});
    countButton_ = Button(client, "Button3", QStringLiteral("選択数確認(&N)"),
                          QStringLiteral("選択されたﾌｧｲﾙの個数を数える"), {240, 128, 97, 33});
    informationButton_ = Button(client, "Button4", QStringLiteral("情報(&I)"),
                                QStringLiteral("選択ﾌｧｲﾙのﾊﾞｰｼﾞｮﾝ情報"), {240, 168, 97, 33});
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { save(); }); });
    // Closing saves nothing, and the checks are not kept either, since the next show checks every
    // file again.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(countButton_, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { countChecked(); }); });
    connect(informationButton_, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { showFileInformation(); }); });

    // This list lies within the area of the file list, so it has to stay hidden.
    lineBuffer_ = new QListWidget(client);
    lineBuffer_->setObjectName(QStringLiteral("ListBox2"));
    lineBuffer_->setGeometry(48, 192, 169, 105);
    lineBuffer_->hide();

    fileCount_ = new QLabel(client);
    fileCount_->setObjectName(QStringLiteral("Label1"));
    fileCount_->setGeometry(248, 288, 90, 14);
}

void DirectoryRecordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Filling the list then would check every file again and lose the user's choice.
    if (!event->spontaneous()) listFiles();
}

void DirectoryRecordDialog::listFiles() {
    fileList_->setNames(mainWindow_.paneAFileNames());
    // The count and checkAll both read the list, so they must follow setNames.
    fileCount_->setText(QString::number(fileList_->count()) + QStringLiteral(" files"));
    checkAll();
}

void DirectoryRecordDialog::checkAll() {
    for (int i = 0; i < fileList_->count(); ++i) fileList_->setChecked(i, true);
}

void DirectoryRecordDialog::invertChecks() {
    for (int i = 0; i < fileList_->count(); ++i) fileList_->setChecked(i, !fileList_->checked(i));
}

void DirectoryRecordDialog::uncheckAll() {
    for (int i = 0; i < fileList_->count(); ++i)
        if (fileList_->checked(i)) fileList_->setChecked(i, false);
}

void DirectoryRecordDialog::checkUpToSelected() {
    for (int i = fileList_->selectedIndex(); i >= 0; --i) fileList_->setChecked(i, true);
}

void DirectoryRecordDialog::checkFromSelected() {
    const int selected = fileList_->selectedIndex();
    // Unlike the downward loop of checkUpToSelected, this one would start at a negative index
    // without a selection.
    if (selected < 0) return;
    for (int i = selected; i < fileList_->count(); ++i) fileList_->setChecked(i, true);
}

void DirectoryRecordDialog::countChecked() {
    int count = 0;
    for (int i = 0; i < fileList_->count(); ++i) count += fileList_->checked(i);
    Dialogs().message(this, QString::number(count) + QStringLiteral(" 個選択"));
}

void DirectoryRecordDialog::showFileInformation() {
    const int selected = fileList_->selectedIndex();
    if (selected < 0) {
        Dialogs().message(this, QStringLiteral("ﾌｧｲﾙを選択してください"));
        return;
    }
    // The information is about the selected line, whether it is checked or not.
    const std::string text =
        FileInfoMessage(mainWindow_.core(), mainWindow_.paneAFileDirectory(),
                        fileList_->name(selected), VersionLookup::FirstTranslationOnly);
    Dialogs().message(this, ToQt(text));
}

void DirectoryRecordDialog::save() {
    std::vector<DataFileItem> items;
    bool anyChecked = false;
    for (int i = 0; i < fileList_->count(); ++i) {
        // Unchecked files are passed on too, with their flag, so items mirrors the whole list in
        // its order.
        items.push_back({fileList_->name(i), fileList_->checked(i)});
        anyChecked = anyChecked || items.back().checked;
    }
    if (!anyChecked) {
        Dialogs().message(this, QStringLiteral("ﾁｪｯｸされたﾌｧｲﾙがありません"));
        return;
    }
    const QString path = Dialogs().saveFileName(
        this, {QStringLiteral("dat"), QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ ﾌｧｲﾙ (*.dat)"),
               /*confirmOverwrite=*/true});
    // An empty path means that no file name was chosen; the hidden buffer is then left untouched.
    if (path.isEmpty()) return;

    // The hidden buffer holds the gathered lines until a save succeeds.
    lineBuffer_->clear();
    // Gathered only once a path is known, so a cancelled prompt does not start this work.
    const std::vector<std::string> lines =
        GatherDataFileLines(mainWindow_.core(), mainWindow_.paneADirectory(), items);
    for (const auto& line : lines) lineBuffer_->addItem(ToQt(line));
    // The result is true on failure, and the buffer then keeps its lines until the next save
    // clears them. The file is written from lines; the buffer holds only a copy converted to Qt
    // text.
    if (SaveDataFile(PathBytes(path), lines)) {
        Dialogs().message(this, QLatin1String(kCannotSaveMessage));
        return;
    }
    lineBuffer_->clear();
}

}  // namespace quorvane::ui
