/*
 * A modal dialog that lists the files of the main window's pane A with check boxes and saves a
 * data file made from them. Each time it is opened it reloads the names and checks them all; the
 * menu commands then change the checks, and the buttons count them, show the information of one
 * file or save. The core and the directories are asked from mainWindow_ when needed; it is held by
 * reference, so the main window must outlive the dialog.
 */
#include "ui/Unit3.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/file_info_message.h"
#include "core/report_text.h"
#include "datafile/data_file_writer.h"
#include "ui/CheckListBox.h"
#include "ui/Uunit1.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/qt_text.h"
#include "ui/user_dialogs.h"

namespace quorvane::ui {
namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                    QRect place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleDescription(QLatin1String(name));
    // The accessible name drops the mnemonic mark: "保存(&S)" becomes "保存(S)".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setToolTip(hint);
    button->setGeometry(place);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // of them.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TForm3::TForm3(TForm1& mainWindow, QWidget* parent)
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
    // Adds one entry to the menu and ties it to a member function. The shortcut has window scope,
    // so it works whichever child has the focus.
    auto command = [&](const char* name, const QString& caption, QKeyCombination key,
                       void (TForm3::*handler)()) {
        QAction* action = select->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        // The handler is captured by value, because the action fires long after this helper has
        // returned.
        connect(action, &QAction::triggered, this,
                [this, handler] { RunGuarded(this, [&] { (this->*handler)(); }); });
    };
    command("SelectAll1", QStringLiteral("すべて選択(&A)"), Qt::CTRL | Qt::Key_A,
            &TForm3::SelectAll1Click);
    command("X1", QStringLiteral("反転(&X)"), Qt::CTRL | Qt::Key_X, &TForm3::X1Click);
    command("C1", QStringLiteral("すべて解除(&C)"), Qt::CTRL | Qt::Key_C, &TForm3::C1Click);
    command("B1", QStringLiteral("選択ﾌｧｲﾙ以前全部(&F)"), Qt::CTRL | Qt::Key_F, &TForm3::B1Click);
    command("B2", QStringLiteral("選択ﾌｧｲﾙ以降全部(&B)"), Qt::CTRL | Qt::Key_B, &TForm3::B2Click);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form3Client"));
    client->setFixedSize(347, 314);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu);
    layout->addWidget(client);
    // Holds the dialog at the size its contents ask for: the client area of 347 by 314 and the
    // menu bar above it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    CheckListBox1 = new CheckListBox(client);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleDescription(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleName(QStringLiteral("Aﾃﾞｨﾚｸﾄﾘのﾌｧｲﾙ"));
    CheckListBox1->setFont(ResultFont());
    CheckListBox1->setGeometry(8, 8, 225, 297);

    Button1 = Button(client, "Button1", QStringLiteral("保存(&S)"),
                     QStringLiteral("名前を付けて保存する"), {240, 16, 97, 33});
    Button2 = Button(client, "Button2", QStringLiteral("閉じる"),
                     QStringLiteral("このﾀﾞｲｱﾛｸﾞを閉じる"), {240, 56, 97, 33});
    Button3 = Button(client, "Button3", QStringLiteral("選択数確認(&N)"),
                     QStringLiteral("選択されたﾌｧｲﾙの個数を数える"), {240, 128, 97, 33});
    Button4 = Button(client, "Button4", QStringLiteral("情報(&I)"),
                     QStringLiteral("選択ﾌｧｲﾙのﾊﾞｰｼﾞｮﾝ情報"), {240, 168, 97, 33});
    connect(Button1, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { Button1Click(); }); });
    // Closing needs no guard, as it goes straight to the dialog's own reject.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { Button3Click(); }); });
    connect(Button4, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { Button4Click(); }); });

    ListBox2 = new QListWidget(client);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setGeometry(48, 192, 169, 105);
    ListBox2->hide();

    Label1 = new QLabel(client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(248, 288, 90, 14);
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Reloading on those would throw away the checks the user has set.
    if (!event->spontaneous()) FormActivate();
}

void TForm3::FormActivate() {
    // The names come first, since both the count and the checks below work on the new list.
    CheckListBox1->setNames(mainWindow_.paneAFileNames());
    Label1->setText(QString::number(CheckListBox1->count()) + QStringLiteral(" files"));
    SelectAll1Click();
}

void TForm3::SelectAll1Click() {
    for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->setChecked(i, true);
}

void TForm3::X1Click() {
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->setChecked(i, !CheckListBox1->checked(i));
}

void TForm3::C1Click() {
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->checked(i)) CheckListBox1->setChecked(i, false);
}

// Checks the selected file and those before it and leaves the others as they are: with row 2
// selected, rows 2, 1 and 0. Without a selection the index is negative and the loop does not run.
void TForm3::B1Click() {
    for (int i = CheckListBox1->selectedIndex(); i >= 0; --i) CheckListBox1->setChecked(i, true);
}

void TForm3::B2Click() {
    const int selected = CheckListBox1->selectedIndex();
    // Needed here, unlike in B1Click: this loop counts upwards and would start at a negative row.
    if (selected < 0) return;
    for (int i = selected; i < CheckListBox1->count(); ++i) CheckListBox1->setChecked(i, true);
}

void TForm3::Button3Click() {
    int count = 0;
    // A checked row adds 1 and an unchecked one 0.
    for (int i = 0; i < CheckListBox1->count(); ++i) count += CheckListBox1->checked(i);
    Dialogs().message(this, QString::number(count) + QStringLiteral(" 個選択"));
}

// Works on the selected row, not on the checks, so exactly one file is described however many are
// checked.
void TForm3::Button4Click() {
    const int selected = CheckListBox1->selectedIndex();
    if (selected < 0) {
        Dialogs().message(this, QStringLiteral("ﾌｧｲﾙを選択してください"));
        return;
    }
    const std::string text =
        FileInfoMessage(mainWindow_.core(), mainWindow_.paneAFileDirectory(),
                        CheckListBox1->name(selected), VersionLookup::FirstTranslationOnly);
    Dialogs().message(this, ToQt(text));
}

// Asks for a path only once something is checked, and gathers the lines only once a path is
// chosen, so cancelling costs no file access here.
void TForm3::Button1Click() {
    std::vector<DataFileItem> items;
    bool anyChecked = false;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        // Unchecked files are passed on too, with their flag, so GatherDataFileLines sees the
        // whole list in its shown order.
        items.push_back({CheckListBox1->name(i), CheckListBox1->checked(i)});
        anyChecked = anyChecked || items.back().checked;
    }
    if (!anyChecked) {
        Dialogs().message(this, QStringLiteral("ﾁｪｯｸされたﾌｧｲﾙがありません"));
        return;
    }
    const QString path = Dialogs().saveFileName(
        this, {QStringLiteral("dat"), QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ ﾌｧｲﾙ (*.dat)"),
               /*confirmOverwrite=*/true});
    // An empty path means that the user cancelled.
    if (path.isEmpty()) return;

    // The hidden buffer holds the gathered lines until a save succeeds.
    ListBox2->clear();
    const std::vector<std::string> lines =
        GatherDataFileLines(mainWindow_.core(), mainWindow_.paneADirectory(), items);
    // The list box gets only a copy converted for display. The file is written from lines, so its
    // bytes do not pass through QString.
    for (const auto& line : lines) ListBox2->addItem(ToQt(line));
    // The result is true when the save failed. The early return then leaves the buffer filled
    // until the next attempt clears it.
    if (SaveDataFile(PathBytes(path), lines)) {
        Dialogs().message(this, QLatin1String(kCannotSaveMessage));
        return;
    }
    ListBox2->clear();
}

}  // namespace quorvane::ui
