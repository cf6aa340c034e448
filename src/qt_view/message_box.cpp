#include "qt_view/message_box.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "qt_view/fonts.h"
#include "qt_view/tab_column_label.h"

namespace quorvane::qt_view {

MessageBox::MessageBox(Kind kind, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      label_(new TabColumnLabel(text, this)) {
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(QStringLiteral("quorvane"));
    setFont(WindowFont());
    setModal(true);
    setAccessibleName(QStringLiteral("quorvane"));
    setAccessibleDescription(text);
    label_->setObjectName(QStringLiteral("MessageText"));
    label_->setFont(WindowFont());

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    if (kind == Kind::Error) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("MessageIcon"));
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon);
    }
    row->addWidget(label_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setFocus();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

QString MessageBox::text() const { return label_->text(); }

void MessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

}  // namespace quorvane::qt_view
