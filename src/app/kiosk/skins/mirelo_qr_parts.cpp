/*
 * Draws the small painted pieces of the QR screen and builds its two kinds of card. The painted
 * widgets look their colours up at their own place in the widget tree while painting, so a change
 * of theme needs a repaint and no stored colour. The QR code is the exception: its colours are
 * handed to another widget and have to be pushed again when the place changes. The card builders
 * return plain pointers to the texts inside, which start without words; the caller fills them and
 * restyles them later.
 */
#include "kiosk/skins/mirelo_qr_parts.h"

#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/skins/mirelo_caps.h"
#include "kiosk/skins/mirelo_card.h"
#include "kiosk/skins/mirelo_frame.h"
#include "kiosk/skins/skin_text.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/qr_view.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

constexpr int kSquare = 38;
constexpr qreal kSquareRadius = 12;
constexpr int kSquareGlyph = 22;
constexpr int kFigureGlyph = 16;
constexpr qreal kCardRadius = 18;

// Without a theme above the widget the light colours stand in, so a piece can be painted before it
// is placed under a themed parent.
ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
}

// Runs inside the style callbacks below, so font and colours come from where the text sits at that
// moment. A skin without a body font gives an empty family name.
ui::TextStyle bodyAt(const QWidget *place, qreal size, int weight, bool muted)
{
    ui::TextStyle style;
    style.family = KioskSkinContext::skin(place).bodyFont.value_or(QString());
    style.size = size;
    style.weight = weight;
    style.height = 1.3;
    const ui::StudioColors colours = coloursAt(place);
    style.color = muted ? colours.textMuted : colours.text;
    return style;
}

// The icon of a feature in light ink on a rounded accent square.
class AccentSquare : public QWidget {
public:
    AccentSquare(char32_t glyph, QWidget *parent) : QWidget(parent), glyph_(glyph)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(kSquare, kSquare);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ui::StudioColors colours = coloursAt(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.accent);
        painter.drawRoundedRect(QRectF(rect()), kSquareRadius, kSquareRadius);
        // The same inset on all four sides centres the glyph: (38 - 22) / 2 = 8, which leaves 22 x
        // 22 for it.
        const qreal in = (kSquare - kSquareGlyph) / 2.0;
        ui::Glyph::paint(painter, QRectF(rect()).adjusted(in, in, -in, -in), glyph_, colours.onAccent);
    }

private:
    char32_t glyph_;
};

} // namespace

qreal mireloTimeShare(Milliseconds left, qint64 qrSeconds)
{
    // Keeps the divisor above zero. With 30 000 ms left of 120 s the share is 30000 / (1000 x 120)
    // = 0.25; time below zero gives 0 and more than the whole gives 1.
    const qint64 whole = qrSeconds > 0 ? qrSeconds : 1;
    return std::clamp(qreal(left.count()) / (1000.0 * qreal(whole)), 0.0, 1.0);
}

MireloTimeBar::MireloTimeBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kiosk-qr-time-bar"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MireloTimeBar::setShare(qreal share)
{
    // Clamping comes before the comparison, so a run of values past either end counts as unchanged
    // and causes no repaint.
    share = std::clamp<qreal>(share, 0, 1);
    if (share == share_)
        return;
    share_ = share;
    update();
}

void MireloTimeBar::paintEvent(QPaintEvent *)
{
    const ui::StudioColors colours = coloursAt(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(rect());
    const qreal radius = track.height() / 2;
    painter.setBrush(colours.line);
    painter.drawRoundedRect(track, radius, radius);
    if (share_ <= 0)
        return;
    // A sliver shorter than the bar is high still shows as a round dot.
    const qreal length = std::max(track.height(), track.width() * share_);
    // The fill starts at the left edge of the track and is moved to the right edge for
    // right-to-left layouts, so it shrinks towards the reading start. On a track 300 wide a share
    // of 0.01 would be 3 long and is raised to the height, 6.
    QRectF fill = track;
    fill.setWidth(length);
    if (layoutDirection() == Qt::RightToLeft)
        fill.moveRight(track.right());
    painter.setBrush(colours.accent);
    painter.drawRoundedRect(fill, radius, radius);
}

MireloQrBox::MireloQrBox(QWidget *parent) : QWidget(parent)
{
    // Margin and border count on both sides: 236 + 2 x (16 + 2) = 272. The code is then moved in
    // by 18 so that it clears the border.
    const int side = kCode + 2 * (kMargin + int(kBorder));
    setFixedSize(side, side);
    // Black is a placeholder, since the accent depends on where the box is placed; event() and
    // setAddress() put the accent in.
    code_ = new ui::QrView(QString(), kCode, Qt::black, Qt::white, 0, this);
    code_->setObjectName(QStringLiteral("kiosk-online-qr"));
    code_->move(kMargin + int(kBorder), kMargin + int(kBorder));
}

void MireloQrBox::setAddress(const QString &address)
{
    code_->setText(address);
    code_->setColors(coloursAt(this).accent, Qt::white);
}

// The code keeps the colours it was given, so they are set again when the box is polished or gets
// another parent, the moments at which another theme may apply. The border needs no such step
// because paintEvent() reads the accent itself.
bool MireloQrBox::event(QEvent *event)
{
    if (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange)
        code_->setColors(coloursAt(this).accent, Qt::white);
    return QWidget::event(event);
}

void MireloQrBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(coloursAt(this).accent, kBorder));
    painter.setBrush(Qt::white);
    // A pen is centred on its path, so half of the border, 1, is taken off each side; otherwise
    // the outer half of the line would be cut at the widget's edge.
    const qreal half = kBorder / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), kRadius, kRadius);
}

MireloFeature mireloFeatureCard(char32_t icon, QWidget *parent)
{
    MireloFeature feature;
    auto *inside = new QWidget(parent);
    auto *column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new AccentSquare(icon, inside), 0, Qt::AlignLeft);
    // Comes on top of the column's spacing of 6, so the title starts 10 below the square.
    column->addSpacing(4);
    feature.title =
        new SkinText([](const QWidget *place) { return bodyAt(place, 16, 700, false); }, Qt::AlignLeft, inside);
    column->addWidget(feature.title);
    feature.line =
        new SkinText([](const QWidget *place) { return bodyAt(place, 13, 400, true); }, Qt::AlignLeft, inside);
    column->addWidget(feature.line);
    // Takes up the spare height, so the contents stay at the top when a neighbouring card is
    // taller.
    column->addStretch(1);
    feature.card = new MireloCard(inside, QMargins(16, 14, 16, 14), kCardRadius, std::nullopt, parent);
    return feature;
}

// Builds label and icon in one row, the value below it and the note last. The label takes the
// stretch in its row, which pushes the icon to the far end.
MireloFigure mireloFigureCard(char32_t icon, bool withNote, QWidget *parent)
{
    MireloFigure figure;
    auto *inside = new QWidget(parent);
    auto *column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    figure.label = new SkinText([](const QWidget *place) { return mireloCaps(place, 11); }, Qt::AlignLeft, inside);
    figure.label->setSingleLine(true);
    head->addWidget(figure.label, 1, Qt::AlignVCenter);
    head->addWidget(new MireloGlyph(icon, kFigureGlyph, nullptr, inside), 0, Qt::AlignVCenter);
    column->addLayout(head);
    figure.value = new SkinText(
        [](const QWidget *place) {
            // The body style supplies size and colour, and display() then turns it into the skin's
            // display style. The line height is changed before that call so that it is part of
            // what display() receives.
            ui::TextStyle style = bodyAt(place, 34, 400, false);
            style.height = 1.15;
            return display(KioskSkinContext::skin(place), style);
        },
        Qt::AlignLeft, inside);
    figure.value->setSingleLine(true);
    column->addWidget(figure.value);
    // Without a note the pointer stays null, so a caller that passed false must not use it.
    if (withNote) {
        figure.note =
            new SkinText([](const QWidget *place) { return bodyAt(place, 12, 400, true); }, Qt::AlignLeft, inside);
        column->addWidget(figure.note);
    }
    column->addStretch(1);
    figure.card = new MireloCard(inside, QMargins(18, 14, 18, 14), kCardRadius, std::nullopt, parent);
    return figure;
}

} // namespace lumivare
