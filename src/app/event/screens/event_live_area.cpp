/*
 * Layers the live picture, a countdown and an error band over a black ground. A single state call
 * passes the camera's part on to the picture, decides which overlays show and then places them; a
 * resize only places them again.
 */
#include "event/screens/event_live_area.h"

#include "camera/shutter.h"
#include "event/screens/event_screen_parts.h"
#include "kiosk/controls/kiosk_countdown.h"
#include "kiosk/screens/kiosk_shooting_text.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

// The capture error: white on a black band at 60 %.
class ErrorBand : public QLabel {
public:
    explicit ErrorBand(QWidget *parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("event-shoot-error"));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setContentsMargins(16, 10, 16, 10);
        QFont font = this->font();
        font.setPixelSize(16);
        setFont(font);
        setLabelColour(*this, Qt::white);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            painter.fillRect(rect(), QColor(0, 0, 0, 153));
        }
        QLabel::paintEvent(event);
    }
};

} // namespace

EventLiveArea::EventLiveArea(CameraService &camera, Clock &clock, QWidget *parent)
    : QWidget(parent), picture_(camera, clock, QStringLiteral("event-live-image"), *this)
{
    setObjectName(QStringLiteral("event-live"));
    countdown_ = new KioskCountdown(0, kCountdownSize, this);
    countdown_->setObjectName(QStringLiteral("event-countdown"));
    countdown_->hide();
    error_ = new ErrorBand(this);
    error_->hide();
}

void EventLiveArea::setState(const EventLiveState &state)
{
    picture_.setState({.cameraUsable = state.cameraUsable,
                       .liveRuns = state.liveRuns,
                       .liveError = state.liveError,
                       .mirror = state.mirror});
    countdown_->setVisible(state.countdown.has_value());
    if (state.countdown)
        countdown_->setSeconds(*state.countdown);
    // An old error is held back during a countdown or a running capture, and comes back afterwards
    // if the state still carries it.
    const bool showError = state.shootError && !state.busy && !state.countdown;
    if (showError)
        error_->setText(shootErrorMessage(*state.shootError));
    error_->setVisible(showError);
    // The error is raised last, so it lies on top where it meets the countdown in a narrow area.
    countdown_->raise();
    error_->raise();
    // Placing comes after the texts are set, because the band's size depends on its message.
    place();
}

void EventLiveArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

void EventLiveArea::resizeEvent(QResizeEvent *)
{
    place();
}

void EventLiveArea::place()
{
    const int w = width();
    picture_.place();
    const QSize circle = countdown_->sizeHint();
    // Measured from the right edge: in an area 1280 wide, a circle of 128 starts at 1280 - 24 -
    // 128 = 1128.
    countdown_->setGeometry(w - kCountdownInset - circle.width(), kCountdownInset, circle.width(), circle.height());
    // The band is as wide as its text wants, up to the area less 24 on both sides, so 752 in an
    // area of 800. An area narrower than 48 gives 0, not a negative width. The height then follows
    // from wrapping at that width.
    const int errorWidth = std::max(0, std::min(error_->sizeHint().width(), w - 2 * kErrorLeft));
    error_->setGeometry(kErrorLeft, kErrorTop, errorWidth, error_->heightForWidth(errorWidth));
}

} // namespace lumivare
