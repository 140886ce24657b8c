#include "ui/shell/unbuilt_screen.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace lumivare::ui {

UnbuiltScreen::UnbuiltScreen(const QString &name, QWidget *parent) : QWidget(parent), text_(new QLabel(this))
{
    setObjectName(name);
    text_->setObjectName(QStringLiteral("unbuilt-screen-text"));
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->addWidget(text_);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &UnbuiltScreen::retranslate);
    retranslate();
    restyle();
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
