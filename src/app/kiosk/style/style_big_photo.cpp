/*
 * Two ways of loading feed one way of showing. setInputs and the first show call load, which picks
 * the cache or the live renderer, and both hand their bytes to take for decoding and display. The
 * coroutines hold a QPointer and test it after a wait before touching the widget, which may be
 * destroyed while they are suspended.
 */
#include "kiosk/style/style_big_photo.h"

#include "engine/thumbnails/thumbnail_cache.h"
#include "kiosk/controls/kiosk_images.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_spinner.h"

#include <QPainter>

#include <QCoro/QCoroFuture>

namespace lumivare {

namespace {

constexpr int kRingDiameter = 48;

} // namespace

StyleBigPhoto::StyleBigPhoto(Clock &clock, ThumbnailCache &large, StyleRenderer live, QWidget *parent)
    : QWidget(parent), large_(&large), live_renderer_(std::move(live)),
      ring_(new ui::BusySpinner(clock, kRingDiameter, this))
{
    setObjectName(QStringLiteral("kiosk-style-big-photo"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StyleBigPhoto::setInputs(const QString &path, const Adjustments &adjustments, bool live)
{
    const bool again = path != path_ || !(adjustments == adjustments_) || live != live_;
    path_ = path;
    adjustments_ = adjustments;
    live_ = live;
    // Before the first show the inputs are only remembered; showEvent then loads the latest ones.
    if (again && shownOnce_)
        load();
}

void StyleBigPhoto::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (const ui::StudioThemeData *theme = ui::StudioTheme::find(this))
        ring_->setColor(theme->colors.accent);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    load();
}

void StyleBigPhoto::load()
{
    // An empty path starts nothing and leaves the present image or ring as it is.
    if (path_.isEmpty())
        return;
    if (live_)
        renderLive(this);
    else
        loadCached();
}

void StyleBigPhoto::loadCached()
{
    if (!large_)
        return;
    const QString key = QStringLiteral("big:") + QString::fromUtf8(adjustments_.toJsonText());
    currentKey_ = key;
    QFuture<QByteArray> answer = large_->get(path_, key, adjustments_);
    // The lambda captures nothing on purpose: its parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda once this statement ends.
    [](QPointer<StyleBigPhoto> self, QString asked, QFuture<QByteArray> pending) -> QCoro::Task<> {
        QByteArray bytes;
        try {
            bytes = co_await pending;
        } catch (...) {
            // A failed render leaves what is shown.
            co_return;
        }
        if (!self || self->currentKey_ != asked)
            co_return;
        take(self, std::move(bytes), [self, asked] { return self->currentKey_ == asked; });
    }(this, key, std::move(answer));
}

QCoro::Task<> StyleBigPhoto::renderLive(QPointer<StyleBigPhoto> self)
{
    // A cached answer still on its way is dropped.
    self->currentKey_.reset();
    if (self->rendering_) {
        self->again_ = true;
        co_return;
    }
    self->rendering_ = true;
    do {
        // Cleared before the inputs are read, so a change during the wait asks for another round.
        // If b and c arrive while a renders, the next round renders c and b is skipped.
        self->again_ = false;
        QByteArray bytes;
        try {
            auto rendering = self->live_renderer_(self->path_, self->adjustments_, kLiveSide);
            bytes = co_await rendering;
        } catch (...) {
            // A failed live render ends the loop; the next change starts a new one.
            if (self)
                self->rendering_ = false;
            co_return;
        }
        if (!self)
            co_return;
        if (self->live_)
            take(self, std::move(bytes), [self] { return self->live_; });
    } while (self->again_ && self->live_);
    self->rendering_ = false;
}

QCoro::Task<> StyleBigPhoto::take(QPointer<StyleBigPhoto> self, QByteArray bytes, std::function<bool()> wanted)
{
    if (bytes.isEmpty())
        co_return;
    // Decodes may finish out of order. With tickets 4 and 5 under way only 5 can still be shown,
    // even if 4 ends later.
    const quint64 ticket = ++self->takes_;
    auto decoding = decodeBytes(bytes);
    QImage image = co_await decoding;
    // The pointer is tested first because the other checks, wanted() included, read through it.
    if (!self || ticket != self->takes_ || image.isNull() || !wanted())
        co_return;
    self->shownBytes_ = std::move(bytes);
    self->image_ = std::move(image);
    self->ring_->hide();
    self->update();
    emit self->shown();
}

void StyleBigPhoto::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ring_->move((width() - ring_->width()) / 2, (height() - ring_->height()) / 2);
}

void StyleBigPhoto::paintEvent(QPaintEvent *)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawFitted(painter, image_, QRectF(rect()), KioskFit::contain);
}

} // namespace lumivare
