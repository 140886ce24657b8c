/*
 * Puts a label above a digits-only line edit and passes each text change to a callback. The label
 * stays empty until setLabel() is called; its English text is kept so that a language change can
 * translate it again. Colours and padding come from restyle(), which runs at construction and on
 * each style change.
 */
#include "kiosk/page/kiosk_int_field.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <utility>

namespace lumivare {

KioskIntField::KioskIntField(const QString &key, const QString &initial, std::function<void(const QString &)> changed,
                             QWidget *parent)
    : QWidget(parent), label_(new QLabel(this)), field_(new QLineEdit(this))
{
    field_->setObjectName(key);
    label_->setObjectName(key + QStringLiteral("-label"));
    label_->setBuddy(field_);
    label_->setWordWrap(true);
    // The pattern also matches the empty text, so the field can be cleared and the callback must
    // cope with an empty string. Length and leading zeros are not limited: "007" is handed on as
    // it stands.
    field_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field_));
    field_->setInputMethodHints(Qt::ImhDigitsOnly);
    field_->setText(initial);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(label_);
    column->addWidget(field_);
    // Connected after the initial text, so that only the user's changes are handed on.
    connect(field_, &QLineEdit::textChanged, this, [changed = std::move(changed)](const QString &text) {
        if (changed)
            changed(text);
    });
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &KioskIntField::retranslate);
    restyle();
}

void KioskIntField::setLabel(const QString &english)
{
    english_ = english;
    retranslate();
}

// Masks the text only; the widget stays visible. The name hides QWidget::setHidden, which is not
// virtual, so the same call through a QWidget pointer hides the whole widget instead.
void KioskIntField::setHidden(bool hidden)
{
    field_->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

void KioskIntField::retranslate()
{
    label_->setText(l10n::tr(english_));
}

void KioskIntField::restyle()
{
    // Does nothing until a theme can be found. The flag keeps style changes caused by the calls
    // below from entering again.
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    if (!theme || restyling_)
        return;
    restyling_ = true;
    ui::TextStyle style = theme->text.labelMedium;
    style.color = theme->colors.textMuted;
    ui::applyTextStyle(*label_, style);
    // Dense: less room above and below the text than the theme's fields.
    const QString look = QStringLiteral("QLineEdit { padding: 4px 10px; }");
    // Setting a style sheet makes Qt style the field anew, so it is set only when it differs.
    if (field_->styleSheet() != look)
        field_->setStyleSheet(look);
    restyling_ = false;
}

void KioskIntField::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

} // namespace lumivare
