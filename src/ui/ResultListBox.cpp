#include "ui/ResultListBox.h"

#include <QScrollBar>

namespace quorvane::ui {

ResultListBox::ResultListBox(QWidget* parent) : QListWidget(parent) {
    setTextElideMode(Qt::ElideNone);
    setUniformItemSizes(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ResultListBox::setHorizontalExtent(int pixels) {
    horizontalExtent_ = pixels;
    updateGeometries();
}

void ResultListBox::updateGeometries() {
    QListWidget::updateGeometries();
    const int range = horizontalExtent_ - viewport()->width();
    horizontalScrollBar()->setRange(0, range > 0 ? range : 0);
    horizontalScrollBar()->setPageStep(viewport()->width());
}

}  // namespace quorvane::ui
