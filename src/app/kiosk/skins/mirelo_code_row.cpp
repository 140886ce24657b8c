/*
 * Shows the typed code as a row of boxes that animate between states. The row passes every box its
 * state and digit; a box whose state changes remembers the look it had, notes the time and
 * repaints on a periodic timer until the change is over. The look is computed from the clock at
 * each paint rather than advanced per tick, so late or missed ticks do not slow the change.
 */
#include "kiosk/skins/mirelo_code_row.h"

#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_type.h"
#include "ui/theme/studio_theme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

// A change of 140 ms spans about nine ticks.
constexpr Milliseconds kFrame{16};
constexpr qreal kThin = 1.5;
constexpr qreal kThick = 2.5;
constexpr qreal kDigitSize = 34;
constexpr QSizeF kCursor{2.5, 30};
constexpr qreal kDot = 8;

ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
}

QColor mix(const QColor &from, const QColor &to, qreal t)
{
    // Alpha is mixed as well; t of 0 gives the first colour, 1 the second.
    return QColor::fromRgbF(
        from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
        from.blueF() + (to.blueF() - from.blueF()) * t, from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

// Fast at first, settling at the end.
qreal easeOut(qreal t)
{
    // Halfway through the time, 1 - 0.125 = 0.875 of the way is already done.
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

} // namespace

MireloCodeBox::MireloCodeBox(int position, Clock &clock, QWidget *parent)
    : QWidget(parent), position_(position), clock_(clock)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The shadow's 4 are added below the box, so the widget is 60 x 70.
    setFixedSize(kBox.width(), kBox.height() + kShadowDrop);
    setObjectName(KioskCodeEntry::boxKey(position_, state_));
}

MireloCodeBox::Look MireloCodeBox::lookOf(KioskCodeEntry::Box state) const
{
    const ui::StudioColors colours = coloursAt(this);
    switch (state) {
    case KioskCodeEntry::Box::filled:
        return {colours.accent, kThin, 1};
    case KioskCodeEntry::Box::active:
        return {colours.accent, kThick, 1};
    case KioskCodeEntry::Box::empty:
        break;
    }
    return {colours.line, kThin, 0};
}

// The look at this moment: the state's own look when no change runs, else a blend from from_. From
// empty to active after 70 ms, t is 0.875, so the border is 1.5 + 1 x 0.875 = 2.375 and the shadow
// 0.875.
MireloCodeBox::Look MireloCodeBox::shown() const
{
    const Look to = lookOf(state_);
    if (!changeStart_)
        return to;
    // Clamped because a paint may come after the 140 ms are over, or the clock may read earlier
    // than the start.
    const qreal done =
        std::clamp(qreal(changeStart_->msecsTo(clock_.now())) / qreal(kChange.count()), qreal(0), qreal(1));
    const qreal t = easeOut(done);
    return {mix(from_.line, to.line, t), from_.border + (to.border - from_.border) * t,
            from_.shadow + (to.shadow - from_.shadow) * t};
}

void MireloCodeBox::set(KioskCodeEntry::Box state, QChar digit)
{
    // Setting the same values again must not restart a running change.
    if (state == state_ && digit == digit_)
        return;
    if (state != state_) {
        // The change starts from what is shown now, also in the middle of another one.
        from_ = shown();
        // shown() depends on state_ and changeStart_, so both may be replaced only after from_ has
        // been taken.
        state_ = state;
        changeStart_ = clock_.now();
        // A timer still running from an earlier change is kept; the new start time is enough.
        if (!frames_)
            frames_ = clock_.periodic(kFrame, [this] { frame(); });
        setObjectName(KioskCodeEntry::boxKey(position_, state_));
    }
    // A new digit in the same state is repainted without an animation.
    digit_ = digit;
    update();
}

void MireloCodeBox::frame()
{
    update();
    if (changeStart_ && changeStart_->msecsTo(clock_.now()) >= kChange.count()) {
        // The repaint asked for above happens after this reset, so the last frame shows the final
        // look exactly.
        changeStart_.reset();
        // Stopped from inside its own call: the timer goes once the call is over, unless a new
        // change has started by then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again because set() may have started a change between the queuing and
                // this call; that change relies on the same timer.
                if (!changeStart_)
                    frames_.reset();
            },
            Qt::QueuedConnection);
    }
}

void MireloCodeBox::paintEvent(QPaintEvent *)
{
    const ui::StudioColors colours = coloursAt(this);
    const KioskSkin skin = KioskSkinContext::skin(this);
    const Look look = shown();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the current border, so the outer edge stays at 60 x 66 while the border grows
    // from 1.5 to 2.5.
    const QRectF box = QRectF(QPointF(0, 0), QSizeF(kBox))
                           .adjusted(look.border / 2, look.border / 2, -look.border / 2, -look.border / 2);
    if (look.shadow > 0) {
        QColor shadow = skin.buttonShadow.value_or(skin.inkOr(colours.text));
        // Scales the skin's own alpha, so a translucent shadow never gets stronger than the skin
        // gives it.
        shadow.setAlphaF(shadow.alphaF() * look.shadow);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shadow);
        painter.drawRoundedRect(box.translated(0, kShadowDrop), kRadius, kRadius);
    }
    painter.setPen(QPen(look.line, look.border));
    painter.setBrush(colours.surface);
    painter.drawRoundedRect(box, kRadius, kRadius);

    const QPointF middle = box.center();
    // Digit, cursor and dot switch at once with the state; border and shadow alone are eased.
    switch (state_) {
    case KioskCodeEntry::Box::filled: {
        ui::TextStyle face;
        face.size = kDigitSize;
        face.color = colours.text;
        face.family = skin.bodyFont.value_or(QString());
        painter.setFont(display(skin, face).font());
        painter.setPen(colours.text);
        painter.drawText(box, Qt::AlignCenter, QString(digit_));
        break;
    }
    case KioskCodeEntry::Box::active:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.accent);
        painter.drawRoundedRect(QRectF(middle - QPointF(kCursor.width() / 2, kCursor.height() / 2), kCursor), 1, 1);
        break;
    case KioskCodeEntry::Box::empty:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.line);
        painter.drawEllipse(middle, kDot / 2, kDot / 2);
        break;
    }
}

MireloCodeRow::MireloCodeRow(Clock &clock, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kWidth, MireloCodeBox::kBox.height() + MireloCodeBox::kShadowDrop);
    for (int n = 0; n < KioskCodeEntry::kLength; ++n)
        boxes_[n] = new MireloCodeBox(n, clock, this);
    // Gives the boxes their first positions.
    setOffset(0);
}

void MireloCodeRow::showCode(const KioskCodeEntry &entry)
{
    const QString &code = entry.code();
    // Positions past the end of the code get a null character: with "12" typed, position 2 and
    // later have none.
    for (int n = 0; n < KioskCodeEntry::kLength; ++n)
        boxes_[n]->set(entry.box(n), n < code.size() ? code[n] : QChar());
}

void MireloCodeRow::setOffset(qreal offset)
{
    // Rounded once for the whole row, so the gaps stay equal during the shake. Box 2 at an offset
    // of -2.6 sits at kSwingRoom - 3 + 2 x 72.
    const int moved = int(std::lround(offset));
    for (int n = 0; n < KioskCodeEntry::kLength; ++n)
        boxes_[n]->move(kSwingRoom + moved + n * (MireloCodeBox::kBox.width() + kApart), 0);
}

int MireloCodeRow::offset() const
{
    // Read back from the first box, so this is the rounded offset, not the value passed in.
    return boxes_[0]->x() - kSwingRoom;
}

} // namespace lumivare
