/*
 * Holds back a window's input by filtering every event of the application from construction until
 * close(). The filter stores copies of keys and clicks, drops pointer movement, wheel and drag
 * events, and turns Esc into a call of the escape function. Closing leaves the stored events in
 * place, so replay() can deliver them later in the order they came.
 */
#include "qt_view/input_gate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

// Qt's own way into its shortcut map for a key, as the keyboard's keys take
// (QtTest declares it the same way).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace quorvane::qt_view {
namespace {

bool IsEscape(const QEvent* event) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

}  // namespace

InputGate::InputGate(QWidget* window, std::function<void()> escape)
    : window_(window), escape_(std::move(escape)) {
    qApp->installEventFilter(this);
}

InputGate::~InputGate() { close(); }

void InputGate::close() {
    if (!open_) return;
    open_ = false;
    qApp->removeEventFilter(this);
}

bool InputGate::eventFilter(QObject* watched, QEvent* event) {
    // Events the program sends itself are not spontaneous and pass, as do those for other windows.
    if (!open_ || !event->spontaneous() || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != window_)
        return false;
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // No shortcut now: the key itself is held, and meets its shortcut
            // when it is handed on.
            event->accept();
            return true;
        case QEvent::KeyPress:
            if (IsEscape(event)) {
                escape_();
                return true;
            }
            [[fallthrough]];
        case QEvent::KeyRelease:
            // The release of Esc is dropped, for its press was never held. Shift+Esc has a
            // modifier and waits like other keys.
            if (event->type() == QEvent::KeyRelease && IsEscape(event)) return true;
            [[fallthrough]];
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Qt's event does not outlive its delivery, so a copy is kept.
            held_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
            return true;
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return true;
        default:
            return false;
    }
}

void InputGate::replay() {
    close();
    // The list is moved out first, so handlers run by the replay cannot disturb the loop.
    std::vector<Held> held = std::move(held_);
    for (Held& one : held) {
        // The receiver was deleted while its input waited.
        if (!one.receiver) continue;
        if (one.event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(one.event.get());
            // True means that a shortcut took the key; sending the press as well would make it act
            // twice.
            if (qt_sendShortcutOverrideEvent(one.receiver, key->timestamp(), key->key(),
                                             key->modifiers(), key->text(), key->isAutoRepeat(),
                                             static_cast<ushort>(key->count())))
                continue;
        }
        QCoreApplication::sendEvent(one.receiver, one.event.get());
    }
}

}  // namespace quorvane::qt_view
