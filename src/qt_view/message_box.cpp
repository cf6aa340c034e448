/*
 * Builds a fixed-size modal dialog around a TabColumnLabel, with the style's critical icon to its
 * left for an error, and closes it through the OK button. The constructor does the whole layout.
 * The text is kept in the label, and both text() and the copy key read it back from there.
 * Accessibility has two parts: a factory that gives the box its alert role, and an event sent on
 * each show so that it is announced.
 */
#include "qt_view/message_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "qt_view/fonts.h"
#include "qt_view/from_layout.h"
#include "qt_view/tab_column_label.h"
#include "window/layout.h"
#include "window/message_text.h"

namespace quorvane::qt_view {
namespace {

// What assistive technology sees of a message box: an alert, as a system's
// own message box is, named by its caption and described by its text.
QAccessibleInterface* MessageBoxAccessibleFactory(const QString&, QObject* object) {
    // Qt offers objects of other classes to an installed factory too; null for those lets it go on
    // to its other factories.
    if (auto* box = qobject_cast<MessageBox*>(object))
        return new QAccessibleWidget(box, QAccessible::AlertMessage);
    return nullptr;
}

}  // namespace

MessageBox::MessageBox(Kind kind, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      label_(new TabColumnLabel(text, this)) {
    // A static local is initialised once per process, so the first box registers the factory and
    // later boxes do not register it again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(MessageBoxAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(Text(window::kMessageBoxCaption));
    setFont(WindowFont());
    setModal(true);
    setAccessibleName(Text(window::kMessageBoxCaption));
    setAccessibleDescription(text);
    label_->setObjectName(QStringLiteral("MessageText"));
    label_->setFont(WindowFont());

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    if (kind == Kind::Error) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("MessageIcon"));
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
        // Keeps the icon level with the first line of a tall text instead of centred beside it.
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
    // Ties the dialog to its layout's size hint, which includes the label's own, so that the user
    // cannot resize the box and cut the text.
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

void MessageBox::keyPressEvent(QKeyEvent* event) {
    // Only the platform's copy shortcut is taken here. Other keys must go on to QDialog, which
    // handles Enter and Esc.
    if (event->matches(QKeySequence::Copy)) {
        const std::string copied = window::MessageBoxClipboardText(window::kMessageBoxCaption,
                                                                   text().toUtf8().toStdString());
        QGuiApplication::clipboard()->setText(QString::fromStdString(copied));
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace quorvane::qt_view
