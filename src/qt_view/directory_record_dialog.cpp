#include "qt_view/directory_record_dialog.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <map>

#include "qt_view/check_list_box.h"
#include "qt_view/fonts.h"
#include "qt_view/from_layout.h"
#include "qt_view/main_window.h"
#include "qt_view/qt_text.h"
#include "qt_view/user_dialogs.h"

namespace quorvane::qt_view {

using window::RecordCommand;

DirectoryRecordDialog::DirectoryRecordDialog(MainWindow& mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      logic_(mainWindow.logic(), static_cast<window::RecordDialogView&>(*this)) {
    const window::WindowLayout& layout = window::RecordDialogLayout();
    setObjectName(Text(layout.name));
    setWindowTitle(Text(layout.caption));
    setFont(WindowFont());
    setModal(true);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    std::map<std::string_view, QMenu*> menus;
    for (const auto& item : window::RecordDialogMenu()) {
        if (item.kind == window::MenuItemKind::Submenu) {
            QMenu* submenu = menu->addMenu(Text(item.caption));
            submenu->menuAction()->setObjectName(Text(item.name));
            menus[item.name] = submenu;
            continue;
        }
        QAction* action = menus.at(item.parent)->addAction(Text(item.caption));
        action->setObjectName(Text(item.name));
        action->setShortcut(KeyOf(item.shortcut));
        action->setShortcutContext(Qt::WindowShortcut);
        const RecordCommand command = item.command;
        connect(action, &QAction::triggered, this, [this, command] { logic_.run(command); });
    }

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form3Client"));
    client->setFixedSize(layout.clientWidth, layout.clientHeight);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->setMenuBar(menu);
    box->addWidget(client);
    box->setSizeConstraint(QLayout::SetFixedSize);

    auto blueprint = [&](std::string_view name) -> const window::ControlLayout& {
        return window::ControlOf(layout, name);
    };
    fileList_ = Placed(new CheckListBox(client), blueprint("CheckListBox1"));
    connect(fileList_, &CheckListBox::markChanged, this,
            [this](int index, bool on) { logic_.setChecked(static_cast<std::size_t>(index), on); });
    connect(fileList_, &CheckListBox::selectedChanged, this,
            [this](int index) { logic_.select(index); });
    auto button = [&](const char* name) {
        auto* made =
            Placed(new QPushButton(Text(blueprint(name).caption), client), blueprint(name));
        made->setAutoDefault(false);
        return made;
    };
    saveButton_ = button("Button1");
    closeButton_ = button("Button2");
    countButton_ = button("Button3");
    informationButton_ = button("Button4");
    connect(saveButton_, &QPushButton::clicked, this, &DirectoryRecordDialog::save);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(countButton_, &QPushButton::clicked, this, &DirectoryRecordDialog::countChecked);
    connect(informationButton_, &QPushButton::clicked, this,
            &DirectoryRecordDialog::showFileInformation);
    lineBuffer_ = Placed(new QListWidget(client), blueprint("ListBox2"));
    fileCount_ = Placed(new QLabel(client), blueprint("Label1"));
}

void DirectoryRecordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) listFiles();
}

void DirectoryRecordDialog::listFiles() { logic_.listFiles(); }
void DirectoryRecordDialog::checkAll() { logic_.run(RecordCommand::CheckAll); }
void DirectoryRecordDialog::invertChecks() { logic_.run(RecordCommand::InvertChecks); }
void DirectoryRecordDialog::uncheckAll() { logic_.run(RecordCommand::UncheckAll); }
void DirectoryRecordDialog::checkUpToSelected() { logic_.run(RecordCommand::CheckUpToSelected); }
void DirectoryRecordDialog::checkFromSelected() { logic_.run(RecordCommand::CheckFromSelected); }
void DirectoryRecordDialog::save() { logic_.run(RecordCommand::Save); }
void DirectoryRecordDialog::countChecked() { logic_.run(RecordCommand::Count); }
void DirectoryRecordDialog::showFileInformation() { logic_.run(RecordCommand::Information); }

void DirectoryRecordDialog::showMessage(const std::string& text) {
    Dialogs().message(this, ToQt(text));
}

void DirectoryRecordDialog::showError(const std::string& text) {
    Dialogs().error(this, ToQt(text));
}

std::optional<std::string> DirectoryRecordDialog::chooseFile(
    const window::FileDialogSetup& dialog) {
    return ChooseFile(this, dialog);
}

void DirectoryRecordDialog::listChanged() {
    const QSignalBlocker quiet(fileList_);
    const auto& names = logic_.names();
    bool same = fileList_->count() == static_cast<int>(names.size());
    for (int i = 0; same && i < fileList_->count(); ++i)
        same = fileList_->name(i) == names[static_cast<std::size_t>(i)];
    if (!same) fileList_->setNames(names);
    for (int i = 0; i < fileList_->count(); ++i)
        if (fileList_->checked(i) != logic_.checked(static_cast<std::size_t>(i)))
            fileList_->setChecked(i, logic_.checked(static_cast<std::size_t>(i)));
    if (fileList_->selectedIndex() != logic_.selected()) fileList_->showSelected(logic_.selected());
    fileCount_->setText(ToQt(logic_.fileCountText()));
}

}  // namespace quorvane::qt_view
