#include "ui/drive_combo_box.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

#include "platform/desktop_places.h"
#include "ui/directory_list_box.h"
#include "ui/error_box.h"
#include "ui/qt_text.h"

namespace quorvane::ui {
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
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

  private:
    DriveComboBox* box() const { return static_cast<DriveComboBox*>(widget()); }
};

QAccessibleInterface* DriveBoxAccessibleFactory(const QString&, QObject* object) {
    if (auto* box = qobject_cast<DriveComboBox*>(object)) return new DriveBoxAccessible(box);
    return nullptr;
}

}  // namespace

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent), drives_(MountPoints()) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(DriveBoxAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    for (const auto& drive : drives_) addItem(PathText(drive));
    connect(this, qOverload<int>(&QComboBox::activated), this, &DriveComboBox::chooseDrive);
}

std::string DriveComboBox::drive() const {
    const int index = currentIndex();
    return index >= 0 && index < static_cast<int>(drives_.size())
               ? drives_[static_cast<std::size_t>(index)]
               : std::string();
}

std::string DriveComboBox::driveOf(const std::string& path) const {
    return MountPointOf(path, drives_);
}

void DriveComboBox::showDriveOf(const std::string& path) {
    const std::string drive = driveOf(path);
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        if (drives_[i] == drive) {
            const QSignalBlocker quiet(this);
            setCurrentIndex(static_cast<int>(i));
            return;
        }
    }
}

void DriveComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    emit exited();
}

void DriveComboBox::chooseDrive(int index) {
    if (!dirList_ || index < 0 || index >= static_cast<int>(drives_.size())) return;
    // A drive that cannot be entered stays shown until the boxes are synchronised.
    RunGuarded(window(), [&] { dirList_->setDirectory(drives_[static_cast<std::size_t>(index)]); });
}

}  // namespace quorvane::ui
