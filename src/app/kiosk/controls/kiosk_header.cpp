/*
 * Draws the bar above the customer's screens from a small state value instead of watching the
 * session itself. Each setState marks the step labels, writes the clock text and restyles, and the
 * constructor runs that same path for the first state. Fonts and colours come from the theme found
 * around the widget, so they are read again when its parent or palette changes.
 */
#include "kiosk/controls/kiosk_header.h"

#include "kiosk/controls/kiosk_type.h"
#include "kiosk/session/kiosk_clock.h"
#include "kiosk/session/kiosk_controller.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace lumivare {

namespace {

constexpr qreal kStepTextSize = 16;
constexpr qreal kLineGap = 6;
constexpr qreal kLineWidth = 3;
constexpr int kStepGap = 28;
constexpr int kTimerSize = 20;
constexpr int kClockGap = 4;

} // namespace

KioskHeaderState KioskHeaderState::of(const KioskController &kiosk)
{
    return {kioskStepStage(kiosk.step()), kiosk.timeLeft()};
}

KioskStepLabel::KioskStepLabel(QString text, QWidget *parent) : QWidget(parent), text_(std::move(text))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The weight depends on the mark and bold text has another width, so the layout must ask sizeHint
// again as well as repaint.
void KioskStepLabel::setMarked(bool marked)
{
    if (marked == marked_)
        return;
    marked_ = marked;
    updateGeometry();
    update();
}

// Both sizeHint and paintEvent measure with this font; if either used another one, the text would
// not fit the size the layout was given. Without a theme it falls back to a default style, so a
// label can be measured before it is placed.
QFont KioskStepLabel::textFont() const
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    ui::TextStyle style = theme ? theme->text.bodyMedium : ui::TextStyle{};
    style.size = kStepTextSize;
    style.weight = marked_ ? 700 : 400;
    style.letterSpacing = 0;
    return style.font();
}

QSize KioskStepLabel::sizeHint() const
{
    const QFontMetricsF metrics(textFont());
    // Room for the line below the text in both states, so marking a step moves nothing.
    return {int(std::ceil(metrics.horizontalAdvance(text_))), int(std::ceil(metrics.height() + kLineGap + kLineWidth))};
}

// Measures again instead of using the widget's height: a text 19 high puts the accent line at 25
// to 28, the room sizeHint reserved.
void KioskStepLabel::paintEvent(QPaintEvent *)
{
    const ui::StudioColors &c = ui::StudioTheme::colors(this);
    QPainter painter(this);
    const QFont font = textFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(marked_ ? c.text : c.textMuted);
    const QRectF line(0, 0, width(), metrics.height());
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, text_);
    if (marked_)
        painter.fillRect(QRectF(0, metrics.height() + kLineGap, width(), kLineWidth), c.accent);
}

KioskHeader::KioskHeader(const KioskController &kiosk, QWidget *parent)
    : KioskHeader(KioskHeaderState::of(kiosk), parent)
{
}

KioskHeader::KioskHeader(KioskHeaderState state, QWidget *parent)
    : QWidget(parent), first_(new KioskStepLabel(QStringLiteral("1 ") + l10n::tr(QStringLiteral("Choose a style")))),
      second_(new KioskStepLabel(QStringLiteral("2 ") + l10n::tr(QStringLiteral("Shoot")))), timer_(new QLabel),
      clock_(new QLabel)
{
    setObjectName(QStringLiteral("kiosk-header"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    first_->setObjectName(QStringLiteral("kiosk-header-step-1"));
    second_->setObjectName(QStringLiteral("kiosk-header-step-2"));
    clock_->setObjectName(QStringLiteral("kiosk-header-clock"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // An empty block as wide as the clock's side, which keeps the steps on the middle of the bar:
    // at 1280 wide they get 1280 - 2 * 260 = 760, centred on 640.
    auto *left = new QWidget;
    left->setFixedWidth(kSideWidth);
    row->addWidget(left);

    auto *steps = new QHBoxLayout;
    steps->setSpacing(kStepGap);
    steps->addStretch(1);
    // The line hangs below the text: a top margin as tall keeps the texts on the bar's middle.
    steps->setContentsMargins(0, int(kLineGap + kLineWidth), 0, 0);
    steps->addWidget(first_, 0, Qt::AlignVCenter);
    steps->addWidget(second_, 0, Qt::AlignVCenter);
    steps->addStretch(1);
    row->addLayout(steps, 1);

    auto *right = new QWidget;
    right->setFixedWidth(kSideWidth);
    auto *time = new QHBoxLayout(right);
    time->setContentsMargins(0, 0, 0, 0);
    time->setSpacing(kClockGap);
    time->addStretch(1);
    timer_->setFixedSize(kTimerSize, kTimerSize);
    time->addWidget(timer_, 0, Qt::AlignVCenter);
    time->addWidget(clock_, 0, Qt::AlignVCenter);
    row->addWidget(right);

    setState(state);
}

QString KioskHeader::clock(Milliseconds duration)
{
    return kioskClock(duration);
}

void KioskHeader::setState(KioskHeaderState state)
{
    state_ = state;
    // A state without a stage equals neither 0 nor 1, so both labels are then unmarked.
    first_->setMarked(state_.stage == 0);
    second_->setMarked(state_.stage == 1);
    clock_->setText(clock(state_.timeLeft));
    restyle();
}

// Does nothing until a theme can be found: the constructor comes here through setState, possibly
// before the header has a parent, and event() calls again once it gets one.
void KioskHeader::restyle()
{
    if (!ui::StudioTheme::find(this))
        return;
    ui::applyTextStyle(*clock_, KioskType::small(this));
    const QColor muted = ui::StudioTheme::colors(this).textMuted;
    // The colour and the pixel ratio are baked into the pixmap, so a new palette needs a new
    // pixmap, not just a repaint.
    timer_->setPixmap(ui::Glyph::pixmap(kTimerGlyph, kTimerSize, muted, devicePixelRatioF()));
}

bool KioskHeader::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange)
        restyle();
    return QWidget::event(event);
}

} // namespace lumivare
