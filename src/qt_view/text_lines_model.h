#pragma once

#include <QAbstractListModel>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "datafile/entry_lines.h"

namespace quorvane::qt_view {

// Lines of UTF-8 text as a list model: a report's lines or a data file's
// entry lines. Each is turned into a QString only when a view asks for it,
// so a list of a million lines costs little more than the lines themselves.
class TextLinesModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(std::vector<std::string> lines);
    // Lines that another object owns and changes; showLines again tells of a
    // change.
    void showLines(const std::vector<std::string>& lines);
    void showLines(const EntryLines& lines);
    // The report, owned or shown; empty for entry lines.
    const std::vector<std::string>& report() const;
    const EntryLines& entryLines() const;
    std::string_view line(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    template <typename Lines>
    void replace(Lines lines);

    std::variant<std::vector<std::string>, const EntryLines*, const std::vector<std::string>*>
        lines_;
};

}  // namespace quorvane::qt_view
