/*
 * Builds the small text pieces that panels are stacked from: a titled group, a hint line and a
 * centred note. Each keeps its English source text and runs it through tr again when the
 * language's changed signal fires, so the labels follow without a rebuild. The hint and the note
 * also take their text style from the theme and apply it again on style or palette changes,
 * whereas the section sets its title font once, in the constructor.
 */
#include "ui/panels/panel_section.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumivare::ui {

PanelSection::PanelSection(QString title, const QList<QWidget *> &children, QPushButton *trailing, QWidget *parent)
    : QWidget(parent), title_(std::move(title)), titleLabel_(new QLabel(this)), body_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("panel-section"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleLabel_->setObjectName(QStringLiteral("panel-section-title"));
    QFont font = titleLabel_->font();
    font.setPointSizeF(13);
    font.setWeight(QFont::DemiBold);
    titleLabel_->setFont(font);
    titleRow->addWidget(titleLabel_, 1);
    // Setting the parent hands the button's deletion to the section. Without a button the title
    // has the row to itself.
    if (trailing) {
        trailing->setParent(this);
        trailing->setProperty("variant", QStringLiteral("text"));
        titleRow->addWidget(trailing);
    }
    column->addLayout(titleRow);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(8);
    // body_ belongs to no widget yet. The children become the section's own when addLayout
    // attaches it below, and Qt then deletes them together with the section.
    for (QWidget *child : children)
        body_->addWidget(child);
    column->addLayout(body_);
    // With this as the receiver, Qt drops the connection when the section is destroyed, so the
    // shared language object never calls into a deleted one.
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &PanelSection::retranslate);
    retranslate();
}

void PanelSection::retranslate()
{
    titleLabel_->setText(l10n::tr(title_));
}

PanelHint::PanelHint(QString text, QWidget *parent) : QWidget(parent), text_(std::move(text)), label_(new QLabel(this))
{
    setObjectName(QStringLiteral("panel-hint"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    label_->setWordWrap(true);
    column->addWidget(label_);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &PanelHint::retranslate);
    retranslate();
    restyle();
}

void PanelHint::retranslate()
{
    label_->setText(l10n::tr(text_));
}

void PanelHint::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // A change event that applyTextStyle sets off ends here instead of looping.
    if (restyling_ || !theme)
        return;
    restyling_ = true;
    // The muted colour goes into a local copy, which leaves the shared theme as it was.
    TextStyle style = theme->text.bodySmall;
    style.color = theme->colors.textMuted;
    applyTextStyle(*label_, style);
    restyling_ = false;
}

void PanelHint::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

CentredNote::CentredNote(QString text, QString objectName, QWidget *parent)
    : QWidget(parent), text_(std::move(text)), label_(new QLabel(this))
{
    // One name serves two elements: the note takes it as given and the label adds a suffix, so
    // "presets-no-photo" also yields "presets-no-photo-text".
    setObjectName(objectName);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    label_->setObjectName(objectName + QStringLiteral("-text"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    column->addWidget(label_, 1);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &CentredNote::retranslate);
    retranslate();
    restyle();
}

void CentredNote::retranslate()
{
    label_->setText(l10n::tr(text_));
}

// Works like PanelHint::restyle, but starts from the medium body style.
void CentredNote::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (restyling_ || !theme)
        return;
    restyling_ = true;
    TextStyle style = theme->text.bodyMedium;
    style.color = theme->colors.textMuted;
    applyTextStyle(*label_, style);
    restyling_ = false;
}

void CentredNote::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

// Supplies only the text and the element name; translation and theming come from CentredNote.
NoPhoto::NoPhoto(QWidget *parent)
    : CentredNote(QStringLiteral("Select a photo to preview looks on it."), QStringLiteral("presets-no-photo"), parent)
{
}

} // namespace lumivare::ui
