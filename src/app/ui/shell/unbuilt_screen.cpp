/*
 * Shows a centred note between two stretches, with room for offers below it. The text follows
 * language changes through a signal, the colours follow StyleChange events, and the constructor
 * applies both once at the start.
 */
#include "ui/shell/unbuilt_screen.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace lumivare::ui {

UnbuiltScreen::UnbuiltScreen(const QString &name, QWidget *parent)
    : QWidget(parent), text_(new QLabel(this)), column_(new QVBoxLayout(this))
{
    setObjectName(name);
    text_->setObjectName(QStringLiteral("unbuilt-screen-text"));
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    column_->setContentsMargins(32, 32, 32, 32);
    column_->setSpacing(16);
    column_->addStretch(1);
    column_->addWidget(text_);
    column_->addStretch(1);
    // With this widget as receiver, Qt drops the connection when the page is destroyed, so the
    // longer-lived language object never calls a dead page.
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &UnbuiltScreen::retranslate);
    retranslate();
    restyle();
}

void UnbuiltScreen::addBelow(QWidget *offer)
{
    // Example: stretch, note, stretch make a count of 3, so the first offer goes in at index 2;
    // the next goes in at 3, below the first.
    offer->setParent(this);
    // Above the lower stretch, so that note and offer stay together in the middle.
    column_->insertWidget(column_->count() - 1, offer, 0, Qt::AlignHCenter);
}

void UnbuiltScreen::retranslate()
{
    text_->setText(l10n::tr(QStringLiteral("This screen is not built yet.")));
}

void UnbuiltScreen::restyle()
{
    if (restyling_)
        return;
    restyling_ = true;
    TextStyle style = StudioTheme::text(this).bodyLarge;
    style.color = StudioTheme::colors(this).textMuted;
    applyTextStyle(*text_, style);
    restyling_ = false;
}

void UnbuiltScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

} // namespace lumivare::ui
