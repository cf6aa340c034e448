#pragma once

#include <QAbstractListModel>

#include "window/pane.h"

namespace quorvane::qt_view {

// A pane's files, or its directory lines indented by depth, as a list model.
// It holds nothing of its own: each line becomes text only when a view asks
// for it, so that a folder of 200,000 files shows as fast as one of ten.
class PaneLinesModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum class Lines { Files, Directories };

    PaneLinesModel(const window::Pane& pane, Lines lines, QObject* parent = nullptr);

    // The pane has read its directory again: the views ask anew.
    void reset();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::size_t size() const;

    const window::Pane& pane_;
    Lines lines_;
};

}  // namespace quorvane::qt_view
