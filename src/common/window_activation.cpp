#include "common/window_activation.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace quorva {

namespace {

// Follows the window and, inside the main window, the child window frame it sits in.
class ActivationWatcher final : public QObject {
public:
    ActivationWatcher(QWidget* window, std::function<void()> activated)
        : QObject(window), window_(window), activated_(std::move(activated)) {
        window->installEventFilter(this);
        follow_frame();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::ParentChange)
            follow_frame();
        else if (event->type() == QEvent::ActivationChange && window_->isWindow() &&
                 window_->isActiveWindow())
            activated();
        return false;
    }

private:
    void follow_frame() {
        auto* parent = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
        if (parent == frame_)
            return;
        if (frame_)
            disconnect(frame_, nullptr, this, nullptr);
        frame_ = parent;
        if (!frame_)
            return;
        connect(frame_, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates after) {
                    if (!(before & Qt::WindowActive) && (after & Qt::WindowActive))
                        activated();
                });
    }

    bool is_active() const {
        return frame_ ? bool(frame_->windowState() & Qt::WindowActive) : window_->isActiveWindow();
    }

    void activated() {
        // After the frame has placed the focus itself, which it does once it is active; by then
        // the user may have moved on to another window.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (is_active() && window_->isVisible())
                    activated_();
            },
            Qt::QueuedConnection);
    }

    QWidget* window_;
    QPointer<QMdiSubWindow> frame_;
    std::function<void()> activated_;
};

} // namespace

void on_window_activated(QWidget* window, std::function<void()> activated) {
    new ActivationWatcher(window, std::move(activated));
}

} // namespace quorva
