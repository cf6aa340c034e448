/*
 * Serves lines of text to list views from a variant that holds either a vector of strings or
 * EntryLines. Both setLines overloads go through replace, which resets the model, and the readers
 * check which kind is held.
 */
#include "ui/TextLinesModel.h"

#include <limits>

#include "ui/qt_text.h"

namespace quorvane::ui {
namespace {

// A view counts rows in an int; lines past that cannot be shown.
constexpr auto kMaxRows = static_cast<std::size_t>(std::numeric_limits<int>::max());

std::size_t SizeOf(const std::variant<std::vector<std::string>, EntryLines>& lines) {
    return std::visit([](const auto& l) { return l.size(); }, lines);
}

}  // namespace

// The lines change only between the begin and end of the reset, so that views drop their old
// indexes and ask for the row count again.
template <typename Lines>
void TextLinesModel::replace(Lines lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void TextLinesModel::setLines(std::vector<std::string> lines) { replace(std::move(lines)); }
void TextLinesModel::setLines(EntryLines lines) { replace(std::move(lines)); }

const std::vector<std::string>& TextLinesModel::reportLines() const {
    // The result is a reference, so when the model holds the other kind it needs an empty vector
    // that outlives the call.
    static const std::vector<std::string> none;
    const auto* lines = std::get_if<std::vector<std::string>>(&lines_);
    return lines ? *lines : none;
}

const EntryLines& TextLinesModel::entryLines() const {
    static const EntryLines none;
    const auto* lines = std::get_if<EntryLines>(&lines_);
    return lines ? *lines : none;
}

// The row must be in range, which data checks before it calls this. For report lines the view
// points into the stored string and lasts only until the lines are replaced.
std::string_view TextLinesModel::line(int row) const {
    const auto index = static_cast<std::size_t>(row);
    if (const auto* lines = std::get_if<std::vector<std::string>>(&lines_)) return (*lines)[index];
    return std::get<EntryLines>(lines_)[index];
}

int TextLinesModel::rowCount(const QModelIndex& parent) const {
    // Items of a list have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(std::min(SizeOf(lines_), kMaxRows));
}

QVariant TextLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const std::string_view text = line(index.row());
    // Bytes that are not valid UTF-8 show as replacement characters; the stored line keeps them.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace quorvane::ui
