/*
 * Shows entry lines in a read-only list view whose content lives in a TextLinesModel. The model is
 * a child of the view, which passes lines in and out through it.
 */
#include "ui/entry_lines_list.h"

#include "ui/text_lines_model.h"

namespace quorvane::ui {

EntryLinesList::EntryLinesList(QWidget* parent)
    : QListView(parent), model_(new TextLinesModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_->setLines(EntryLines());
}

void EntryLinesList::setLines(EntryLines lines) { model_->setLines(std::move(lines)); }
const EntryLines& EntryLinesList::lines() const { return model_->entryLines(); }
int EntryLinesList::count() const { return model_->rowCount(); }

}  // namespace quorvane::ui
