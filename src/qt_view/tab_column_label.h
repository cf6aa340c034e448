#pragma once

#include <QLabel>

namespace quorvane::qt_view {

// Shows a plain text whose lines are "label<tabs>value": every value starts in
// one column, just past the widest label, however many tabs follow its label.
// The text itself stays exactly as given, for the clipboard and for assistive
// technology. Nothing is cut: the label is as wide as its widest line, and a
// line too wide for the screen wraps, its value going on in the value column.
class TabColumnLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TabColumnLabel(const QString& text, QWidget* parent = nullptr);

    // Where the values start, in pixels from the left.
    int valueColumn() const;
    // The rows as they are painted: each with its label part (empty on a row
    // that goes on with a value) and its value part.
    struct Row {
        QString label;  // the whole line when it has no tab
        QString value;
        bool hasValue = false;
    };
    QList<Row> rows() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<Row> lines() const;
    int widestAllowed() const;
};

}  // namespace quorvane::qt_view
