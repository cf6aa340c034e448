#pragma once

#include <QListView>
#include <string>
#include <vector>

namespace quorvane::qt_view {

class TextLinesModel;

// The result list: lines in the order they were added, scrolling sideways
// over the extent it is given, like a list box's horizontal extent. Every line
// is laid out as wide as the extent, so the view itself derives its scroll
// range from it and settles the two scroll bars in one pass, however the
// lines' lengths mix.
class ResultList : public QListView {
    Q_OBJECT
  public:
    explicit ResultList(QWidget* parent = nullptr);

    void setLines(std::vector<std::string> lines);
    void clearLines() { setLines({}); }
    // Shows lines that another object owns and changes, where they are; after
    // each change, showLines must follow before the event loop runs again.
    void showLines(const std::vector<std::string>& lines);
    int count() const;
    QString lineText(int row) const;
    const std::vector<std::string>& lines() const;

    int horizontalExtent() const { return horizontalExtent_; }
    void setHorizontalExtent(int pixels);

  private:
    void toBeginning();

    TextLinesModel* model_;
    int horizontalExtent_ = 0;
};

}  // namespace quorvane::qt_view
