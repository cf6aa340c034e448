/*
 * A read-only, single-selection list view that passes its calls straight to a TextLinesModel and
 * keeps no lines itself.
 */
#include "qt_view/entry_lines_list.h"

#include "qt_view/text_lines_model.h"

namespace quorvane::qt_view {

EntryLinesList::EntryLinesList(QWidget* parent)
    : QListView(parent), model_(new TextLinesModel(this)) {
    setModel(model_);
    // Lets Qt measure one row for all, which matters for long lists.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void EntryLinesList::showLines(const EntryLines& lines) { model_->showLines(lines); }
const EntryLines& EntryLinesList::lines() const { return model_->entryLines(); }
int EntryLinesList::count() const { return model_->rowCount(); }

}  // namespace quorvane::qt_view
