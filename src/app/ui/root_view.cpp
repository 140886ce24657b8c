/*
 * Shows one centred title, which rebuild() sets from the constructor and again on each language
 * change; the text is a fixed name, so it reads the same in every language.
 */
#include "ui/root_view.h"

#include "l10n/language.h"

#include <QLabel>
#include <QVBoxLayout>

namespace lumivare::ui {

RootView::RootView(QWidget *parent) : QWidget(parent), title_(new QLabel(this))
{
    setObjectName("root");
    title_->setObjectName("root-title");
    title_->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &RootView::rebuild);
    rebuild();
}

void RootView::rebuild()
{
    title_->setText("Lumivare");
}

} // namespace lumivare::ui
