/*
 * Lays out the lockup at the left and added buttons at the right, and paints the themed background
 * with a divider along the bottom edge.
 */
#include "ui/shell/start_top_bar.h"

#include "ui/brand/lumivare_lockup.h"
#include "ui/theme/studio_theme.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lumivare::ui {

StartTopBar::StartTopBar(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    setObjectName(QStringLiteral("start-top-bar"));
    setFixedHeight(kHeight);
    // The bottom margin of 1 keeps the row's content off the lower edge, where paintEvent draws
    // the rule.
    row->setContentsMargins(20, 0, 12, 1);
    row->setSpacing(8);
    auto *lockup = new LumivareLockup(kLockupSize, std::nullopt, this);
    lockup->setObjectName(QStringLiteral("start-top-bar-lockup"));
    row->addWidget(lockup, 0, Qt::AlignVCenter);
    row->addStretch(1);
}

void StartTopBar::addButton(QWidget *button)
{
    button->setParent(this);
    // The cast relies on the constructor having installed a QHBoxLayout. Appending after its
    // stretch is what pushes buttons to the right.
    static_cast<QHBoxLayout *>(layout())->addWidget(button, 0, Qt::AlignVCenter);
}

void StartTopBar::paintEvent(QPaintEvent *)
{
    const StudioThemeData &theme = StudioTheme::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.controls.topBar.background);
    const DividerLook &rule = theme.controls.divider;
    painter.fillRect(QRectF(0, height() - rule.thickness, width(), rule.thickness), rule.color);
}

} // namespace lumivare::ui
