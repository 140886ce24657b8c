/*
 * Draws a decorated card behind one content widget. The decoration is worked out afresh from skin,
 * theme, fill and radius whenever it is needed, while the layout margins are stored and must be
 * set again when the card's surroundings change.
 */
#include "kiosk/skins/mirelo_card.h"

#include "kiosk/controls/kiosk_decoration.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lumivare {

namespace {

CardDecoration decorationAt(const QWidget *place, std::optional<QColor> fill, std::optional<qreal> radius)
{
    const ui::StudioColors colours =
        ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
    return cardDecoration(KioskSkinContext::skin(place), colours, fill, radius);
}

QMargins wholeRoom(const QMarginsF &room)
{
    // Rounds up to whole pixels, with negative room as 0. The tiny subtraction absorbs
    // floating-point noise: 4.2 gives 5, but 4.0000001 stays 4.
    const auto up = [](qreal v) { return int(std::ceil(std::max<qreal>(0, v) - 1e-6)); };
    return {up(room.left()), up(room.top()), up(room.right()), up(room.bottom())};
}

} // namespace

MireloCard::MireloCard(QWidget *content, QMargins padding, std::optional<qreal> radius, std::optional<QColor> fill,
                       QWidget *parent)
    : QWidget(parent), content_(content), padding_(padding), radius_(radius), fill_(fill)
{
    auto *column = new QVBoxLayout(this);
    // The layout makes the content a child of the card; null leaves the card empty.
    if (content_)
        column->addWidget(content_);
    placeContent();
}

void MireloCard::setFill(std::optional<QColor> fill)
{
    if (fill == fill_)
        return;
    fill_ = fill;
    update();
}

QRectF MireloCard::cardBox() const
{
    // Uses the same rounding as the content margins, so the painted box and the content line up.
    return QRectF(rect()).marginsRemoved(wholeRoom(decorationAt(this, fill_, radius_).shadowRoom()).toMarginsF());
}

bool MireloCard::event(QEvent *event)
{
    // The skin and theme come from the tree the card is placed in.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish)
        placeContent();
    return QWidget::event(event);
}

void MireloCard::placeContent()
{
    layout()->setContentsMargins(padding_ + wholeRoom(decorationAt(this, fill_, radius_).shadowRoom()));
}

void MireloCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    decorationAt(this, fill_, radius_).paint(painter, cardBox());
}

} // namespace lumivare
