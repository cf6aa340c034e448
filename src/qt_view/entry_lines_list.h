#pragma once

#include <QListView>

#include "datafile/entry_lines.h"

namespace quorvane::qt_view {

class TextLinesModel;

// The list of a loaded data file's entry lines, shown as they stand.
class EntryLinesList : public QListView {
    Q_OBJECT
  public:
    explicit EntryLinesList(QWidget* parent = nullptr);

    // Shows lines that another object owns, where they are; after each change
    // of them, showLines must follow before the event loop runs again.
    void showLines(const EntryLines& lines);
    const EntryLines& lines() const;
    int count() const;

  private:
    TextLinesModel* model_;
};

}  // namespace quorvane::qt_view
