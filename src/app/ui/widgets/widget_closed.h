#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <coroutine>

namespace lumivare::ui {

// co_await WidgetClosed(page) waits until the widget is gone; it resumes once the event loop is
// back, never from inside the widget's destructor.
class WidgetClosed {
public:
    explicit WidgetClosed(QWidget *widget) : widget_(widget) {}
    bool await_ready() const noexcept { return !widget_; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        QObject::connect(
            widget_, &QObject::destroyed, qApp, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}

private:
    QPointer<QWidget> widget_;
};

} // namespace lumivare::ui
