#pragma once

#include "base/clock.h"

#include <QObject>
#include <QPointF>

#include <functional>
#include <memory>

class QWidget;

namespace lumivare::ui {

// Calls an action when a pointer stays down on a widget for the platform's press-and-hold time
// (QStyleHints::mousePressAndHoldInterval). A release before then, or a move farther than the
// drag distance, cancels it; a tap does nothing. The widget's own handling of the events is left
// as it is. The wait runs on the clock, so tests hold without sleeping; the action is called
// from the event loop once the wait is over.
class LongPress : public QObject {
public:
    // Watches the target for as long as the target lives (it becomes the parent).
    LongPress(QWidget &target, std::function<void()> action, Clock &clock = Clock::system());
    ~LongPress() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cancel();

    std::function<void()> action_;
    Clock &clock_;
    std::unique_ptr<Timer> timer_;
    QPointF downAt_;
};

} // namespace lumivare::ui
