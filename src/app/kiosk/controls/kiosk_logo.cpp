/*
 * Ties a long-press handler to the brand lockup and accepts mouse presses itself, without passing
 * them to the base class or the parent.
 */
#include "kiosk/controls/kiosk_logo.h"

#include "ui/widgets/long_press.h"

#include <QMouseEvent>

namespace lumivare {

KioskLogo::KioskLogo(std::function<void()> onLongPress, qreal size, QWidget *parent, Clock &clock)
    : ui::LumivareLockup(size, std::nullopt, parent)
{
    setObjectName(QStringLiteral("kiosk-logo"));
    new ui::LongPress(*this, std::move(onLongPress), clock);
}

void KioskLogo::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace lumivare
