/*
 * Small custom widgets for a welcome screen: a language button, a tilted sample print, a logo that
 * shrinks to its room and a row of PIN dots that can be shifted sideways. The button and the print
 * compute their size hints from the same font and measures that they paint with, so the two must
 * change together. The logo and the dots instead place a child by hand whenever their own size
 * changes.
 */
#include "kiosk/screens/kiosk_welcome_parts.h"

#include "kiosk/controls/kiosk_images.h"
#include "kiosk/controls/kiosk_logo.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/pin_pad.h"
#include "ui/theme/studio_theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumivare {

namespace {

constexpr qreal kLangLabelSize = 16;
constexpr int kLangPadding = 22;

// The arguments are taken by value, so they live on in the coroutine while it waits for the
// decoder. The widget may be destroyed in that time. `done` captures it as a bare pointer, so it
// is called only if the guarded pointer still holds.
QCoro::Task<> loadSample(QPointer<WelcomeSample> sample, QString resource, int height, std::function<void(QImage)> done)
{
    QImage image = co_await decodeResource(resource, QSize(0, height));
    if (sample)
        done(std::move(image));
}

} // namespace

WelcomeLangButton::WelcomeLangButton(QString label, QWidget *parent) : QAbstractButton(parent)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WelcomeLangButton::setCurrent(bool current)
{
    current_ = current;
    setCursor(current ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

// Used for both measuring and painting; a different font in one of them would make the label
// overflow or sit loose.
QFont WelcomeLangButton::labelFont() const
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    ui::TextStyle style = theme ? theme->text.labelLarge : ui::TextStyle{};
    style.size = kLangLabelSize;
    style.weight = 600;
    style.letterSpacing = 0;
    return style.font();
}

QSize WelcomeLangButton::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    // Rounded up so the text is not cut: an advance of 70.3 becomes 71, and with 22 on each side
    // the button is 115 wide.
    return {int(std::ceil(metrics.horizontalAdvance(text()))) + 2 * kLangPadding, kHeight};
}

void WelcomeLangButton::paintEvent(QPaintEvent *)
{
    const ui::StudioColors &c = ui::StudioTheme::colors(this);
    const qreal radius = KioskSkinContext::skin(this).controlRadiusOrDefault();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 1, so the 2 wide outline, centred on the box, stays inside the widget. The corner
    // radius shrinks by the same 1 below, and not under 0 for square corners.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (current_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.accent);
    } else {
        painter.setPen(QPen(c.line, 2));
        painter.setBrush(isDown() ? c.panel : c.surface);
    }
    painter.drawRoundedRect(box, std::max<qreal>(0, radius - 1), std::max<qreal>(0, radius - 1));
    painter.setFont(labelFont());
    painter.setPen(current_ ? c.onAccent : c.text);
    painter.drawText(box, Qt::AlignCenter, text());
}

WelcomeSample::WelcomeSample(QString resource, qreal degrees, int height, QWidget *parent)
    : QWidget(parent), degrees_(degrees), height_(height)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The border is taken off above and below, so that image and border together come to `height`.
    loadSample(this, std::move(resource), height - 2 * kBorder, [this](QImage image) {
        image_ = std::move(image);
        // Set even when the image came back null, so it means that loading has ended, not that
        // there is a picture.
        settled_ = true;
        // The size hint depends on the image, so the layout has to ask for it again.
        updateGeometry();
        update();
    });
}

// The margin on every side that keeps the corners of the turned print inside the widget. A print
// 300 x 200 turned by 10 degrees needs about 15.1 more at each side and 24.5 more above and below;
// the larger is rounded up to 25 and 1 is added, giving 26. The sign of the angle does not matter.
int WelcomeSample::room() const
{
    if (image_.isNull())
        return 0;
    // The turned print's bounding box exceeds its own by these margins.
    const qreal turn = std::abs(degrees_) * std::numbers::pi / 180;
    const qreal w = image_.width() + 2 * kBorder;
    const qreal h = height_;
    const qreal dx = (w * std::cos(turn) + h * std::sin(turn) - w) / 2;
    const qreal dy = (w * std::sin(turn) + h * std::cos(turn) - h) / 2;
    return int(std::ceil(std::max(dx, dy))) + 1;
}

QSize WelcomeSample::sizeHint() const
{
    if (image_.isNull())
        return {kMissingWidth, height_};
    return {image_.width() + 2 * kBorder + 2 * room(), height_ + 2 * room()};
}

void WelcomeSample::paintEvent(QPaintEvent *)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF print(image_.width() + 2 * kBorder, height_);
    // The origin moves to the middle first, so the print turns about its own centre; the frame is
    // then laid out around 0, 0.
    painter.translate(QRectF(rect()).center());
    painter.rotate(degrees_);
    const QRectF frame(QPointF(-print.width() / 2, -print.height() / 2), print);
    painter.fillRect(frame, ui::StudioTheme::colors(this).line);
    painter.drawImage(frame.adjusted(kBorder, kBorder, -kBorder, -kBorder), image_);
}

WelcomeLogo::WelcomeLogo(std::function<void()> onLongPress, Clock &clock, QWidget *parent)
    : QWidget(parent), onLongPress_(std::move(onLongPress)), clock_(clock)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fit();
}

QSize WelcomeLogo::sizeHint() const
{
    return ui::LumivareLockup::geometryFor(KioskLogo::kSize).total.toSize();
}

// A minimum width of 0 lets a layout squeeze the logo below its natural width; fit() then makes it
// smaller.
QSize WelcomeLogo::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void WelcomeLogo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fit();
}

// Scales the logo down, never up, to the width at hand. The size is rounded down to quarter steps,
// for example 33.9 to 33.75, so small changes of width mostly keep the same logo. KioskLogo takes
// its size when constructed, so another size means a new child, which is why the long-press
// callback is kept.
void WelcomeLogo::fit()
{
    const qreal natural = ui::LumivareLockup::geometryFor(KioskLogo::kSize).total.width();
    const qreal room = width() > 0 ? width() : natural;
    const qreal wanted = std::floor(KioskLogo::kSize * std::min<qreal>(1, room / natural) * 4) / 4;
    if (!logo_ || wanted != size_) {
        delete logo_;
        size_ = std::max<qreal>(wanted, 8);
        logo_ = new KioskLogo(onLongPress_, size_, this, clock_);
        // A child added to a parent that is already visible stays hidden until it is shown.
        logo_->show();
    }
    const QSize hint = logo_->sizeHint();
    logo_->setGeometry(0, (height() - hint.height()) / 2, hint.width(), hint.height());
}

ShakingDots::ShakingDots(int length, QWidget *parent) : QWidget(parent), dots_(new PinDots(length, 0, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(dots_->sizeHint().height());
}

void ShakingDots::setOffset(qreal offset)
{
    offset_ = offset;
    place();
}

QSize ShakingDots::sizeHint() const
{
    return dots_->sizeHint();
}

void ShakingDots::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// Centres the dots and adds the offset: 400 wide with dots of 120 and an offset of 6 gives 140 + 6
// = 146. Dividing by 2.0 keeps the half pixel until the sum is rounded.
void ShakingDots::place()
{
    const QSize hint = dots_->sizeHint();
    dots_->setGeometry(int(std::lround((width() - hint.width()) / 2.0 + offset_)), 0, hint.width(), hint.height());
}

} // namespace lumivare
