#include "qt_view/tab_column_label.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace quorvane::qt_view {
namespace {

constexpr int kColumnGap = 12;

}  // namespace

TabColumnLabel::TabColumnLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

QList<TabColumnLabel::Line> TabColumnLabel::lines() const {
    QList<Line> result;
    for (const QString& text : this->text().split(QLatin1Char('\n'))) {
        Line line;
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            line.label = text;
        } else {
            qsizetype valueStart = tab;
            while (valueStart < text.size() && text[valueStart] == QLatin1Char('\t')) ++valueStart;
            line.label = text.left(tab);
            line.value = text.mid(valueStart);
            line.hasValue = true;
        }
        result.push_back(line);
    }
    return result;
}

int TabColumnLabel::valueColumn() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const Line& line : lines())
        if (line.hasValue) widest = std::max(widest, metrics.horizontalAdvance(line.label));
    return widest + kColumnGap;
}

int TabColumnLabel::widestAllowed() const {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() * 3 / 4 : 1024;
}

QSize TabColumnLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const int column = valueColumn();
    int width = 0;
    const QList<Line> all = lines();
    for (const Line& line : all) {
        width = std::max(width, line.hasValue ? column + metrics.horizontalAdvance(line.value)
                                              : metrics.horizontalAdvance(line.label));
    }
    const QMargins m = contentsMargins();
    return {std::min(width, widestAllowed()) + m.left() + m.right(),
            static_cast<int>(all.size()) * metrics.lineSpacing() + m.top() + m.bottom()};
}

void TabColumnLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const QRect area = contentsRect();
    const int column = valueColumn();
    int y = area.top() + metrics.ascent();
    for (const Line& line : lines()) {
        if (line.hasValue) {
            painter.drawText(area.left(), y, line.label);
            painter.drawText(
                area.left() + column, y,
                metrics.elidedText(line.value, Qt::ElideRight, std::max(0, area.width() - column)));
        } else {
            painter.drawText(area.left(), y,
                             metrics.elidedText(line.label, Qt::ElideRight, area.width()));
        }
        y += metrics.lineSpacing();
    }
}

}  // namespace quorvane::qt_view
