/*
 * Draws the black strip over the shooting layouts and the round button that opens the style sheet.
 * Neither keeps session values: setState() writes the current ones straight into the strip's
 * labels, and refreshTexts() does the same for the button's caption. Texts are translated when
 * those methods run, so they have to run again after a language change. The button sizes itself
 * from its caption and font, which is why a change of either ends in setFixedSize().
 */
#include "kiosk/screens/kiosk_shooting_bar.h"

#include "kiosk/controls/kiosk_header.h"
#include "kiosk/screens/kiosk_shooting_text.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace lumivare {

namespace {

constexpr int kSide = 32;
constexpr int kDot = 12;
constexpr char32_t kStyleGlyph = 0xE663;
constexpr int kStyleGlyphSize = 38;
constexpr int kRing = 3;
constexpr int kLabelSize = 15;
constexpr int kLabelGap = 6;
constexpr int kLabelPad = 8;
constexpr float kLightGround = 0.5f;

// Falls back to the dark palette while no theme is found for the widget, so painting works before
// the screen is themed.
ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::dark();
}

// The live mark's dot before "LIVE".
class LiveDot : public QWidget {
public:
    explicit LiveDot(QWidget *parent) : QWidget(parent) { setFixedSize(kDot, kDot); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Read at each paint rather than kept, so a new theme needs only a repaint.
        painter.setBrush(coloursAt(this).danger);
        painter.drawEllipse(rect());
    }
};

} // namespace

// Sets no texts itself; setState() has to run before the bar says anything. `onEnd` must hold a
// callable, since the click calls it without a test and an empty std::function throws.
ShootingTopBar::ShootingTopBar(std::function<void()> onEnd, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kiosk-shoot-bar"));
    setFixedHeight(kHeight);
    // The bar is black under every look.
    const ui::StudioColors colours = onBlackColours(parent);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kSide, 0, kSide, 0);
    row->setSpacing(10);
    auto *left = new QHBoxLayout;
    left->setSpacing(10);
    left->addWidget(new LiveDot(this));
    live_ = shootingLabel(this, 15, QFont::DemiBold, colours.text);
    // font() gives a const reference, so the spacing goes into a copy that is then set back on the
    // label.
    QFont spaced = live_->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    live_->setFont(spaced);
    left->addWidget(live_);
    left->addStretch(1);
    shot_ = shootingLabel(this, 22, QFont::Bold, colours.text, QStringLiteral("kiosk-shot-number"));
    shot_->setAlignment(Qt::AlignCenter);
    timeLeft_ = shootingLabel(this, 18, QFont::Normal, colours.textMuted, QStringLiteral("kiosk-time-left"));
    // setState() wraps the clock in bold tags, which a plain text label would show as characters.
    timeLeft_->setTextFormat(Qt::RichText);
    end_ = new QPushButton(this);
    end_->setObjectName(QStringLiteral("kiosk-shoot-done"));
    end_->setMinimumHeight(52);
    end_->setCursor(Qt::PointingHandCursor);
    end_->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: 2px solid white;"
                                       " border-radius: 8px; font-size: 18px; font-weight: bold; padding: 0 22px; }"
                                       "QPushButton:disabled { color: rgba(255,255,255,0.4);"
                                       " border-color: rgba(255,255,255,0.4); }"));
    connect(end_, &QPushButton::clicked, this, [onEnd = std::move(onEnd)] { onEnd(); });
    auto *right = new QHBoxLayout;
    right->setSpacing(18);
    right->addStretch(1);
    right->addWidget(timeLeft_);
    right->addWidget(end_);
    // Equal stretch factors give the three parts equal widths while their contents fit, which
    // keeps the shot number in the middle however long the time or the button text gets.
    row->addLayout(left, 1);
    row->addWidget(shot_, 1);
    row->addLayout(right, 1);
}

// `shots` counts the photos already taken, while the label names the next one: 0 gives "Shot 1"
// and 4 gives "Shot 5". The end button is disabled while `busy`.
void ShootingTopBar::setState(qsizetype shots, Milliseconds timeLeft, bool busy)
{
    live_->setText(l10n::tr(QStringLiteral("LIVE")));
    shot_->setText(l10n::tr(QStringLiteral("Shot {n}"), {{QStringLiteral("n"), qint64(shots + 1)}}));
    // Both pieces are escaped because the label reads HTML; a translation with "<" or "&" would
    // otherwise be taken as markup.
    timeLeft_->setText(l10n::tr(QStringLiteral("Time left ")).toHtmlEscaped() + QStringLiteral("<b>") +
                       KioskHeader::clock(timeLeft).toHtmlEscaped() + QStringLiteral("</b>"));
    end_->setText(l10n::tr(QStringLiteral("End")));
    end_->setEnabled(!busy);
}

void ShootingTopBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

// The font is set before refreshTexts(), as the size worked out there is measured with it.
ShootingStyleButton::ShootingStyleButton(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("kiosk-style-open"));
    setCursor(Qt::PointingHandCursor);
    QFont label = font();
    label.setPixelSize(kLabelSize);
    label.setWeight(QFont::DemiBold);
    setFont(label);
    addBlackGlow(*this);
    refreshTexts();
}

void ShootingStyleButton::refreshTexts()
{
    setText(l10n::tr(QStringLiteral("Filters")));
    setAccessibleName(l10n::tr(QStringLiteral("Filters & edits")));
    // The fixed size follows the caption, so a longer translation widens the button instead of
    // being cut off.
    setFixedSize(sizeHint());
    update();
}

// At least as wide as the disc, and wider for a long caption: a text of 40 px needs 40 + 16 + 4 =
// 60 and gets 76, one of 60 px gets 80. With a font 18 px high the height is 76 + 6 + 18 + 2 =
// 102.
QSize ShootingStyleButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {std::max(kDisc, metrics.horizontalAdvance(text()) + 2 * kLabelPad + 4),
            kDisc + kLabelGap + metrics.height() + 2};
}

void ShootingStyleButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // A theme's font arrives after construction; the label must keep its room.
    if (event->type() == QEvent::FontChange)
        setFixedSize(sizeHint());
}

void ShootingStyleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Applies to all that is painted after it, so a disabled button fades as a whole.
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    // A pen is drawn half to each side of its path, so the circle is inset by half the ring: it
    // runs from 1.5 to 74.5 and the 3 px ring ends exactly at 0 and 76. Without the inset the ring
    // would be clipped at the top.
    const QRectF disc((width() - kDisc) / 2.0 + kRing / 2.0, kRing / 2.0, kDisc - kRing, kDisc - kRing);
    painter.setPen(QPen(Qt::white, kRing));
    painter.setBrush(QColor(0, 0, 0, 115));
    painter.drawEllipse(disc);
    const QRectF glyph(disc.center().x() - kStyleGlyphSize / 2.0, disc.center().y() - kStyleGlyphSize / 2.0,
                       kStyleGlyphSize, kStyleGlyphSize);
    ui::Glyph::paint(painter, glyph, kStyleGlyph, Qt::white);
    const QRectF below(0, kDisc + kLabelGap, width(), height() - kDisc - kLabelGap);
    if (coloursAt(this).panel.lightnessF() > kLightGround) {
        // The glow alone leaves the white label unreadable on a light look's panel colour.
        const qreal textWidth = QFontMetricsF(font()).horizontalAdvance(text()) + 2 * kLabelPad;
        // Centred on the caption's own width, not the button's; the radius of half the height
        // makes the ends round.
        const QRectF backing(below.center().x() - textWidth / 2, below.top(), textWidth, below.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 115));
        painter.drawRoundedRect(backing, backing.height() / 2, backing.height() / 2);
    }
    painter.setPen(Qt::white);
    painter.drawText(below, Qt::AlignCenter, text());
}

} // namespace lumivare
