/*
 * Lays out a title over a subtitle with a ToggleSwitch at the end of the row, and keeps the on/off
 * state in that switch alone. A left click on the row is passed on as a click of the switch, whose
 * toggled signal is forwarded as changed, so both ways of clicking end in the same report. The two
 * labels take their styles from the theme in the constructor and again at each StyleChange.
 */
#include "kiosk/style/style_toggle.h"

#include "kiosk/style/toggle_switch.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lumivare::ui {

StyleToggle::StyleToggle(const QString &title, const QString &subtitle, bool value, QWidget *parent)
    : QWidget(parent), title_(new QLabel(title, this)), subtitle_(new QLabel(subtitle, this)),
      switch_(new ToggleSwitch(this))
{
    title_->setWordWrap(true);
    subtitle_->setWordWrap(true);
    setCursor(Qt::PointingHandCursor);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(16);
    // The stretch of 1 gives the spare width to the texts, which keeps the switch at its own size
    // at the end of the row.
    row->addLayout(texts, 1);
    row->addWidget(switch_, 0, Qt::AlignVCenter);

    setValue(value);
    connect(switch_, &ToggleSwitch::toggled, this, &StyleToggle::changed);
    restyle();
}

void StyleToggle::setTexts(const QString &title, const QString &subtitle)
{
    title_->setText(title);
    subtitle_->setText(subtitle);
}

void StyleToggle::setValue(bool value)
{
    // changed is emitted only through the switch's toggled, so blocking the switch is enough to
    // keep this silent.
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(value);
}

bool StyleToggle::value() const
{
    return switch_->isChecked();
}

void StyleToggle::mousePressEvent(QMouseEvent *event)
{
    // Taken, so that the release comes back here and flips the switch.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void StyleToggle::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the row cancels the click. click() both flips the checkable switch and
    // emits toggled, so nothing more is needed here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && switch_->isEnabled())
        switch_->click();
}

void StyleToggle::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

void StyleToggle::restyle()
{
    // Setting fonts and palettes below sends style events of their own.
    if (restyling_)
        return;
    restyling_ = true;
    const TextStyles &text = StudioTheme::text(this);
    const StudioColors &colors = StudioTheme::colors(this);
    // A copy, so the weight and colour set below stay with this title and do not touch the theme's
    // own style.
    TextStyle title = text.bodyMedium;
    title.weight = 500;
    title.color = colors.text;
    applyTextStyle(*title_, title);
    TextStyle subtitle = text.bodySmall;
    subtitle.color = colors.textMuted;
    applyTextStyle(*subtitle_, subtitle);
    restyling_ = false;
}

} // namespace lumivare::ui
