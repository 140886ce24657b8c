/*
 * Paints the controls of the Christmas shooting layout by hand: label pills, a hanging time
 * ribbon, the shutter, an underlined end link and the live area's frame. The owner pushes state in
 * through setters, which store it, resize the widget where its text decides the size, and ask for
 * a repaint. Painting then reads the stored state and the shared text styles, so measured and
 * drawn text agree. Positions are left to the owner, which has to place a widget again after a
 * setter has changed its size. The shutter alone animates, taking its time from the injected
 * clock.
 */
#include "kiosk/screens/kiosk_christmas_parts.h"

#include "kiosk/controls/kiosk_header.h"
#include "kiosk/skins/skin_text.h"
#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_text.h"
#include "l10n/tr.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/glyph.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>

namespace lumivare {

namespace {

constexpr qreal kNotch = 0.86;
constexpr int kPillSideMargin = 13;
constexpr int kPillTopMargin = 8;
constexpr int kPillApart = 8;
constexpr int kPillGlyph = 16;
constexpr int kPillDot = 8;
constexpr qreal kPillText = 11;
constexpr qreal kPillOpacity = 0.8;
constexpr int kShutterGlyph = 34;
constexpr int kSpinnerSize = 28;
constexpr char32_t kCloseGlyph = 0xE5CD;
constexpr char32_t kCameraGlyph = 0xE412;
constexpr qreal kEndText = 12;
constexpr qreal kUnderline = 1.5;
constexpr qreal kUnderlineBelow = 3;
constexpr int kFrameRadius = 30;
constexpr int kInsideRadius = 20;

// The constructor, sizeHint and paintEvent share this style; measuring with another font would cut
// the text off or leave a gap.
ui::TextStyle pillStyle()
{
    return Xmas::caps(kPillText, {.color = xmas::cream});
}

ui::TextStyle endStyle()
{
    return Xmas::caps(kEndText, {.color = xmas::cream});
}

// Linear blend per channel, with t running from 0 (from) to 1 (to). Alpha is not blended: the
// result is opaque whatever the inputs carry.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

} // namespace

QPainterPath hangingRibbon(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path(QPointF(0, 0));
    path.lineTo(w, 0);
    path.lineTo(w, h);
    // The tip of the notch: at a height of 100 it lies at y 86, so the cut is 14 deep in the
    // middle and the two corners hang down to 100.
    path.lineTo(w / 2, kNotch * h);
    path.lineTo(0, h);
    path.closeSubpath();
    return path;
}

ChristmasLabelPill::ChristmasLabelPill(std::function<void()> onTap, QWidget *parent) : QAbstractButton(parent)
{
    // Without an action the pill lets the mouse through to whatever lies beneath it and never
    // takes the keyboard focus.
    if (onTap) {
        setCursor(Qt::PointingHandCursor);
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    } else {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    setFont(pillStyle().font());
}

void ChristmasLabelPill::setContent(const QString &text, std::optional<char32_t> glyph, QColor dot)
{
    const QString upper = text.toUpper();
    // The button's own text is already in capitals, so the comparison needs the capital form too.
    // An unchanged pill skips the measuring and repainting, which matters as the owner calls this
    // on every refresh.
    if (upper == this->text() && glyph == glyph_ && dot == dot_)
        return;
    setText(upper);
    // The accessible name keeps the text as it was passed, not in capitals.
    setAccessibleName(text);
    glyph_ = glyph;
    dot_ = dot;
    // sizeHint measures the stored text and glyph, so both must be set before this. The new width
    // also moves whatever the owner lines up beside the pill.
    setFixedSize(sizeHint());
    update();
}

// With a glyph the width is 26 + 16 + 8 = 50 plus the text, with a dot 42 plus the text. The
// height always reserves room for a glyph, so pills with a dot and pills with a glyph are equally
// tall.
QSize ChristmasLabelPill::sizeHint() const
{
    const ui::TextStyle style = pillStyle();
    const QFontMetricsF metrics(style.font());
    const qreal mark = glyph_ ? kPillGlyph : kPillDot;
    const qreal width = 2 * kPillSideMargin + mark + kPillApart + metrics.horizontalAdvance(text());
    const qreal height = 2 * kPillTopMargin + std::max<qreal>(kPillGlyph, style.lineHeight());
    // toSize rounds to the nearest pixel and may lose up to half of one; the extra pixel keeps the
    // last letter from being cut.
    return QSizeF(width, height).toSize() + QSize(1, 0);
}

void ChristmasLabelPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(xmas::withAlpha(xmas::pine, kPillOpacity));
    const QRectF box = rect();
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const qreal middle = box.center().y();
    qreal x = kPillSideMargin;
    if (glyph_) {
        ui::Glyph::paint(painter, QRectF(x, middle - kPillGlyph / 2.0, kPillGlyph, kPillGlyph), *glyph_, xmas::cream);
        x += kPillGlyph;
    } else {
        // The pen is still off from the background, so the dot gets no outline.
        painter.setBrush(dot_);
        painter.drawEllipse(QRectF(x, middle - kPillDot / 2.0, kPillDot, kPillDot));
        x += kPillDot;
    }
    x += kPillApart;
    const ui::TextStyle style = pillStyle();
    painter.setFont(style.font());
    painter.setPen(style.color);
    painter.drawText(QRectF(x, 0, box.width() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

ChristmasTimeRibbon::ChristmasTimeRibbon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kiosk-time-ribbon"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(this);
    // The bottom margin keeps the time clear of the notch, which takes 14 % of the height: 22 is
    // enough up to a height of about 157.
    column->setContentsMargins(0, 40, 0, 22);
    column->setSpacing(0);
    title_ = new SkinText({}, Xmas::caps(10, {.color = xmas::cream}), Qt::AlignHCenter, this);
    title_->setSingleLine(true);
    time_ = new SkinText({}, Xmas::serif(34, {.color = xmas::cream}), Qt::AlignHCenter, this);
    time_->setSingleLine(true);
    time_->setObjectName(QStringLiteral("kiosk-time-left"));
    column->addWidget(title_);
    column->addWidget(time_);
    setFixedWidth(kWidth);
}

void ChristmasTimeRibbon::setTimeLeft(Milliseconds left)
{
    // The title is translated on every call, so it follows a change of language at the next
    // update.
    title_->setText(l10n::tr(QStringLiteral("Remaining")).toUpper());
    time_->setText(KioskHeader::clock(left));
    // The height comes from the layout, so it is fixed after both texts are in place.
    setFixedHeight(sizeHint().height());
}

void ChristmasTimeRibbon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(hangingRibbon(size()), xmas::red);
}

ChristmasShutter::ChristmasShutter(Clock &clock, QWidget *parent)
    : QAbstractButton(parent), clock_(clock), from_(xmas::pale),
      spinner_(new ui::BusySpinner(clock, kSpinnerSize, this))
{
    setObjectName(QStringLiteral("kiosk-shutter"));
    setAccessibleName(l10n::tr(QStringLiteral("Shoot")));
    setCursor(Qt::PointingHandCursor);
    spinner_->setColor(xmas::pine);
    spinner_->hide();
}

ChristmasShutter::~ChristmasShutter() = default;

void ChristmasShutter::setState(bool live, bool counting, bool busy)
{
    if (live != live_) {
        // Must come first: fill() reads live_, from_ and fadeStart_, all still describing the old
        // fade. A change of state halfway through a fade then starts from the colour on screen
        // instead of jumping.
        from_ = fill();
        fadeStart_ = clock_.now();
        live_ = live;
        // Repaints about every 16 ms while the fade runs. Assigning replaces the timer of an
        // earlier fade that has not finished.
        frames_ = clock_.periodic(Milliseconds(16), [this] {
            if (fadeStart_.msecsTo(clock_.now()) >= kFadeMs)
                frames_.reset();
            update();
        });
    }
    counting_ = counting;
    busy_ = busy;
    // A countdown wins over busy, as the close glyph takes the spinner's place in the middle.
    spinner_->setVisible(busy && !counting);
    update();
}

QColor ChristmasShutter::fill() const
{
    const QColor target = live_ ? xmas::cream : xmas::pale;
    // Until live first changes there is no fade start, and the plain colour is used.
    if (!fadeStart_.isValid())
        return target;
    // Cast before dividing, or whole numbers would give 0 until the end. After 50 ms t is 0.25;
    // the clamp holds the final colour once 200 ms have passed.
    const qreal t = std::clamp(qreal(fadeStart_.msecsTo(clock_.now())) / kFadeMs, 0.0, 1.0);
    return mix(from_, target, t);
}

void ChristmasShutter::resizeEvent(QResizeEvent *)
{
    // No layout places the spinner: in a shutter 100 wide it starts at x 36.
    spinner_->setGeometry((width() - kSpinnerSize) / 2, (height() - kSpinnerSize) / 2, kSpinnerSize, kSpinnerSize);
}

void ChristmasShutter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    painter.drawEllipse(QRectF(rect()));
    const QRectF glyph(width() / 2.0 - kShutterGlyph / 2.0, height() / 2.0 - kShutterGlyph / 2.0, kShutterGlyph,
                       kShutterGlyph);
    // While busy without a countdown no glyph is drawn, which leaves the middle to the spinner.
    if (counting_)
        ui::Glyph::paint(painter, glyph, kCloseGlyph, xmas::pine);
    else if (!busy_)
        ui::Glyph::paint(painter, glyph, kCameraGlyph, live_ ? xmas::pine : xmas::beige);
}

ChristmasEndLink::ChristmasEndLink(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("kiosk-shoot-done"));
    setCursor(Qt::PointingHandCursor);
    setFont(endStyle().font());
    refreshText();
}

// Translates the label afresh, so calling it again follows a change of language. The width may
// change with it, so a link aligned to the right must be moved afterwards.
void ChristmasEndLink::refreshText()
{
    const QString label = l10n::tr(QStringLiteral("End session"));
    setAccessibleName(label);
    setText(label.toUpper());
    setFixedSize(sizeHint());
}

QSize ChristmasEndLink::sizeHint() const
{
    const ui::TextStyle style = endStyle();
    const QFontMetricsF metrics(style.font());
    // Room for the text line, the gap and the underline; the added 1 in each direction makes up
    // for rounding, so neither the last letter nor the stroke is clipped.
    return QSizeF(metrics.horizontalAdvance(text()) + 1, style.lineHeight() + kUnderlineBelow + kUnderline + 1)
        .toSize();
}

void ChristmasEndLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    const ui::TextStyle style = endStyle();
    painter.setFont(style.font());
    painter.setPen(style.color);
    const qreal line = style.lineHeight();
    painter.drawText(QRectF(0, 0, width(), line), Qt::AlignLeft | Qt::AlignVCenter, text());
    // A pen is centred on its line, so half its thickness is added: the stroke runs from 3 to 4.5
    // below the text line.
    const qreal y = line + kUnderlineBelow + kUnderline / 2;
    painter.setPen(QPen(xmas::withAlpha(xmas::cream, 0.5), kUnderline));
    painter.drawLine(QPointF(0, y), QPointF(width(), y));
}

ChristmasLiveFrame::ChristmasLiveFrame(QWidget *parent) : QWidget(parent), inside_(new QWidget(this))
{
    setObjectName(QStringLiteral("kiosk-landscape-live"));
}

void ChristmasLiveFrame::resizeEvent(QResizeEvent *)
{
    const QRect box = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    inside_->setGeometry(box);
    // The mask is in the coordinates of inside_, hence the path starts at 0, 0 and not at the
    // border. It also clips the children of inside_, so the live picture needs no rounding of its
    // own. A frame of 500 by 400 leaves 480 by 380 inside.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), box.size()), kInsideRadius, kInsideRadius);
    inside_->setMask(QRegion(clip.toFillPolygon().toPolygon()));
}

void ChristmasLiveFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(xmas::cream);
    painter.drawRoundedRect(QRectF(rect()), kFrameRadius, kFrameRadius);
}

} // namespace lumivare
