/*
 * Paints a checkable button as a rounded track with a round thumb, centred in whatever size the
 * widget has. Clicking, the checked state and the toggled signal are left to QAbstractButton.
 * Colours are read from the theme at each paint, so none are stored here.
 */
#include "kiosk/style/toggle_switch.h"

#include "ui/theme/studio_theme.h"

#include <QPainter>

namespace lumivare::ui {

namespace {

constexpr int kTrackWidth = 40;
constexpr int kTrackHeight = 24;
constexpr qreal kDisabledOpacity = 0.38;

} // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Keyboard focus only: a ring after every mouse click would be noise.
    setFocusPolicy(Qt::TabFocus);
}

QSize ToggleSwitch::sizeHint() const
{
    // Room around the track for the focus ring.
    return QSize(kTrackWidth + 6, kTrackHeight + 6);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    const SwitchLook &look = StudioTheme::of(this).controls.switchLook;
    const bool on = isChecked();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);

    // Moving each side in by half a pixel keeps the 1-pixel outline sharp and inside the 40 by 24
    // track, which leaves a rectangle of 39 by 23.
    const QRectF track = QRectF(0, 0, kTrackWidth, kTrackHeight)
                             .translated((width() - kTrackWidth) / 2.0, (height() - kTrackHeight) / 2.0)
                             .adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(on ? look.outlineOn : look.outlineOff, 1));
    painter.setBrush(on ? look.trackOn : look.trackOff);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    // The thumb grows when on, as the track's end fills with it.
    const qreal diameter = on ? track.height() - 6 : track.height() - 10;
    // The thumb is centred on the track's rounded end, 11.5 from its edge at a height of 23. It is
    // 17 across when on and 13 when off.
    const qreal centreX = on ? track.right() - track.height() / 2 : track.left() + track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? look.thumbOn : look.thumbOff);
    painter.drawEllipse(QPointF(centreX, track.center().y()), diameter / 2, diameter / 2);

    if (hasFocus()) {
        painter.setOpacity(1);
        painter.setPen(QPen(StudioTheme::colors(this).accent, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The ring lies 2 pixels outside the track, 43 by 27, and so fits into the 46 by 30 of
        // sizeHint. The radius grows by the same 2, which keeps the ring parallel to the track.
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), track.height() / 2 + 2, track.height() / 2 + 2);
    }
}

} // namespace lumivare::ui
