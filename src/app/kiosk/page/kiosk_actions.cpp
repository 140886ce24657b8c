/*
 * Lays out one or two buttons that open the kiosk and its settings dialog. The buttons are created
 * bare: retranslate() gives them their texts and restyle() their icons, once at the end of the
 * constructor and again whenever the language or the style changes. Both functions have to allow
 * for the settings button being absent.
 */
#include "kiosk/page/kiosk_actions.h"

#include "kiosk/page/kiosk_page.h"
#include "kiosk/page/kiosk_settings_dialog.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QPushButton>

namespace lumivare {

namespace {

constexpr char32_t kKioskGlyph = 0xE8D1;    // a shop front
constexpr char32_t kSettingsGlyph = 0xE8B8; // a gear
constexpr int kGap = 8;
constexpr int kIconSize = 18;

// A null variant leaves the property unset. The key becomes the object name, by which the button
// can be found.
QPushButton *actionButton(const char *key, const char *variant, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(key));
    if (variant) // none: the outlined look every plain button has
        button->setProperty("variant", QString::fromLatin1(variant));
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(kIconSize, kIconSize));
    return button;
}

} // namespace

KioskActions::KioskActions(AppController &controller, bool withSettings, QWidget *parent)
    : QWidget(parent), controller_(controller)
{
    setObjectName(QStringLiteral("kiosk-actions"));
    auto *row = new ui::FlowLayout(this, kGap, kGap);
    row->setContentsMargins(0, 0, 0, 0);
    open_ = actionButton("kiosk-open", "filled", this);
    row->addWidget(open_);
    connect(open_, &QPushButton::clicked, this, [this] { openKiosk(*this, controller_); });
    if (withSettings) {
        settings_ = actionButton("kiosk-settings", nullptr, this);
        row->addWidget(settings_);
        connect(settings_, &QPushButton::clicked, this, [this] { showKioskSettingsDialog(this, controller_); });
    }
    // Both calls come after the buttons exist, since they use open_ directly and test settings_
    // for null.
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &KioskActions::retranslate);
    retranslate();
    restyle();
}

void KioskActions::retranslate()
{
    open_->setText(l10n::tr(QStringLiteral("Open kiosk")));
    if (settings_)
        settings_->setText(l10n::tr(QStringLiteral("Kiosk settings…")));
}

void KioskActions::restyle()
{
    // Without a theme there are no colours to draw the icons in, so they wait for a later style
    // change. The flag stops a style change that arrives while the icons are being set from
    // starting this function again.
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    if (!theme || restyling_)
        return;
    restyling_ = true;
    // The glyphs are drawn in a fixed colour, so each must match its button's text: the filled
    // button's foreground here, the normal text colour for the outlined one.
    open_->setIcon(ui::Glyph::icon(kKioskGlyph, kIconSize, theme->controls.filledButton.foreground));
    if (settings_)
        settings_->setIcon(ui::Glyph::icon(kSettingsGlyph, kIconSize, theme->colors.text));
    restyling_ = false;
}

void KioskActions::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

} // namespace lumivare
