/*
 * A read-only list view of report lines held in a TextLinesModel. How far it scrolls sideways does
 * not depend on the text: the caller sets an extent in pixels, and the delegate reports it as the
 * width of every line.
 */
#include "ui/ResultListBox.h"

#include <QScrollBar>
#include <QStyledItemDelegate>

#include "ui/TextLinesModel.h"

namespace quorvane::ui {
namespace {

// Gives every line the width of the list's horizontal extent.
class ExtentDelegate : public QStyledItemDelegate {
  public:
    // The cast serves only to make the list the delegate's parent. That parent deletes it, since
    // setItemDelegate does not take ownership.
    explicit ExtentDelegate(const ResultListBox* list)
        : QStyledItemDelegate(const_cast<ResultListBox*>(list)), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {list_->horizontalExtent(), QStyledItemDelegate::sizeHint(option, index).height()};
    }

  private:
    const ResultListBox* list_;
};

}  // namespace

ResultListBox::ResultListBox(QWidget* parent)
    : QListView(parent), model_(new TextLinesModel(this)) {
    setModel(model_);
    setItemDelegate(new ExtentDelegate(this));
    // Long lines are cut at the edge and reached by scrolling, not shortened with dots.
    setTextElideMode(Qt::ElideNone);
    // One line is measured for all of them, which keeps the layout cheap for long reports.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ResultListBox::setLines(std::vector<std::string> lines) {
    model_->setLines(std::move(lines));
    // A new report is read from its beginning.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

int ResultListBox::count() const { return model_->rowCount(); }

// A row out of range gives an invalid index, for which the model returns no data, so the text is
// empty.
QString ResultListBox::lineText(int row) const {
    return model_->data(model_->index(row), Qt::DisplayRole).toString();
}

const std::vector<std::string>& ResultListBox::lines() const { return model_->reportLines(); }

void ResultListBox::setHorizontalExtent(int pixels) {
    if (pixels == horizontalExtent_) return;
    horizontalExtent_ = pixels;
    // The uniform line size is measured again, and the scroll bars follow.
    doItemsLayout();
}

}  // namespace quorvane::ui
