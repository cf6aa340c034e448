#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QWidget;

namespace quorvane::qt_view {

// While a comparison runs, the keys and clicks that reach a window wait, as
// a busy window's input waits in its queue, and are handed on in their order
// once it has ended (replay); Esc does not wait but stops the comparison at
// once. Windows that the comparison opens itself (its progress dialog) take
// their input as usual.
class InputGate : public QObject {
  public:
    InputGate(QWidget* window, std::function<void()> escape);
    ~InputGate() override;

    // Stops holding input back; what was held stays for replay.
    void close();
    // Hands the held keys and clicks on to where they were going, shortcuts
    // first as the keyboard's own keys go.
    void replay();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    QWidget* window_;
    std::function<void()> escape_;
    std::vector<Held> held_;
    bool open_ = true;
};

}  // namespace quorvane::qt_view
