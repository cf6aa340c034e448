/*
 * Turns a pane's file names or directory lines into list rows on demand. The choice made at
 * construction picks the source in both size() and data(). The pane is held by reference, so it
 * must outlive the model, and reset() has to follow a change in it for the views to notice.
 */
#include "qt_view/pane_lines_model.h"

#include <algorithm>
#include <limits>

#include "qt_view/qt_text.h"

namespace quorvane::qt_view {

PaneLinesModel::PaneLinesModel(const window::Pane& pane, Lines lines, QObject* parent)
    : QAbstractListModel(parent), pane_(pane), lines_(lines) {}

void PaneLinesModel::reset() {
    beginResetModel();
    endResetModel();
}

std::size_t PaneLinesModel::size() const {
    return lines_ == Lines::Files ? pane_.fileNames().size() : pane_.directoryLines().size();
}

int PaneLinesModel::rowCount(const QModelIndex& parent) const {
    // A view counts rows in an int.
    if (parent.isValid()) return 0;
    return static_cast<int>(std::min<std::size_t>(size(), std::numeric_limits<int>::max()));
}

QVariant PaneLinesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= size()) return {};
    if (lines_ == Lines::Files) return PathText(pane_.fileNames()[row]);
    const window::DirectoryLine& line = pane_.directoryLines()[row];
    // Two blanks for each level: a line of depth 3 starts after six.
    return QString(line.depth * 2, QLatin1Char(' ')) + PathText(line.text);
}

}  // namespace quorvane::qt_view
