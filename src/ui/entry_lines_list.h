#pragma once

#include <QListView>

#include "core/entry_lines.h"

namespace quorvane::ui {

class TextLinesModel;

// The list of a loaded data file's entry lines, shown as they stand.
class EntryLinesList : public QListView {
    Q_OBJECT
  public:
    explicit EntryLinesList(QWidget* parent = nullptr);

    void setLines(EntryLines lines);
    void clearLines() { setLines(EntryLines()); }
    const EntryLines& lines() const;
    int count() const;

  private:
    TextLinesModel* model_;
};

}  // namespace quorvane::ui
