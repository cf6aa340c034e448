/*
 * A read-only list view that keeps its lines in a TextLinesModel and passes its calls on to it.
 */
#include "ui/EntryLinesBox.h"

#include "ui/TextLinesModel.h"

namespace quorvane::ui {

EntryLinesBox::EntryLinesBox(QWidget* parent)
    : QListView(parent), model_(new TextLinesModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Gives the model an empty set of entry lines, so a box not yet filled has no rows.
    model_->setLines(EntryLines());
}

void EntryLinesBox::setLines(EntryLines lines) { model_->setLines(std::move(lines)); }
const EntryLines& EntryLinesBox::lines() const { return model_->entryLines(); }
int EntryLinesBox::count() const { return model_->rowCount(); }

}  // namespace quorvane::ui
