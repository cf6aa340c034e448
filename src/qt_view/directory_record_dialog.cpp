/*
 * Builds the record dialog from the layout and menu tables and serves as the view that its logic
 * talks back to. Menu items and most buttons send commands to logic_.run, marks and selection go
 * to logic_.setChecked and logic_.select, and listChanged copies the logic's state back into the
 * widgets. An event filter on the controls lets Alt and a button's letter win over the same letter
 * in the menu bar.
 */
#include "qt_view/directory_record_dialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <map>

#include "qt_view/check_list_box.h"
#include "qt_view/fonts.h"
#include "qt_view/from_layout.h"
#include "qt_view/qt_text.h"
#include "qt_view/user_dialogs.h"

namespace quorvane::qt_view {

using window::RecordCommand;

// The view base is private, so the cast to it is written here, where it is accessible. logic_ is
// declared before the widget pointers and is constructed before they are set, so its constructor
// must not call back into the view.
DirectoryRecordDialog::DirectoryRecordDialog(window::MainWindowLogic& mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      logic_(mainWindow, static_cast<window::RecordDialogView&>(*this)) {
    const window::WindowLayout& layout = window::RecordDialogLayout();
    setObjectName(Text(layout.name));
    setWindowTitle(Text(layout.caption));
    setFont(WindowFont());
    setModal(true);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    // Submenus by name. An item looks up its parent with at(), which throws when the name is
    // absent, so the table has to list a submenu before its items.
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
        // Captured by value, since the handler runs long after this loop has ended.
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
    // The client area is fixed and the menu bar's height comes on top of it, so the dialog takes
    // its size from the layout and the user cannot change it.
    box->setSizeConstraint(QLayout::SetFixedSize);

    using Control = window::RecordDialogControl;
    fileList_ = Placed(new CheckListBox(client), window::ControlOf(Control::CheckedFiles));
    connect(fileList_, &CheckListBox::markChanged, this,
            [this](int index, bool on) { logic_.setChecked(static_cast<std::size_t>(index), on); });
    connect(fileList_, &CheckListBox::selectedChanged, this,
            [this](int index) { logic_.select(index); });
    auto button = [&](Control control) {
        const window::ControlLayout& blueprint = window::ControlOf(control);
        auto* made = Placed(new QPushButton(Text(blueprint.caption), client), blueprint);
        // Push buttons in a QDialog are auto-default, and Enter pressed in the file list could
        // otherwise click one of them.
        made->setAutoDefault(false);
        return made;
    };
    saveButton_ = button(Control::SaveButton);
    closeButton_ = button(Control::CloseButton);
    countButton_ = button(Control::CountButton);
    informationButton_ = button(Control::InformationButton);
    const std::pair<QPushButton*, RecordCommand> commands[] = {
        {saveButton_, RecordCommand::Save},
        {countButton_, RecordCommand::Count},
        {informationButton_, RecordCommand::Information}};
    for (const auto& [made, command] : commands)
        connect(made, &QPushButton::clicked, this, [this, command] { logic_.run(command); });
    // Close runs no record command; it only rejects the dialog.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Key events reach the focused widget first, so the filter sits on these controls and not on
    // the dialog.
    for (QWidget* control : std::initializer_list<QWidget*>{fileList_, saveButton_, closeButton_,
                                                            countButton_, informationButton_})
        control->installEventFilter(this);
    lineBuffer_ = Placed(new QListWidget(client), window::ControlOf(Control::LineBuffer));
    fileCount_ = Placed(new QLabel(client), window::ControlOf(Control::FileCount));
}

// Spontaneous show events come from the window system, for instance when a minimized window is
// restored. They are left out because listing anew would throw away the marks the user has set.
void DirectoryRecordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // At each showing, every file of pane A anew, every one checked.
    if (!event->spontaneous()) logic_.listFiles();
}

// Finds the button whose caption letter was pressed with Alt alone: for a caption holding "&S",
// Alt+S matches and Alt+Shift+S does not. Hidden and disabled buttons are passed over, and
// closeButton_ is left to Qt's own shortcut handling. Returns null when none matches.
QPushButton* DirectoryRecordDialog::buttonOfMnemonic(const QKeyEvent& key) const {
    if (key.modifiers() != Qt::AltModifier) return nullptr;
    const QKeySequence pressed(key.keyCombination());
    for (QPushButton* button : {saveButton_, countButton_, informationButton_})
        if (button->isVisible() && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    return nullptr;
}

bool DirectoryRecordDialog::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends ShortcutOverride before it looks for shortcuts, and accepting it makes the same key
    // arrive again as a KeyPress. Only the second event clicks, or the command would run twice.
    // Both types are QKeyEvents, which the cast below relies on.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        if (QPushButton* button = buttonOfMnemonic(*static_cast<QKeyEvent*>(event))) {
            // Taken from the shortcuts (the menu's), then pressed as a key.
            event->accept();
            if (event->type() == QEvent::KeyPress) button->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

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
    // Keeps changes made here from coming back through the list's signals as if the user had made
    // them.
    const QSignalBlocker quiet(fileList_);
    const auto& names = logic_.names();
    // setNames clears every mark and the selection, so it is called only when the count or some
    // name differs. With the same two names and only the second mark changed, a single
    // setChecked(1, ...) is all that follows.
    bool same = fileList_->count() == static_cast<int>(names.size());
    for (int i = 0; same && i < fileList_->count(); ++i)
        same = fileList_->name(i) == names[static_cast<std::size_t>(i)];
    if (!same) fileList_->setNames(names);
    for (int i = 0; i < fileList_->count(); ++i)
        if (fileList_->checked(i) != logic_.checked(static_cast<std::size_t>(i)))
            fileList_->setChecked(i, logic_.checked(static_cast<std::size_t>(i)));
    // Compared after setNames, which leaves nothing selected, so the logic's selection is restored
    // in that case too.
    if (fileList_->selectedIndex() != logic_.selected()) fileList_->showSelected(logic_.selected());
    fileCount_->setText(ToQt(logic_.fileCountText()));
}

}  // namespace quorvane::qt_view
