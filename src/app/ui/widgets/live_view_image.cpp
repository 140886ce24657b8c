/*
 * Shows the camera's live frames, with a waiting panel until the first one and a grid and a badge
 * laid over the picture. Each frame goes from onFrame to a decode off the UI thread, then through
 * display to paintEvent. One decode runs at a time and at most one newer frame waits, so a slow
 * decoder drops frames and does not fall behind. The widget listens to the camera only between its
 * show and hide events. The last frame's bytes are kept, so that a turn, a resize or the grid can
 * use them again.
 */
#include "ui/widgets/live_view_image.h"

#include "base/off_thread.h"
#include "camera/camera_service.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/live_view_badge.h"
#include "ui/widgets/thirds_over_frame.h"
#include "ui/widgets/widgets_log.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>

#include <exception>

namespace lumivare::ui {

namespace {

constexpr Milliseconds kRateInterval{1000};
constexpr int kBadgeMargin = 8;
constexpr int kSpinnerDiameter = 24;

} // namespace

LiveViewImage::LiveViewImage(CameraService &camera, Clock &clock, bool mirror, bool grid, bool showBadge,
                             QWidget *parent)
    : QWidget(parent), camera_(camera), clock_(clock), mirror_(mirror), grid_(grid), showBadge_(showBadge),
      decoder_(&decodeLiveViewFrame), waiting_(new QWidget(this)),
      spinner_(new BusySpinner(clock, kSpinnerDiameter, waiting_)), waitingText_(new QLabel(waiting_)),
      badge_(new LiveViewBadge(this))
{
    setObjectName(QStringLiteral("live-view-image"));
    waiting_->setObjectName(QStringLiteral("live-view-waiting"));
    waitingText_->setObjectName(QStringLiteral("live-view-waiting-text"));
    waitingText_->setAlignment(Qt::AlignCenter);
    waitingText_->setWordWrap(true);
    auto *column = new QVBoxLayout(waiting_);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addStretch(1);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    column->addWidget(waitingText_);
    column->addStretch(1);

    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &LiveViewImage::retranslate);
    retranslate();
    restyle();
    refresh();
}

LiveViewImage::~LiveViewImage() = default;

// The mirroring is done while painting, so a repaint is enough and nothing is decoded again.
void LiveViewImage::setMirror(bool mirror)
{
    if (mirror == mirror_)
        return;
    mirror_ = mirror;
    update();
}

void LiveViewImage::setGrid(bool grid)
{
    if (grid == grid_)
        return;
    grid_ = grid;
    refresh();
}

void LiveViewImage::setQuarterTurns(int quarterTurns)
{
    // Brings any count, negative ones too, into 0 to 3: -1 becomes 3 and 5 becomes 1.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == quarterTurns_)
        return;
    quarterTurns_ = turns;
    placeOverlays();
    if (frame_)
        decode(*frame_); // the shown picture is turned the old way until then
}

QRect LiveViewImage::pictureRect() const
{
    // Fits the frame's size and not the image's, so a picture that was decoded smaller fills the
    // same rectangle.
    return picture_.image.isNull() ? QRect() : fitInside(QSizeF(picture_.frameSize), rect());
}

void LiveViewImage::setDecoder(LiveViewDecoder decoder)
{
    decoder_ = std::move(decoder);
}

// ---- listening ---------------------------------------------------------------------------------

void LiveViewImage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when the window is minimised or
    // restored, and leave the listening as it is.
    if (!event->spontaneous())
        listen();
}

void LiveViewImage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        stopListening();
}

void LiveViewImage::listen()
{
    if (listening_)
        return;
    listening_ = true;
    // The rate reads 0 until the first full interval has passed.
    count_ = 0;
    fps_ = 0;
    frames_ = connect(&camera_, &CameraService::liveViewFrame, this, &LiveViewImage::onFrame);
    cameraChanges_ = connect(&camera_, &CameraService::changed, this, &LiveViewImage::refreshBadge);
    rateTimer_ = clock_.periodic(kRateInterval, [this] { onTick(); });
    refreshBadge();
}

void LiveViewImage::stopListening()
{
    if (!listening_)
        return;
    listening_ = false;
    disconnect(frames_);
    disconnect(cameraChanges_);
    rateTimer_.reset();
    // The frame that waits is dropped, but a decode already running still shows its picture.
    // frame_ stays, so the last picture is there when the widget is shown again.
    waitingFrame_.reset();
}

void LiveViewImage::onFrame(const QByteArray &jpeg)
{
    ++count_;
    frame_ = jpeg;
    refresh();
    decode(jpeg);
}

void LiveViewImage::onTick()
{
    // The interval is one second, so the count is the rate itself: 24 frames between two ticks
    // show as 24 fps.
    fps_ = count_;
    count_ = 0;
    refreshBadge();
}

// ---- layers ------------------------------------------------------------------------------------

void LiveViewImage::refresh()
{
    const bool hasFrame = frame_.has_value();
    waiting_->setVisible(!hasFrame);
    if (hasFrame && grid_) {
        if (!thirds_) {
            thirds_ = new ThirdsOverFrame(this);
            // A new child lies above its older siblings and would cover the badge.
            badge_->raise();
            // A child created after its parent was shown stays hidden until it is shown
            // explicitly.
            thirds_->show();
        }
        thirds_->offer(*frame_);
    } else if (thirds_) {
        delete thirds_; // its measured shape goes with it
        thirds_ = nullptr;
    }
    badge_->setVisible(hasFrame && showBadge_);
    refreshBadge();
    placeOverlays();
}

void LiveViewImage::refreshBadge()
{
    QStringList parts{l10n::tr(QStringLiteral("LIVE"))};
    if (camera_.liveViewSource() == LiveViewSource::hdmi)
        parts << QStringLiteral("HDMI");
    parts << QString::number(fps_) + QStringLiteral(" fps");
    badge_->setText(parts.join(QStringLiteral(" · ")));
    // A new text can change the badge's size, so it is put back in the bottom left corner: height
    // 300 and a badge of 22 give y = 270.
    badge_->move(kBadgeMargin, height() - kBadgeMargin - badge_->height());
}

void LiveViewImage::placeOverlays()
{
    waiting_->setGeometry(rect());
    if (thirds_)
        thirds_->place(rect(), quarterTurns_);
    badge_->move(kBadgeMargin, height() - kBadgeMargin - badge_->height());
}

void LiveViewImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
    // A picture decoded small for a smaller widget is decoded again at the new size.
    const QSize needed = pictureRect().size() * devicePixelRatioF();
    // An image at the frame's full size has no more detail to gain. One decoded 600 wide is
    // decoded again once 900 device pixels are needed, but not when the widget shrinks.
    if (frame_ && picture_.image.size() != picture_.frameSize && picture_.image.width() < needed.width())
        decode(*frame_);
}

void LiveViewImage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

void LiveViewImage::retranslate()
{
    waitingText_->setText(l10n::tr(QStringLiteral("Waiting for the camera picture…")));
    refreshBadge();
}

void LiveViewImage::restyle()
{
    // Stops a nested call if the new text style leads to another style change here.
    if (restyling_)
        return;
    restyling_ = true;
    if (const StudioThemeData *theme = StudioTheme::find(this)) {
        applyTextStyle(*waitingText_, theme->text.bodySmall);
        spinner_->setColor(theme->text.bodySmall.color);
    }
    restyling_ = false;
}

// ---- pictures ----------------------------------------------------------------------------------

void LiveViewImage::paintEvent(QPaintEvent *)
{
    if (picture_.image.isNull())
        return;
    const QRect target = pictureRect();
    QPainter painter(this);
    // An image that matches the device pixels needs no smoothing; only a scaled one does.
    if (picture_.image.size() != target.size() * devicePixelRatioF())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (mirror_) {
        // Flips about the target's own middle. For a target from 10 to 109 the shift is 120, so
        // its edges at 10 and 110 change places.
        painter.translate(target.left() + target.right() + 1, 0);
        painter.scale(-1, 1);
    }
    painter.drawImage(target, picture_.image);
}

LiveViewDecodeRequest LiveViewImage::decodeRequest() const
{
    // In device pixels, so the picture is sharp on a scaled screen.
    return {quarterTurns_, size() * devicePixelRatioF()};
}

void LiveViewImage::decode(const QByteArray &jpeg)
{
    if (decoding_) {
        waitingFrame_ = jpeg; // the newest waiting frame wins
        return;
    }
    runDecodes(this, jpeg);
}

void LiveViewImage::display(LiveViewPicture picture)
{
    picture_ = std::move(picture);
    update();
    // A slot may delete the widget, so nothing here touches a member after this, and runDecodes
    // checks its pointer again.
    emit pictureShown();
}

// Takes the frame by value, because the coroutine outlives the caller's reference, and the widget
// through a QPointer, which turns null if the widget is deleted during an await.
QCoro::Task<> LiveViewImage::runDecodes(QPointer<LiveViewImage> self, QByteArray jpeg)
{
    self->decoding_ = true;
    while (true) {
        // The decoder and the request are copied before the work leaves the UI thread, so the
        // worker does not touch the widget. They are read anew each round, so a turn or resize
        // made meanwhile counts for the next frame.
        LiveViewDecoder decoder = self->decoder_;
        const LiveViewDecodeRequest request = self->decodeRequest();
        LiveViewPicture picture;
        try {
            // A named lambda and task: g++ 12 mishandles temporaries inside a co_await expression.
            auto work = [decoder, jpeg, request] { return decoder(jpeg, request); };
            QCoro::Task<LiveViewPicture> decoding = runOffThread(std::move(work));
            picture = co_await std::move(decoding);
        } catch (const std::exception &e) {
            qCWarning(lcWidgets) << "live view: a frame failed to decode:" << e.what();
        }
        if (!self)
            co_return; // the widget went while the frame decoded
        // After a failed decode the picture is null: the old one stays on screen and the loop goes
        // on to the waiting frame.
        if (!picture.image.isNull()) {
            self->display(std::move(picture));
            if (!self)
                co_return;
        }
        if (!self->waitingFrame_)
            break;
        jpeg = std::move(*self->waitingFrame_);
        self->waitingFrame_.reset();
    }
    // No await lies between finding no waiting frame and this line, so no frame can arrive in
    // between and be left undecoded.
    self->decoding_ = false;
}

} // namespace lumivare::ui
