#include "event/screens/event_live_area.h"

#include "camera/shutter.h"
#include "event/screens/event_screen_parts.h"
#include "kiosk/controls/kiosk_countdown.h"
#include "kiosk/screens/kiosk_shooting_notices.h"
#include "kiosk/screens/kiosk_shooting_text.h"
#include "ui/widgets/live_view_image.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

constexpr int kNoticeSide = 32;
constexpr int kNoCameraWidth = 760;
constexpr int kNoLiveWidth = 900;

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
    : QWidget(parent), camera_(camera), clock_(clock)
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
    const bool noCamera = !state.cameraUsable;
    const bool noLive = !noCamera && !state.liveRuns && state.liveError.has_value();
    if (noCamera && !noCamera_)
        noCamera_ = new NoCameraNotice(true, this);
    if (noCamera_)
        noCamera_->setVisible(noCamera);
    if (noLive && !noLive_)
        noLive_ = new NoLivePictureNotice(this);
    if (noLive_) {
        if (noLive)
            noLive_->setError(*state.liveError);
        noLive_->setVisible(noLive);
    }
    const bool picture = !noCamera && !noLive;
    if (picture && !image_) {
        image_ = new ui::LiveViewImage(camera_, clock_, state.mirror, false, false, this);
        image_->setObjectName(QStringLiteral("event-live-image"));
        image_->lower();
    }
    if (image_) {
        image_->setMirror(state.mirror);
        image_->setVisible(picture);
    }
    countdown_->setVisible(state.countdown.has_value());
    if (state.countdown)
        countdown_->setSeconds(*state.countdown);
    const bool showError = state.shootError && !state.busy && !state.countdown;
    if (showError)
        error_->setText(shootErrorMessage(*state.shootError));
    error_->setVisible(showError);
    countdown_->raise();
    error_->raise();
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
    const int h = height();
    if (image_)
        image_->setGeometry(rect());
    for (QWidget *notice : {static_cast<QWidget *>(noCamera_.data()), static_cast<QWidget *>(noLive_.data())}) {
        if (!notice)
            continue;
        const int noticeWidth =
            std::max(0, std::min(w - 2 * kNoticeSide, notice == noCamera_ ? kNoCameraWidth : kNoLiveWidth));
        const int noticeHeight =
            notice->hasHeightForWidth() ? notice->heightForWidth(noticeWidth) : notice->sizeHint().height();
        notice->setGeometry((w - noticeWidth) / 2, (h - noticeHeight) / 2, noticeWidth, noticeHeight);
    }
    const QSize circle = countdown_->sizeHint();
    countdown_->setGeometry(w - kCountdownInset - circle.width(), kCountdownInset, circle.width(), circle.height());
    const int errorWidth = std::max(0, std::min(error_->sizeHint().width(), w - 2 * kErrorLeft));
    error_->setGeometry(kErrorLeft, kErrorTop, errorWidth, error_->heightForWidth(errorWidth));
}

} // namespace lumivare
