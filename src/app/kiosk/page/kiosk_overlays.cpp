/*
 * Implements two layers over the kiosk page, a time warning and an idle prompt, both driven by the
 * controller's changed signal. Each refresh() reads the controller afresh, sets visibility and
 * rewrites the texts; a language change takes the same path. Neither keeps the state itself: the
 * prompt reports activity through touch() and waits for the controller's signal to hide it. A
 * change of parent also triggers refresh(), because visibility is left alone while there is no
 * parent.
 */
#include "kiosk/page/kiosk_overlays.h"

#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/controls/kiosk_decoration.h"
#include "kiosk/controls/kiosk_header.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/session/kiosk_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace lumivare {

namespace {

const QColor kAmber(0xFF, 0xC1, 0x07);
const QColor kAmberText(0x2B, 0x1D, 0x00);
constexpr int kPillPaddingX = 28;
constexpr int kPillPaddingY = 14;
constexpr int kGlyphSize = 28;
// Room around the pill for its soft shadow.
constexpr int kShadowRoom = 14;
constexpr int kShadowRings = 7;
constexpr int kCardPadding = 40;
constexpr int kButtonHeight = 80;

// The pill and its soft shadow; only the pill's face is opaque.
class WarningPill : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The face is inset by 14 at the sides, 10 above and 18 below, as the shadow sits 4 lower
        // than the pill. The layout margins, pillGeometry() and place() rely on the same insets
        // and must change with them.
        const QRectF face = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom - 4, -kShadowRoom, -kShadowRoom - 4);
        const qreal radius = face.height() / 2;
        // A blur drawn as rings fading outwards, a little below the pill.
        painter.setPen(Qt::NoPen);
        // Draws from the widest ring, grown by 14, down to one grown by 2. Each adds a faint
        // black, so the shadow darkens towards the pill where the rings overlap. The widest
        // reaches 14 + 4 = 18 below the face, exactly the room left there.
        for (int ring = kShadowRings; ring >= 1; --ring) {
            const qreal grow = ring * qreal(kShadowRoom) / kShadowRings;
            const QRectF box = face.adjusted(-grow, -grow, grow, grow).translated(0, 4);
            painter.setBrush(QColor(0, 0, 0, 6));
            painter.drawRoundedRect(box, radius + grow, radius + grow);
        }
        painter.setBrush(kAmber);
        painter.drawRoundedRect(face, radius, radius);
    }
};

} // namespace

KioskTimeWarning::KioskTimeWarning(KioskController &kiosk, QWidget *parent)
    : QWidget(parent), kiosk_(kiosk), pill_(new WarningPill(this)), glyph_(new QLabel), text_(new QLabel)
{
    setObjectName(QStringLiteral("kiosk-time-warning"));
    // Presses go through to the screen below, the pill's included.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Leaves the area around the pill unfilled, so that the page shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    auto *row = new QHBoxLayout(pill_);
    // Shadow room plus padding: 42 at the sides, 24 above and 32 below, which leaves an even 28 by
    // 14 inside the painted face.
    row->setContentsMargins(kShadowRoom + kPillPaddingX, kShadowRoom - 4 + kPillPaddingY, kShadowRoom + kPillPaddingX,
                            kShadowRoom + 4 + kPillPaddingY);
    row->setSpacing(12);
    glyph_->setFixedSize(kGlyphSize, kGlyphSize);
    // The labels were created without a parent; adding them to the pill's layout makes them its
    // children, and it then owns them.
    row->addWidget(glyph_, 0, Qt::AlignVCenter);
    row->addWidget(text_, 0, Qt::AlignVCenter);
    QFont font = text_->font();
    font.setPixelSize(int(kTextSize));
    font.setBold(true);
    text_->setFont(font);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, kAmberText);
    text_->setPalette(palette);
    glyph_->setPixmap(ui::Glyph::pixmap(KioskHeader::kTimerGlyph, kGlyphSize, kAmberText, devicePixelRatioF()));
    connect(&kiosk_, &KioskController::changed, this, &KioskTimeWarning::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &KioskTimeWarning::refresh);
    refresh();
}

QString KioskTimeWarning::text() const
{
    return text_->text();
}

QRect KioskTimeWarning::pillGeometry() const
{
    // Gives the visible amber face, without the shadow room that belongs to the pill widget.
    return pill_->geometry().adjusted(kShadowRoom, kShadowRoom - 4, -kShadowRoom, -kShadowRoom - 4);
}

void KioskTimeWarning::refresh()
{
    // Without a parent it would open as a window of its own.
    if (parentWidget())
        setVisible(kiosk_.warningUntil().has_value());
    text_->setText(l10n::tr(QStringLiteral("Only {time} left"),
                            {{QStringLiteral("time"), KioskHeader::clock(kiosk_.timeLeft())}}));
    // A new text can change the pill's width, so it has to be centred again.
    place();
}

void KioskTimeWarning::place()
{
    pill_->adjustSize();
    const QSize size = pill_->sizeHint();
    // The widget starts 10 above kTop, at 74, so that the visible face begins at 84.
    pill_->setGeometry((width() - size.width()) / 2, kTop - (kShadowRoom - 4), size.width(), size.height());
}

bool KioskTimeWarning::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Setting a parent hides a widget, and refresh() leaves visibility alone without one, so the
    // warning's state has to be applied again here.
    if (event->type() == QEvent::ParentChange)
        refresh();
    return handled;
}

void KioskTimeWarning::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// The button starts without a label and gets it from refresh() at the end of the constructor. The
// card and the labels get their parents from the layouts.
KioskIdlePrompt::KioskIdlePrompt(KioskController &kiosk, QWidget *parent)
    : QWidget(parent), kiosk_(kiosk), card_(new QWidget), title_(new QLabel), countdown_(new QLabel),
      stillHere_(new KioskPrimaryButton({.onPressed = [this] { kiosk_.touch(); }, .height = kButtonHeight}))
{
    setObjectName(QStringLiteral("kiosk-idle"));
    card_->setObjectName(QStringLiteral("kiosk-idle-card"));
    stillHere_->setObjectName(QStringLiteral("kiosk-idle-still-here"));
    card_->setFixedWidth(kCardWidth);
    auto *column = new QVBoxLayout(card_);
    column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    column->setSpacing(16);
    for (QLabel *label : {title_, countdown_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    column->addSpacing(12);
    column->addWidget(stillHere_);
    auto *centre = new QVBoxLayout(this);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->addWidget(card_, 0, Qt::AlignCenter);
    // Hidden once the event loop is back, so that the tap that took the prompt away ends on the
    // dim layer instead of falling through to the control below it.
    connect(&kiosk_, &KioskController::changed, this, &KioskIdlePrompt::refresh, Qt::QueuedConnection);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &KioskIdlePrompt::refresh);
    refresh();
}

void KioskIdlePrompt::refresh()
{
    if (parentWidget())
        setVisible(kiosk_.idlePrompt());
    // Raised with the whole wait still left, the prompt would say one second more than it waits.
    const qint64 wait = KioskController::kIdlePromptWait.count() / 1000;
    // Counts a started second as a whole one: 4200 ms left gives 4 + 1 = 5, and the last 999 ms
    // show 1 instead of 0.
    seconds_ = int(std::min<qint64>(kiosk_.idlePromptLeft().count() / 1000 + 1, wait));
    title_->setText(l10n::tr(QStringLiteral("Are you still there?")));
    countdown_->setText(l10n::tr(QStringLiteral("Starting over in {n} s"), {{QStringLiteral("n"), seconds_}}));
    // A new spec starts from its defaults, so the press handler and the height are given again
    // along with the label.
    stillHere_->setSpec({.label = l10n::tr(QStringLiteral("I’m still here")),
                         .onPressed = [this] { kiosk_.touch(); },
                         .height = kButtonHeight});
}

void KioskIdlePrompt::restyle()
{
    if (!ui::StudioTheme::find(this))
        return;
    ui::applyTextStyle(*title_, KioskType::title(this));
    ui::applyTextStyle(*countdown_, KioskType::body(this));
}

// The text styles depend on the theme found from the widget's place in the tree, so they are
// applied again after a new parent, a palette change and on showing.
bool KioskIdlePrompt::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::Show)
        restyle();
    if (event->type() == QEvent::ParentChange)
        refresh();
    return handled;
}

void KioskIdlePrompt::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // 255 * 0.45 is 114.75, cut to an alpha of 114.
    painter.fillRect(rect(), QColor(0, 0, 0, int(255 * kDimOpacity)));
    // Without a theme only the dim layer is drawn, as the card takes its colours from there.
    if (!ui::StudioTheme::find(this))
        return;
    const ui::StudioColors &colors = ui::StudioTheme::colors(this);
    const CardDecoration card = cardDecoration(KioskSkinContext::skin(this), colors, colors.surface);
    // Painted here and not by card_, so that decoration reaching beyond the card's rectangle is
    // not clipped to it. The labels and the button are children and appear on top.
    card.paint(painter, QRectF(card_->geometry()));
}

// Presses on the card's labels and padding arrive here too, because plain widgets and labels pass
// them on to their parent. Accepting the event keeps it from travelling further up to the page.
void KioskIdlePrompt::mousePressEvent(QMouseEvent *event)
{
    kiosk_.touch();
    event->accept();
}

} // namespace lumivare
