/*
 * Draws a row of joined buttons as one outlined control. The parent paints a rounded rectangle in
 * the border colour, and the segments on top cover all of it but the outline. A button group holds
 * the checked state and passes clicks on as chosenClicked. Fonts, heights and colours are read
 * from the theme at each measurement or paint, so nothing from the theme is cached here.
 */
#include "kiosk/style/segmented_choice.h"

#include "ui/theme/studio_theme.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace lumivare::ui {

namespace {

constexpr int kSegmentPadding = 16;
constexpr int kBorder = 1;

const TextStyle &segmentText(const QWidget *place)
{
    return StudioTheme::of(place).controls.outlinedButton.text;
}

// A rectangle whose corners on the chosen sides are rounded.
QPainterPath roundedOn(const QRectF &box, qreal radius, bool left, bool right)
{
    QPainterPath path;
    const qreal l = left ? radius : 0;
    const qreal r = right ? radius : 0;
    // The path runs clockwise from the top left. A side with radius 0 skips its arcs and gets
    // square corners; with radius 8 the straight top edge stops 8 short of the side and the arc
    // follows a 16 by 16 box.
    path.moveTo(box.left() + l, box.top());
    path.lineTo(box.right() - r, box.top());
    if (r > 0)
        path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(box.right(), box.bottom() - r);
    if (r > 0)
        path.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(box.left() + l, box.bottom());
    if (l > 0)
        path.arcTo(QRectF(box.left(), box.bottom() - 2 * l, 2 * l, 2 * l), 270, -90);
    path.lineTo(box.left(), box.top() + l);
    if (l > 0)
        path.arcTo(QRectF(box.left(), box.top(), 2 * l, 2 * l), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

SegmentedChoice::SegmentedChoice(QWidget *parent)
    : QWidget(parent), row_(new QHBoxLayout(this)), group_(new QButtonGroup(this))
{
    // The outline shows through the one-pixel margins and gaps between the segments.
    row_->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    row_->setSpacing(kBorder);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idClicked, this, &SegmentedChoice::chosenClicked);
}

void SegmentedChoice::addSegment(int id, const QString &objectName)
{
    auto *segment = new SegmentButton(this);
    segment->setObjectName(objectName);
    // QButtonGroup takes -1 as a request to assign an id itself, so a segment needs another id to
    // be found again.
    group_->addButton(segment, id);
    row_->addWidget(segment);
    segments_.append(segment);
    // Appending moves the last end, so every segment is told anew: three segments get (true,
    // false), (false, false) and (false, true), a single one gets both ends.
    for (int i = 0; i < segments_.size(); ++i)
        segments_[i]->setEnds(i == 0, i == segments_.size() - 1);
}

void SegmentedChoice::setSegmentText(int id, const QString &text)
{
    if (QAbstractButton *segment = group_->button(id)) {
        segment->setText(text);
        segment->updateGeometry();
    }
}

void SegmentedChoice::setChosen(std::optional<int> id)
{
    // An id without a segment clears the choice, just like none. setChecked does not raise
    // idClicked, so neither path reports anything.
    QAbstractButton *segment = id ? group_->button(*id) : nullptr;
    if (segment) {
        segment->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; clearing needs it off for a moment.
    group_->setExclusive(false);
    for (QAbstractButton *button : group_->buttons())
        button->setChecked(false);
    group_->setExclusive(true);
}

std::optional<int> SegmentedChoice::chosen() const
{
    // checkedId is -1 when nothing is checked; testing the button turns that into nullopt, so
    // callers need not know the number.
    const int id = group_->checkedId();
    return group_->checkedButton() ? std::optional<int>(id) : std::nullopt;
}

void SegmentedChoice::paintEvent(QPaintEvent *)
{
    const StudioThemeData &theme = StudioTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.controls.segmentedButton.border);
    const qreal radius = theme.controls.segmentedButton.radius;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

void SegmentedChoice::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The segments' size hints come from the theme's font and height, so the layout must ask for
    // them again.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        for (SegmentButton *segment : segments_)
            segment->updateGeometry();
}

SegmentButton::SegmentButton(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SegmentButton::setEnds(bool first, bool last)
{
    first_ = first;
    last_ = last;
    update();
}

QSize SegmentButton::sizeHint() const
{
    const StudioThemeData &theme = StudioTheme::of(this);
    const QFontMetrics metrics(segmentText(this).font());
    // The parent's margins add the border back above and below: a minimum height of 40 gives
    // segments of 38 in a control of 40.
    const int height = theme.controls.outlinedButton.minHeight - 2 * kBorder;
    return QSize(metrics.horizontalAdvance(text()) + 2 * kSegmentPadding, height);
}

void SegmentButton::paintEvent(QPaintEvent *)
{
    const StudioThemeData &theme = StudioTheme::of(this);
    const SegmentedLook &look = theme.controls.segmentedButton;
    const bool enabled = isEnabled();
    QColor fill = isChecked() ? look.selected : look.background;
    QColor ink = isChecked() ? look.onSelected : look.foreground;
    if (!enabled) {
        // A disabled choice stays readable, since the checked segment keeps a fill of its own.
        fill = isChecked() ? theme.colors.line : look.background;
        ink = theme.colors.textMuted;
    } else if (isDown() && !isChecked()) {
        fill = theme.colors.accentSoft;
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The inner corner is one border tighter than the outline's so that both curves run parallel:
    // 8 outside gives 7 inside.
    painter.drawPath(roundedOn(QRectF(rect()), qMax<qreal>(0, look.radius - kBorder), first_, last_));

    painter.setFont(segmentText(this).font());
    painter.setPen(ink);
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The half pixel puts the one-pixel pen on pixel centres, which keeps the line sharp under
        // antialiasing.
        painter.drawRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5));
    }
}

} // namespace lumivare::ui
