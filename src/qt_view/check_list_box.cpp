/*
 * Shows names with check boxes and reports changes of mark and selection by row. While setNames
 * and showSelected work, quiet_ holds both signals back, so that the program's own changes are not
 * taken for the user's. setChecked does not raise it, so a mark it changes is reported.
 */
#include "qt_view/check_list_box.h"

#include "qt_view/qt_text.h"

namespace quorvane::qt_view {

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!quiet_) emit markChanged(row(item), item->checkState() == Qt::Checked);
    });
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!quiet_) emit selectedChanged(selectedIndex());
    });
}

void CheckListBox::setNames(const std::vector<std::string>& names) {
    quiet_ = true;
    clear();
    names_ = names;
    for (const auto& name : names_) {
        auto* item = new QListWidgetItem(PathText(name), this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    setCurrentRow(-1);
    clearSelection();
    quiet_ = false;
}

// The index must be that of an existing row, as item() gives null for others; setChecked needs the
// same.
bool CheckListBox::checked(int index) const { return item(index)->checkState() == Qt::Checked; }

void CheckListBox::setChecked(int index, bool on) {
    item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

int CheckListBox::selectedIndex() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

// An index outside the list, such as -1, just clears the selection.
void CheckListBox::showSelected(int index) {
    quiet_ = true;
    clearSelection();
    if (index >= 0 && index < count()) item(index)->setSelected(true);
    quiet_ = false;
}

}  // namespace quorvane::qt_view
