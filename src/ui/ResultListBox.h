#pragma once

#include <QListWidget>

namespace quorvane::ui {

// The result list: lines in the order they were added, scrolling sideways
// over the extent it is given, like a list box's horizontal extent.
class ResultListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit ResultListBox(QWidget* parent = nullptr);

    int horizontalExtent() const { return horizontalExtent_; }
    void setHorizontalExtent(int pixels);

  protected:
    void updateGeometries() override;

  private:
    int horizontalExtent_ = 0;
};

}  // namespace quorvane::ui
