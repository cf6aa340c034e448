#pragma once

#include <QLabel>

namespace quorvane::qt_view {

// Shows a plain text whose lines are "label<tabs>value": every value starts in
// one column, just past the widest label, however many tabs follow its label.
// The text itself stays exactly as given, for the clipboard and for assistive
// technology. A line without a tab is shown as it is; a value too wide for the
// screen is cut with an ellipsis on the screen only.
class TabColumnLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TabColumnLabel(const QString& text, QWidget* parent = nullptr);

    // Where the values start, in pixels from the left.
    int valueColumn() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Line {
        QString label;  // the whole line when it has no tab
        QString value;
        bool hasValue = false;
    };
    QList<Line> lines() const;
    int widestAllowed() const;
};

}  // namespace quorvane::qt_view
