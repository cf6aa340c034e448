#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace quorvane::ui {

// Lines of UTF-8 text as a list model; each is turned into a QString only
// when a view asks for it, so a list of a million lines costs little more
// than the lines themselves.
class TextLinesModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(std::vector<std::string> lines);
    const std::vector<std::string>& lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::vector<std::string> lines_;
};

}  // namespace quorvane::ui
