/*
 * Paints a round button from three flags that its owner pushes in, with a spinner child lying over
 * the paint. setState() stores the flags, shows or hides the spinner and asks for a repaint;
 * paintEvent() then draws ring, disc, thin edges and glyph in that order, each over the last. The
 * flags change only the look here, and SplitShooting checks its own snapshot when a click arrives.
 */
#include "kiosk/screens/kiosk_shutter_button.h"

#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/glyph.h"

#include <QPainter>

namespace lumivare {

namespace {

constexpr qreal kBorder = 6;
constexpr qreal kDiscInset = 8;
constexpr int kCloseGlyphSize = 40;
constexpr int kSpinnerSize = 32;
constexpr char32_t kCloseGlyph = 0xE5CD;
constexpr qreal kEdge = 1.5;
constexpr float kLightGround = 0.5f;

} // namespace

KioskShutterButton::KioskShutterButton(Clock &clock, QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("kiosk-shutter"));
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    auto *spinner = new ui::BusySpinner(clock, kSpinnerSize, this);
    spinner->setColor(Qt::black);
    // The button has a fixed size, so the spinner is centred once: (112 - 32) / 2 puts it at 40,
    // 40.
    spinner->setGeometry((kSize - kSpinnerSize) / 2, (kSize - kSpinnerSize) / 2, kSpinnerSize, kSpinnerSize);
    spinner->hide();
    spinner_ = spinner;
}

void KioskShutterButton::setState(bool live, bool counting, bool busy)
{
    live_ = live;
    counting_ = counting;
    busy_ = busy;
    setAccessibleName(l10n::tr(QStringLiteral("Shoot")));
    spinner_->setVisible(busy);
    update();
}

void KioskShutterButton::paintEvent(QPaintEvent *)
{
    const bool themed = ui::StudioTheme::find(this) != nullptr;
    const QColor line = themed ? ui::StudioTheme::colors(this).line : QColor(Qt::gray);
    const QColor colour = live_ ? QColor(Qt::white) : line;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen paints half its width on either side of its path, so an inset of 3 keeps the 6 wide
    // ring wholly inside the widget.
    const QRectF ring = QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2);
    painter.setPen(QPen(colour, kBorder));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    // The inset is 6 + 8 = 14, which leaves a disc 84 across and a gap of 8 to the ring.
    const QRectF disc = QRectF(rect()).adjusted(kBorder + kDiscInset, kBorder + kDiscInset, -kBorder - kDiscInset,
                                                -kBorder - kDiscInset);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(disc);
    // White on a light look's panel colour would vanish: the ring and the disc get a thin edge.
    if (themed && ui::StudioTheme::colors(this).panel.lightnessF() > kLightGround) {
        const QColor edge = ui::StudioTheme::colors(this).textMuted;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(edge, kEdge));
        painter.drawEllipse(QRectF(rect()).adjusted(kEdge / 2, kEdge / 2, -kEdge / 2, -kEdge / 2));
        painter.drawEllipse(ring.adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2));
        painter.drawEllipse(disc);
    }
    // Busy wins over counting, because the spinner takes the same place in the middle.
    if (counting_ && !busy_) {
        const QRectF glyph(QPointF(0, 0), QSizeF(kCloseGlyphSize, kCloseGlyphSize));
        ui::Glyph::paint(painter, glyph.translated(rect().center() - glyph.center()), kCloseGlyph, Qt::black);
    }
}

} // namespace lumivare
