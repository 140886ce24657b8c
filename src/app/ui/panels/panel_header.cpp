/*
 * Lays out a row with a title and a reset button and keeps both current without rebuilding the
 * widget. setContent swaps the title and the action, and the presence of an action alone decides
 * whether the button shows. The tooltip follows the language's changed signal, while the fonts and
 * icon colours follow style and palette events.
 */
#include "ui/panels/panel_header.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace lumivare::ui {

namespace {

constexpr char32_t kResetGlyph = 0xF053; // restart_alt

} // namespace

PanelHeader::PanelHeader(QWidget *parent) : QWidget(parent), title_(new QLabel(this)), reset_(new QToolButton(this))
{
    setObjectName(QStringLiteral("panel-header"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 8, 8);
    row->setSpacing(8);
    title_->setObjectName(QStringLiteral("panel-title"));
    title_->setTextFormat(Qt::PlainText);
    row->addWidget(title_, 1);
    reset_->setObjectName(QStringLiteral("panel-reset"));
    reset_->setAutoRaise(true);
    reset_->setCursor(Qt::PointingHandCursor);
    reset_->setIconSize(QSize(20, 20));
    reset_->setFixedSize(36, 36);
    reset_->hide();
    row->addWidget(reset_);
    // Calling a copy keeps the running closure alive even when the call replaces onReset_ or
    // deletes this header.
    connect(reset_, &QToolButton::clicked, this, [this] {
        // The action may rebuild the frame this header sits in.
        const std::function<void()> action = onReset_;
        if (action)
            action();
    });
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &PanelHeader::retranslate);
    retranslate();
    restyle();
}

void PanelHeader::setContent(const QString &title, std::function<void()> onReset)
{
    title_->setText(title);
    onReset_ = std::move(onReset);
    reset_->setVisible(bool(onReset_));
}

QString PanelHeader::title() const
{
    return title_->text();
}

bool PanelHeader::offersReset() const
{
    return bool(onReset_);
}

void PanelHeader::retranslate()
{
    // The title is not touched here: it arrives translated, so the caller has to pass it again
    // through setContent after a language change.
    reset_->setToolTip(l10n::tr(QStringLiteral("Reset this tool")));
}

void PanelHeader::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // The flag makes a nested call return at once, so a change event set off while the style is
    // being applied cannot recurse. With no theme found the look stays as it is until the next
    // such event.
    if (restyling_ || !theme)
        return;
    restyling_ = true;
    TextStyle style = theme->text.titleLarge;
    style.size = 18;
    style.weight = 600;
    applyTextStyle(*title_, style);
    reset_->setIcon(Glyph::icon(kResetGlyph, 20, theme->colors.textMuted, theme->colors.line));
    restyling_ = false;
}

void PanelHeader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

} // namespace lumivare::ui
