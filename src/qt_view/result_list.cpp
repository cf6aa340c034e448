/*
 * Shows a report's lines through a TextLinesModel and makes the sideways scroll range follow a
 * width set from outside. The delegate reads that width back from the list when a row is measured,
 * so setHorizontalExtent only has to store it and ask for a new layout. Both ways of giving lines
 * return the view to its top left corner.
 */
#include "qt_view/result_list.h"

#include <QScrollBar>
#include <QStyledItemDelegate>

#include "qt_view/text_lines_model.h"

namespace quorvane::qt_view {
namespace {

// Gives every line the width of the list's horizontal extent.
class ExtentDelegate : public QStyledItemDelegate {
  public:
    // The list also becomes the delegate's QObject parent, which takes a non-const pointer; the
    // delegate itself only reads from it.
    explicit ExtentDelegate(const ResultList* list)
        : QStyledItemDelegate(const_cast<ResultList*>(list)), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {list_->horizontalExtent(), QStyledItemDelegate::sizeHint(option, index).height()};
    }

  private:
    const ResultList* list_;
};

}  // namespace

ResultList::ResultList(QWidget* parent) : QListView(parent), model_(new TextLinesModel(this)) {
    setModel(model_);
    setItemDelegate(new ExtentDelegate(this));
    setTextElideMode(Qt::ElideNone);
    // Lets the view measure one row and use its size for the rest, which spares a long report a
    // measurement per line.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ResultList::setLines(std::vector<std::string> lines) {
    model_->setLines(std::move(lines));
    toBeginning();
}

void ResultList::showLines(const std::vector<std::string>& lines) {
    model_->showLines(lines);
    toBeginning();
}

void ResultList::toBeginning() {
    // A new report is read from its beginning.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

int ResultList::count() const { return model_->rowCount(); }

QString ResultList::lineText(int row) const {
    // A row out of range gives an empty string, because the model answers it with an invalid
    // QVariant.
    return model_->data(model_->index(row), Qt::DisplayRole).toString();
}

const std::vector<std::string>& ResultList::lines() const { return model_->report(); }

void ResultList::setHorizontalExtent(int pixels) {
    if (pixels == horizontalExtent_) return;
    horizontalExtent_ = pixels;
    // The uniform line size is measured again, and the scroll bars follow.
    doItemsLayout();
}

}  // namespace quorvane::qt_view
