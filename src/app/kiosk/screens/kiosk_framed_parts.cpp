/*
 * Draws the rounded card boxes, buttons, shutter and time chip of the framed kiosk screens with
 * QPainter. Colours, ink and shadow come from the skin and theme at the widget's place in the
 * tree, and the helpers at the top look them up afresh on each call. A shadow takes its room from
 * the widget's own rectangle, so size hints add that room and the painting takes it off again;
 * both must use the same sums. When a label changes, the text is set first, then the size, then
 * the repaint is asked for.
 */
#include "kiosk/screens/kiosk_framed_parts.h"

#include "kiosk/controls/kiosk_header.h"
#include "kiosk/controls/kiosk_lift.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/skins/mirelo_caps.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/glyph.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

constexpr char32_t kCameraGlyph = 0xE412;
constexpr char32_t kCloseGlyph = 0xE5CD;
constexpr char32_t kTimerGlyph = 0xE425;
constexpr qreal kCapsSpacing = 0.12;
constexpr qreal kShutterBorder = 2.5;
constexpr int kShutterDisc = 40;
constexpr int kShutterGlyph = 22;
constexpr int kShutterGap = 14;
constexpr int kShutterSide = 28;
constexpr qreal kShutterText = 22;
// Taken off both sides of the disc, which leaves 40 - 2 x 10 = 20 for the spinner.
constexpr qreal kSpinnerInset = 10;
constexpr qreal kOutlineBorder = 2;
constexpr qreal kDisabledShare = 0.5;
// The session time chip.
constexpr qreal kChipBorder = 1.5;
// The shadow counts as part of the chip's size: natural() adds 2 to the width and height, and
// paintEvent takes them off again for the box.
constexpr qreal kChipShadow = 2;
constexpr qreal kChipLeft = 16;
constexpr qreal kChipPad = 6;
constexpr qreal kChipGap = 10;
constexpr qreal kChipGlyph = 18;
constexpr qreal kChipText = 12;
constexpr qreal kChipPill = 13;

// Falls back to the light palette where no theme is found for the widget, so a part can be
// measured and painted without one.
ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
}

// The skin's own ink comes first; the theme's text colour stands in for a skin without one.
QColor inkAt(const QWidget *place)
{
    return KioskSkinContext::skin(place).inkOr(coloursAt(place).text);
}

// Rounds each side up to whole pixels so that no edge of a shadow is cut off. The 1e-6 taken off
// first absorbs floating point noise: 4.0000001 stays 4, while 2.5 becomes 3. A negative side
// counts as 0.
QMargins wholeRoom(const QMarginsF &room)
{
    const auto up = [](qreal v) { return int(std::ceil(std::max<qreal>(0, v) - 1e-6)); };
    return {up(room.left()), up(room.top()), up(room.right()), up(room.bottom())};
}

// Without a lift shadow at this place the margins are zero, so callers can subtract the result
// without a check.
QMargins liftRoomAt(const QWidget *place, qreal radius)
{
    const std::optional<LiftShadow> lift = LiftShadow::at(place, radius);
    return lift ? lift->room() : QMargins();
}

} // namespace

QString shotClock(const Photo &shot)
{
    return shot.modified.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

// A given offset replaces the whole shadow that cardDecoration chose, colour included, and the new
// one is drawn in the ink of the place. Without an offset the result of cardDecoration stays as it
// is.
CardDecoration framedDecoration(const QWidget *place, std::optional<QColor> fill, std::optional<qreal> radius,
                                std::optional<QPointF> shadow)
{
    CardDecoration decoration = cardDecoration(KioskSkinContext::skin(place), coloursAt(place), fill, radius);
    if (shadow)
        decoration.shadow = CardDecoration::Shadow{.color = inkAt(place), .offset = *shadow};
    return decoration;
}

FramedBox::FramedBox(Look look, QWidget *parent) : QWidget(parent), look_(look)
{
    // Owned by the box as its child. It starts without a layout, and resizeEvent gives it its
    // place and shape.
    inside_ = new QWidget(this);
}

// Built anew on each call. The geometry and the painting both go through here, which is what keeps
// the content, the card and its shadow in line.
CardDecoration FramedBox::decoration() const
{
    if (!look_.decorated) {
        // An undecorated look leaves the skin out: the theme's panel colour unless a fill is set,
        // and square corners unless a radius is set.
        CardDecoration plain;
        plain.fill = look_.fill.value_or(coloursAt(this).panel);
        plain.radius = look_.radius.value_or(0);
        return plain;
    }
    CardDecoration card = framedDecoration(this, look_.fill, look_.radius, look_.shadow);
    // This affects the geometry as well as the picture, since shadowRoom() measures this same
    // decoration.
    if (!look_.shadowed)
        card.shadow.reset();
    return card;
}

QMargins FramedBox::shadowRoom() const
{
    return wholeRoom(decoration().shadowRoom());
}

QRectF FramedBox::cardBox() const
{
    // Whole-pixel margins taken from a whole-pixel rectangle keep the card's edges on pixel
    // boundaries.
    return QRectF(rect()).marginsRemoved(shadowRoom().toMarginsF());
}

void FramedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    decoration().paint(painter, cardBox());
}

void FramedBox::resizeEvent(QResizeEvent *)
{
    // The content stays inside the rounded corners, less the border.
    const CardDecoration card = decoration();
    const qreal border = card.border ? card.border->width : 0;
    const QRectF inner = cardBox().adjusted(border, border, -border, -border);
    // The content's corner follows the inner edge of the border: a radius of 18 with a border of 2
    // leaves 16. A border wider than the radius gives square corners instead of a negative radius.
    const qreal radius = std::max<qreal>(0, card.radius - border);
    inside_->setGeometry(inner.toAlignedRect());
    // The mask is in the child's own coordinates, hence the origin at 0, 0. It clips whatever the
    // content paints, and Qt sends no mouse events to the parts masked off.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), inner.size()), radius, radius);
    inside_->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void FramedBox::mousePressEvent(QMouseEvent *event)
{
    // A tap on a card never reaches what lies under it (a dim that closes on taps).
    event->accept();
}

FramedButton::FramedButton(Look look, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent), look_(look), action_(std::move(action))
{
    setCursor(Qt::PointingHandCursor);
    // Neither a tap nor the Tab key moves the keyboard focus here.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so the check lets a button be built without an
        // action.
        if (action_)
            action_();
    });
}

// The capitals are made before the comparison because text() holds the shown form. A repeated
// label returns early, so callers can set it on every refresh without a new layout or repaint.
void FramedButton::setLabel(const QString &translated)
{
    const QString shown = translated.toUpper();
    if (shown == text())
        return;
    setText(shown);
    setAccessibleName(shown);
    updateGeometry();
    update();
}

// Serves both measuring and painting, so the label is cut by the same widths that sized the
// button. With no spacing set, a text size of 12 gives 0.12 x 12 = 1.44.
QFont FramedButton::labelFont() const
{
    ui::TextStyle style = mireloCaps(this, look_.textSize, look_.weight);
    style.letterSpacing = look_.letterSpacing.value_or(kCapsSpacing * look_.textSize);
    return style.font();
}

// 999 stands for fully rounded; paintEvent caps the real radius at half the face's height. A
// button that is not lifted keeps no room.
QMargins FramedButton::liftRoom() const
{
    return look_.lifted ? liftRoomAt(this, look_.radius.value_or(999)) : QMargins();
}

// Adds up padding, label, glyph with its gap of 8, and lift room. A side of 20, a glyph of 18 and
// a label 100 wide make 40 + 100 + 26 = 166 before the lift room. The height is minHeight, or the
// text height plus 12 where that is larger.
QSize FramedButton::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    qreal width = 2 * look_.side + metrics.horizontalAdvance(text());
    if (look_.glyph)
        width += look_.glyphSize + 8;
    const QMargins room = liftRoom();
    return {int(std::ceil(width)) + room.left() + room.right(),
            std::max(look_.minHeight, int(std::ceil(metrics.height())) + 12) + room.top() + room.bottom()};
}

// Lets a layout squeeze the button down to its padding, 40 wide for a side of 20, and paintEvent
// then elides the label. The height does not give way.
QSize FramedButton::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    return {std::min(hint.width(), 2 * look_.side), hint.height()};
}

void FramedButton::paintEvent(QPaintEvent *)
{
    const ui::StudioColors colours = coloursAt(this);
    const QColor ink = inkAt(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so a disabled button fades as a whole: shadow, face, glyph and
    // label.
    if (!isEnabled())
        painter.setOpacity(kDisabledShare);
    const QRectF face = QRectF(rect()).marginsRemoved(liftRoom().toMarginsF());
    // A face 46 high gets at most 23, however large the radius asked for.
    const qreal radius = std::min(look_.radius.value_or(999), face.height() / 2);
    if (look_.lifted) {
        if (const std::optional<LiftShadow> lift = LiftShadow::at(this, radius))
            lift->paint(painter, face);
    }
    QColor labelColour;
    if (look_.filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.accent);
        painter.drawRoundedRect(face, radius, radius);
        labelColour = colours.onAccent;
    } else {
        // QPainter centres the pen on the path, so moving in by half of the border's 2 keeps the
        // whole stroke inside the face.
        const QRectF inside =
            face.adjusted(kOutlineBorder / 2, kOutlineBorder / 2, -kOutlineBorder / 2, -kOutlineBorder / 2);
        painter.setPen(QPen(ink, kOutlineBorder));
        painter.setBrush(colours.surface);
        painter.drawRoundedRect(inside, radius, radius);
        labelColour = colours.text;
    }
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    const qreal glyphRoom = look_.glyph ? look_.glyphSize + 8 : 0;
    // The label gets what padding and glyph leave over: a face 166 wide leaves 166 - 40 - 26 =
    // 100, just what sizeHint() counted for it. The floor of 0 covers a button squeezed below its
    // padding.
    const QString label =
        metrics.elidedText(text(), Qt::ElideRight, std::max<qreal>(0, face.width() - 2 * look_.side - glyphRoom));
    const qreal labelWidth = metrics.horizontalAdvance(label);
    // Glyph, gap and label are centred as one group.
    qreal x = face.center().x() - (labelWidth + glyphRoom) / 2;
    if (look_.glyph) {
        const QRectF box(x, face.center().y() - look_.glyphSize / 2, look_.glyphSize, look_.glyphSize);
        painter.save();
        // Mirrors the glyph about its own centre. The restore below ends the mirroring before the
        // label is drawn, which would otherwise come out reversed.
        if (layoutDirection() == Qt::RightToLeft) {
            painter.translate(box.center());
            painter.scale(-1, 1);
            painter.translate(-box.center());
        }
        ui::Glyph::paint(painter, box, *look_.glyph, labelColour);
        painter.restore();
        x += glyphRoom;
    }
    painter.setFont(font);
    painter.setPen(labelColour);
    // The extra pixel keeps rounding of a fractional width from clipping the last letter.
    painter.drawText(QRectF(x, face.top(), labelWidth + 1, face.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

FramedShutter::FramedShutter(Clock &clock, QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("kiosk-shutter"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    spinner_ = new ui::BusySpinner(clock, int(kShutterDisc - 2 * kSpinnerInset), this);
    spinner_->hide();
    // Gives the shutter a label and a size from the start. It uses spinner_, so it has to come
    // after the spinner is made.
    setState(false, false, false);
}

// The order matters. sizeHint() measures text(), so the label is set before the size; disc() reads
// the label and the resized rectangle, so the spinner is placed after both. The size is fixed anew
// on each call because the two labels differ in width.
void FramedShutter::setState(bool live, bool counting, bool busy)
{
    counting_ = counting;
    busy_ = busy;
    setEnabled(live);
    setAccessibleName(l10n::tr(QStringLiteral("Shoot")));
    setText(counting ? l10n::tr(QStringLiteral("CANCEL")).toUpper() : l10n::tr(QStringLiteral("TAKE PHOTO")).toUpper());
    spinner_->setColor(coloursAt(this).onInverse);
    // A countdown wins over busy, as in paintEvent, so the disc holds just one of the close glyph,
    // the spinner and the camera.
    spinner_->setVisible(busy && !counting);
    setFixedSize(sizeHint());
    const QRectF circle = disc().adjusted(kSpinnerInset, kSpinnerInset, -kSpinnerInset, -kSpinnerInset);
    spinner_->setGeometry(circle.toRect());
    update();
}

// Padding, disc and gap take 2 x 28 + 40 + 14 = 110. A label 120 wide would need 230 and gets the
// least width of 250; one 180 wide gets 290. The lift room comes on top of that.
QSize FramedShutter::sizeHint() const
{
    const QFontMetricsF metrics(mireloCaps(this, kShutterText).font());
    const QMargins room = liftRoomAt(this, 999);
    const int width = std::max(
        kMinWidth, int(std::ceil(2 * kShutterSide + kShutterDisc + kShutterGap + metrics.horizontalAdvance(text()))));
    return {width + room.left() + room.right(), kMinHeight + room.top() + room.bottom()};
}

QRectF FramedShutter::face() const
{
    return QRectF(rect()).marginsRemoved(liftRoomAt(this, 999).toMarginsF());
}

// Centres disc, gap and label as one group inside the face. With a face 250 wide and a label 120
// wide the group takes 174, so the disc starts 38 from the left. paintEvent places the label from
// the disc's right edge.
QRectF FramedShutter::disc() const
{
    const QRectF box = face();
    const QFontMetricsF metrics(mireloCaps(this, kShutterText).font());
    const qreal content = kShutterDisc + kShutterGap + metrics.horizontalAdvance(text());
    const qreal left = box.center().x() - content / 2;
    return {left, box.center().y() - kShutterDisc / 2.0, qreal(kShutterDisc), qreal(kShutterDisc)};
}

void FramedShutter::paintEvent(QPaintEvent *)
{
    const ui::StudioColors colours = coloursAt(this);
    const QColor ink = inkAt(this);
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = face();
    const qreal radius = box.height() / 2;
    if (const std::optional<LiftShadow> lift = LiftShadow::at(this, radius))
        lift->paint(painter, box);
    const QRectF inside =
        box.adjusted(kShutterBorder / 2, kShutterBorder / 2, -kShutterBorder / 2, -kShutterBorder / 2);
    painter.setPen(QPen(ink, kShutterBorder));
    // A shutter that is not live swaps its face and label colours instead of fading like
    // FramedButton; border and disc keep the full ink.
    painter.setBrush(enabled ? colours.surface : colours.panel);
    painter.drawRoundedRect(inside, radius, radius);
    const QRectF circle = disc();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(circle);
    const QRectF glyph(circle.center().x() - kShutterGlyph / 2.0, circle.center().y() - kShutterGlyph / 2.0,
                       kShutterGlyph, kShutterGlyph);
    if (counting_)
        ui::Glyph::paint(painter, glyph, kCloseGlyph, colours.onInverse);
    else if (!busy_)
        ui::Glyph::paint(painter, glyph, kCameraGlyph, colours.onInverse);
    painter.setFont(mireloCaps(this, kShutterText).font());
    painter.setPen(enabled ? colours.text : colours.textMuted);
    painter.drawText(QRectF(circle.right() + kShutterGap, box.top(), box.right() - circle.right(), box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

SessionTimeChip::SessionTimeChip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kiosk-session-time"));
    // The height stays at the hint while the width can shrink or grow with the layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Compares the formatted text rather than the time, so updates that fall within the same shown
// value cost no repaint.
void SessionTimeChip::setTimeLeft(Milliseconds left)
{
    const QString text = KioskHeader::clock(left);
    if (text == time_)
        return;
    time_ = text;
    updateGeometry();
    update();
}

QSizeF SessionTimeChip::natural() const
{
    const QFontMetricsF label(mireloCaps(this, kChipText).font());
    const QFontMetricsF pill(mireloCaps(this, kChipPill).font());
    const qreal pillWidth = 2 * 1.1 * kChipPill + pill.horizontalAdvance(time_);
    const qreal pillHeight = 2 * 0.55 * kChipPill + pill.height();
    const qreal title = label.horizontalAdvance(l10n::tr(QStringLiteral("SESSION TIME")).toUpper());
    const qreal width = kChipLeft + kChipGlyph + kChipGap + title + kChipGap + pillWidth + kChipPad;
    const qreal height = 2 * kChipPad + std::max({pillHeight, label.height(), kChipGlyph});
    return {width + kChipShadow, height + kChipShadow};
}

QSize SessionTimeChip::sizeHint() const
{
    const QSizeF size = natural();
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void SessionTimeChip::paintEvent(QPaintEvent *)
{
    const ui::StudioColors colours = coloursAt(this);
    const QColor ink = inkAt(this);
    const QSizeF size = natural();
    // The chip is laid out at its natural size and scaled as one picture. The cap of 1 keeps it
    // from growing; a natural width of 220.6 in a widget 110.3 wide gives 0.5.
    const qreal scale = std::min<qreal>(1, std::min(width() / size.width(), height() / size.height()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved before scaling, so the centring offset counts in widget pixels.
    painter.translate((width() - scale * size.width()) / 2, (height() - scale * size.height()) / 2);
    painter.scale(scale, scale);
    const QRectF box(0, 0, size.width() - kChipShadow, size.height() - kChipShadow);
    const qreal radius = box.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // Drawn before the chip, which then covers all but the right and lower edge of the shadow.
    painter.drawRoundedRect(box.translated(kChipShadow, kChipShadow), radius, radius);
    painter.setPen(QPen(ink, kChipBorder));
    painter.setBrush(colours.surface);
    painter.drawRoundedRect(box.adjusted(kChipBorder / 2, kChipBorder / 2, -kChipBorder / 2, -kChipBorder / 2), radius,
                            radius);
    qreal x = kChipLeft;
    const qreal middle = box.center().y();
    ui::Glyph::paint(painter, QRectF(x, middle - kChipGlyph / 2, kChipGlyph, kChipGlyph), kTimerGlyph, colours.text);
    x += kChipGlyph + kChipGap;
    const QFont labelFont = mireloCaps(this, kChipText).font();
    const QString title = l10n::tr(QStringLiteral("SESSION TIME")).toUpper();
    painter.setFont(labelFont);
    painter.setPen(colours.text);
    const qreal titleWidth = QFontMetricsF(labelFont).horizontalAdvance(title);
    painter.drawText(QRectF(x, box.top(), titleWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
    x += titleWidth + kChipGap;
    // The time in an inverted pill.
    const QFont pillFont = mireloCaps(this, kChipPill).font();
    const QFontMetricsF pill(pillFont);
    // Repeats the pill sums of natural(). Change both together, or the pill no longer fits the
    // chip measured for it.
    const QRectF pillBox(x, middle - (2 * 0.55 * kChipPill + pill.height()) / 2,
                         2 * 1.1 * kChipPill + pill.horizontalAdvance(time_), 2 * 0.55 * kChipPill + pill.height());
    painter.setPen(QPen(colours.accent, 1.5));
    painter.setBrush(colours.accent);
    painter.drawRoundedRect(pillBox, pillBox.height() / 2, pillBox.height() / 2);
    painter.setFont(pillFont);
    painter.setPen(colours.onAccent);
    painter.drawText(pillBox, Qt::AlignCenter, time_);
}

} // namespace lumivare
