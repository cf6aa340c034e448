#pragma once

#include <QListWidget>
#include <string>
#include <vector>

namespace quorvane::qt_view {

// A list of names, each with a check mark that is set or clear, and at most
// one selected item; marks and selection are independent. What the user
// changes is told through marksChanged and selectionChanged.
class CheckListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit CheckListBox(QWidget* parent = nullptr);

    // Replaces the items; every mark clear, nothing selected.
    void setNames(const std::vector<std::string>& names);
    const std::string& name(int index) const { return names_[static_cast<std::size_t>(index)]; }
    bool checked(int index) const;
    void setChecked(int index, bool on);
    int selectedIndex() const;
    // Selects the item (-1: none) without telling.
    void showSelected(int index);

  signals:
    void markChanged(int index, bool on);
    void selectedChanged(int index);

  private:
    std::vector<std::string> names_;
    bool quiet_ = false;
};

}  // namespace quorvane::qt_view
