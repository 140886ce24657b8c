/*
 * Paints a strip of fixed width in the theme's panel colour behind one optional child, which a
 * padded column layout keeps centred.
 */
#include "kiosk/controls/kiosk_side_panel.h"

#include "ui/theme/studio_theme.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lumivare {

KioskSidePanel::KioskSidePanel(qreal width, QWidget *child, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kiosk-side-panel"));
    // Rounds to the nearest pixel: 359.6 gives 360, where the cast alone would cut it to 359.
    setFixedWidth(int(std::lround(width)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    if (child)
        column->addWidget(child, 0, Qt::AlignCenter);
}

void KioskSidePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::StudioTheme::colors(this).panel);
}

} // namespace lumivare
