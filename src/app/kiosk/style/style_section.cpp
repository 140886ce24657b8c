/*
 * Shows a word-wrapped title in the theme's medium title style at weight 600, applied in the
 * constructor and again on each StyleChange event.
 */
#include "kiosk/style/style_section.h"

#include "ui/theme/studio_theme.h"

#include <QEvent>

namespace lumivare::ui {

StyleSection::StyleSection(const QString &title, QWidget *parent) : QLabel(title, parent)
{
    setWordWrap(true);
    restyle();
}

void StyleSection::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

void StyleSection::restyle()
{
    // Setting the font and palette sends style events of their own.
    if (restyling_)
        return;
    // Raised before applyTextStyle, because a StyleChange sent during that call comes back here
    // through changeEvent and would recurse.
    restyling_ = true;
    TextStyle title = StudioTheme::text(this).titleMedium;
    title.weight = 600;
    title.color = StudioTheme::colors(this).text;
    applyTextStyle(*this, title);
    restyling_ = false;
}

} // namespace lumivare::ui
