/*
 * Builds a checkable row from two text labels and a switch painted by hand at the right.
 * QAbstractButton holds the checked state; toggled triggers a repaint, and paintEvent reads the
 * state back to place the thumb. Fonts and text styles come from the theme through restyle, which
 * runs at construction and again on style or palette changes, while the switch colours are looked
 * up at each paint.
 */
#include "ui/widgets/switch_row.h"

#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr int kGap = 12;
constexpr int kThumbInset = 3;

QLabel *rowLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Lets presses on the text reach the row, which is the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

SwitchRow::SwitchRow(QWidget *parent)
    : QAbstractButton(parent), title_(rowLabel(this, QStringLiteral("switch-title"))),
      subtitle_(rowLabel(this, QStringLiteral("switch-subtitle")))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    // The right margin of 36 + 12 = 48 keeps the labels clear of the switch, which is painted and
    // so unknown to the layout.
    row->setContentsMargins(0, 4, kTrackWidth + kGap, 4);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    subtitle_->hide();
    connect(this, &QAbstractButton::toggled, this, qOverload<>(&QWidget::update));
    restyle();
}

void SwitchRow::setTitle(const QString &title)
{
    if (title_->text() != title)
        title_->setText(title);
}

void SwitchRow::setSubtitle(const QString &subtitle)
{
    if (subtitle_->text() != subtitle)
        subtitle_->setText(subtitle);
    // A hidden label takes no room in the layout, so a row without a subtitle is only as high as
    // its title needs.
    subtitle_->setVisible(!subtitle.isEmpty());
}

QString SwitchRow::title() const
{
    return title_->text();
}

QString SwitchRow::subtitle() const
{
    return subtitle_->text();
}

void SwitchRow::setCheckedQuietly(bool checked)
{
    if (isChecked() == checked)
        return;
    // The blocker also silences the toggled signal that the constructor ties to update, so the
    // repaint is requested directly below.
    const QSignalBlocker quiet(this);
    setChecked(checked);
    update();
}

void SwitchRow::restyle()
{
    // Styling the labels may lead to another style or palette change on this row; the flag keeps
    // changeEvent from starting restyle inside itself.
    if (restyling_)
        return;
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    restyling_ = true;
    title_->setFont(theme->text.bodyMedium.font());
    applyTextStyle(*subtitle_, theme->text.bodySmall);
    restyling_ = false;
}

void SwitchRow::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

void SwitchRow::paintEvent(QPaintEvent *)
{
    // Without a theme the default values of SwitchLook are painted.
    SwitchLook look;
    if (const StudioThemeData *theme = StudioTheme::find(this))
        look = theme->controls.switchLook;
    const bool on = isChecked();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.38);
    // The half pixel leaves room for the outline, which straddles the edge. In a row 300 wide the
    // track runs from 263.5 to 299.5, and its 1-wide pen ends at 300.
    const QRectF track(width() - kTrackWidth - 0.5, (height() - kTrackHeight) / 2.0, kTrackWidth, kTrackHeight);
    painter.setPen(QPen(on ? look.outlineOn : look.outlineOff, 1));
    painter.setBrush(on ? look.trackOn : look.trackOff);
    painter.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
    // The thumb is 20 - 2 * 3 = 14 across. In that row of 300 its left edge is at 299.5 - 3 - 14 =
    // 282.5 when on and at 266.5 when off.
    const qreal thumb = kTrackHeight - 2 * kThumbInset;
    const qreal x = on ? track.right() - kThumbInset - thumb : track.left() + kThumbInset;
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? look.thumbOn : look.thumbOff);
    painter.drawEllipse(QRectF(x, track.top() + kThumbInset, thumb, thumb));
    if (hasFocus()) {
        QColor ring = look.outlineOn;
        ring.setAlphaF(0.35f);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // The ring lies 2 outside the track, so its corner radius grows by 2 as well, to 12, and
        // stays concentric.
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), kTrackHeight / 2.0 + 2, kTrackHeight / 2.0 + 2);
    }
}

} // namespace lumivare::ui
