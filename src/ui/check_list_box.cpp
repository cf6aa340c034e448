/*
 * Shows names as rows with check boxes; row i stands for names_[i], and the check state lives only
 * in the items.
 */
#include "ui/check_list_box.h"

#include "ui/qt_text.h"

namespace quorvane::ui {

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void CheckListBox::setNames(const std::vector<std::string>& names) {
    clear();
    // Replacing the names also loses all earlier check marks.
    names_ = names;
    for (const auto& name : names_) {
        auto* item = new QListWidgetItem(PathText(name), this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    setCurrentRow(-1);
    clearSelection();
}

// The index must be an existing row, since item() returns null for others.
bool CheckListBox::checked(int index) const { return item(index)->checkState() == Qt::Checked; }

void CheckListBox::setChecked(int index, bool on) {
    item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Gives -1 when nothing is selected.
int CheckListBox::selectedIndex() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

}  // namespace quorvane::ui
