#include "ui/TextLinesModel.h"

#include <limits>

#include "ui/qt_text.h"

namespace quorvane::ui {

void TextLinesModel::setLines(std::vector<std::string> lines) {
    // A view counts rows in an int; lines past that cannot be shown.
    constexpr auto kMaxRows = static_cast<std::size_t>(std::numeric_limits<int>::max());
    if (lines.size() > kMaxRows) lines.resize(kMaxRows);
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

int TextLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant TextLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= lines_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return ToQt(lines_[static_cast<std::size_t>(index.row())]);
    return {};
}

}  // namespace quorvane::ui
