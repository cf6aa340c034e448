/*
 * Lays out and paints tabbed text itself instead of leaving that to QLabel. lines() splits the
 * text into labels and values, valueColumn() measures where the values start, and rows() wraps
 * what is too wide for the screen. sizeHint() and paintEvent() both work from rows() and
 * valueColumn(), so that the size asked for fits the rows drawn. Nothing is cached: each call
 * measures the current text again.
 */
#include "qt_view/tab_column_label.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace quorvane::qt_view {
namespace {

constexpr int kColumnGap = 12;

// Whole pixels that hold a text: a text's advance is fractional, and a box a
// fraction too narrow would cut its last character.
int Width(const QFontMetricsF& metrics, const QString& text) {
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
}

// Splits text into pieces no wider than width (at least one character each),
// never between the two halves of a surrogate pair.
QStringList Wrapped(const QFontMetricsF& metrics, const QString& text, int width) {
    // Fills each piece greedily: with a width of 30 and characters 12 pixels wide, two fit (24)
    // and the third, which would make 36, starts a new piece. An empty piece takes whatever comes,
    // so even a character wider than the width finds a place and the loop moves on.
    QStringList pieces;
    QString piece;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString next = text.mid(i, text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
        if (!piece.isEmpty() && Width(metrics, piece + next) > width) {
            pieces << piece;
            piece.clear();
        }
        piece += next;
        // The loop adds one itself, so this moves further only after a surrogate pair.
        i += next.size() - 1;
    }
    // An empty text also ends here and gives one empty piece, so that a blank line keeps its row.
    pieces << piece;
    return pieces;
}

}  // namespace

TabColumnLabel::TabColumnLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

QList<TabColumnLabel::Row> TabColumnLabel::lines() const {
    QList<Row> result;
    for (const QString& text : this->text().split(QLatin1Char('\n'))) {
        Row line;
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            line.label = text;
        } else {
            // A run of tabs counts as one separator, but a tab inside the value stays:
            // "Size\t\t10\t12" gives the label "Size" and the value "10\t12".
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
    const QFontMetricsF metrics(font());
    int widest = 0;
    // Lines without a tab are left out, or a long sentence above the table would push the values
    // far to the right.
    for (const Row& line : lines())
        if (line.hasValue) widest = std::max(widest, Width(metrics, line.label));
    return widest + kColumnGap;
}

int TabColumnLabel::widestAllowed() const {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Three quarters of the usable width, such as 1440 of 1920 pixels, or 1024 when there is no
    // screen to ask.
    return screen ? screen->availableGeometry().width() * 3 / 4 : 1024;
}

QList<TabColumnLabel::Row> TabColumnLabel::rows() const {
    const QFontMetricsF metrics(font());
    const int allowed = widestAllowed();
    const int column = valueColumn();
    QList<Row> rows;
    for (const Row& line : lines()) {
        if (!line.hasValue) {
            for (const QString& piece : Wrapped(metrics, line.label, allowed))
                rows.push_back({piece, {}, false});
            continue;
        }
        // A value wraps in what the column leaves, but gets at least the column's own width, so
        // the room never falls to zero or below. With 1440 allowed, a column of 300 leaves 1140;
        // one of 900 would leave 540, so 900 is used.
        const QStringList pieces = Wrapped(metrics, line.value, std::max(allowed - column, column));
        for (qsizetype i = 0; i < pieces.size(); ++i)
            rows.push_back({i == 0 ? line.label : QString(), pieces[i], true});
    }
    return rows;
}

QSize TabColumnLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    const int column = valueColumn();
    int width = 0;
    const QList<Row> all = rows();
    for (const Row& row : all)
        width = std::max(
            width, row.hasValue ? column + Width(metrics, row.value) : Width(metrics, row.label));
    const QMargins m = contentsMargins();
    return {
        width + m.left() + m.right(),
        static_cast<int>(all.size()) * QFontMetrics(font()).lineSpacing() + m.top() + m.bottom()};
}

void TabColumnLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const QRect area = contentsRect();
    const int column = valueColumn();
    // drawText places text by its baseline, so the first row lies one ascent below the top.
    int y = area.top() + metrics.ascent();
    for (const Row& row : rows()) {
        painter.drawText(area.left(), y, row.label);
        if (row.hasValue) painter.drawText(area.left() + column, y, row.value);
        y += metrics.lineSpacing();
    }
}

}  // namespace quorvane::qt_view
