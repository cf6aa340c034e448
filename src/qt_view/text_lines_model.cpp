/*
 * Serves rows from one of three sources kept in a variant: a vector of its own, or a pointer to a
 * vector or to entry lines that belong to another object. Each setter goes through replace(),
 * which exchanges the source inside a model reset so that views drop what they knew of the old
 * rows. Only the address of a shown source is stored, so it must stay alive while the model uses
 * it.
 */
#include "qt_view/text_lines_model.h"

#include <limits>
#include <type_traits>

#include "qt_view/qt_text.h"

namespace quorvane::qt_view {
namespace {

// A view counts rows in an int; lines past that cannot be shown.
constexpr auto kMaxRows = static_cast<std::size_t>(std::numeric_limits<int>::max());

// Lets one visitor count all three sources, since the shown ones are pointers and the owned one is
// a value.
template <typename Lines>
std::size_t SizeOf(const Lines& lines) {
    if constexpr (std::is_pointer_v<Lines>)
        return lines->size();
    else
        return lines.size();
}

}  // namespace

template <typename Lines>
void TextLinesModel::replace(Lines lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void TextLinesModel::setLines(std::vector<std::string> lines) { replace(std::move(lines)); }
// Giving the same address again still has an effect: the reset makes the views read the changed
// lines.
void TextLinesModel::showLines(const std::vector<std::string>& lines) { replace(&lines); }
void TextLinesModel::showLines(const EntryLines& lines) { replace(&lines); }

const std::vector<std::string>& TextLinesModel::report() const {
    // Gives the returned reference something lasting to refer to while entry lines are shown.
    static const std::vector<std::string> none;
    if (const auto* owned = std::get_if<std::vector<std::string>>(&lines_)) return *owned;
    if (const auto* shown = std::get_if<const std::vector<std::string>*>(&lines_)) return **shown;
    return none;
}

const EntryLines& TextLinesModel::entryLines() const {
    static const EntryLines none;
    const auto* lines = std::get_if<const EntryLines*>(&lines_);
    return lines ? **lines : none;
}

// Makes no range check: data() does so before it calls, and other callers must keep row from 0 to
// rowCount() - 1.
std::string_view TextLinesModel::line(int row) const {
    const auto index = static_cast<std::size_t>(row);
    if (const auto* entries = std::get_if<const EntryLines*>(&lines_)) return (**entries)[index];
    return report()[index];
}

int TextLinesModel::rowCount(const QModelIndex& parent) const {
    const std::size_t size = std::visit([](const auto& lines) { return SizeOf(lines); }, lines_);
    return parent.isValid() ? 0 : static_cast<int>(std::min(size, kMaxRows));
}

QVariant TextLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const std::string_view text = line(index.row());
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace quorvane::qt_view
