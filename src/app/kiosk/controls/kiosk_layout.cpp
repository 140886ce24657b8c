/*
 * Keeps one arrangement alive at a time and swaps it when a resize or the first show finds the
 * space on the other side of the portrait rule. A builder runs again on each swap, so whatever the
 * old widgets held is gone.
 */
#include "kiosk/controls/kiosk_layout.h"

#include <QVBoxLayout>

#include <cmath>

namespace lumivare {

bool kioskPortrait(const QSizeF &size)
{
    if (std::isnan(size.width()) || std::isnan(size.height()))
        return false;
    // At 1000 wide, 1100 high is still landscape and 1101 is portrait.
    return size.height() > 1.1 * size.width();
}

KioskLayout::KioskLayout(KioskBuilder landscape, KioskBuilder portrait, QWidget *parent)
    : QWidget(parent), landscape_(std::move(landscape)), portrait_builder_(std::move(portrait))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
}

void KioskLayout::arrange()
{
    const bool wanted = kioskPortrait(QSizeF(size()));
    if (content_ && wanted == portrait_)
        return;
    portrait_ = wanted;
    delete content_;
    const KioskBuilder &build = wanted ? portrait_builder_ : landscape_;
    content_ = build ? build(this) : nullptr;
    // An empty widget stands in when nothing was built, so the next resize does not try again.
    if (!content_)
        content_ = new QWidget;
    layout()->addWidget(content_);
}

void KioskLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void KioskLayout::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    arrange();
}

} // namespace lumivare
