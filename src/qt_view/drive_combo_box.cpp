/*
 * A combo box whose row numbers are the indices of its pane's drives. The rows are filled once, in
 * the constructor; after that only the current row moves. Row changes go to logic_.showDrive and
 * user choices to logic_.chooseDrive, while showPane carries the pane's state the other way with
 * signals blocked. A factory supplies the accessible interface for these boxes.
 */
#include "qt_view/drive_combo_box.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

#include "qt_view/qt_text.h"
#include "window/main_window_logic.h"

namespace quorvane::qt_view {
namespace {

// What assistive technology sees of a drive box. Qt names a combo box on
// Linux after its current text, so both panes' boxes would be "/"; this one
// keeps the name that says which pane the box belongs to, with the drive as
// its value, and still opens its list.
class DriveBoxAccessible : public QAccessibleWidget {
  public:
    explicit DriveBoxAccessible(DriveComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return box()->accessibleName();
        if (t == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    // The one child is the popup's list view at index 0; child and indexOfChild have to agree with
    // this count.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // Both actions open the list; other names go to the base class, whose actions actionNames also
    // lists.
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

  private:
    // The factory makes this interface for DriveComboBox objects only, so the cast holds.
    DriveComboBox* box() const { return static_cast<DriveComboBox*>(widget()); }
};

// Returning null for other objects lets Qt go on to its other factories.
QAccessibleInterface* DriveBoxAccessibleFactory(const QString&, QObject* object) {
    if (auto* box = qobject_cast<DriveComboBox*>(object)) return new DriveBoxAccessible(box);
    return nullptr;
}

}  // namespace

DriveComboBox::DriveComboBox(window::MainWindowLogic& logic, Side side, QWidget* parent)
    : QComboBox(parent), logic_(logic), side_(side) {
    // A static initializer runs once per process, so a second box does not install the factory
    // again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(DriveBoxAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    for (const auto& drive : drives()) addItem(PathText(drive));
    // currentIndexChanged comes for any unblocked change of row, by user or code, whereas
    // activated comes only for a user's choice, even of the row already current. Index -1 means no
    // row and is dropped before the cast to an unsigned type.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0) logic_.showDrive(side_, static_cast<std::size_t>(index));
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index >= 0) logic_.chooseDrive(side_, static_cast<std::size_t>(index));
    });
}

const std::vector<std::string>& DriveComboBox::drives() const {
    return logic_.pane(side_).drives();
}

// Empty when no row is current or the row lies beyond the pane's drives.
std::string DriveComboBox::drive() const {
    const int index = currentIndex();
    return index >= 0 && index < static_cast<int>(drives().size())
               ? drives()[static_cast<std::size_t>(index)]
               : std::string();
}

std::string DriveComboBox::driveOf(const std::string& path) const {
    return logic_.pane(side_).driveOf(path);
}

// With three drives, a shown drive of 1 selects row 1, while 3 or more gives -1, no row. Without
// the blocker, setting the row would call logic_.showDrive.
void DriveComboBox::showPane() {
    const std::size_t shown = logic_.pane(side_).shownDrive();
    const QSignalBlocker quiet(this);
    setCurrentIndex(shown < drives().size() ? static_cast<int>(shown) : -1);
}

void DriveComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    emit exited();
}

}  // namespace quorvane::qt_view
