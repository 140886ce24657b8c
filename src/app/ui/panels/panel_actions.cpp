/*
 * Builds the row of actions under a tool panel and keeps its buttons in step with the photo, the
 * sync targets, the language and the theme. The refreshing methods build on each other: restyle
 * ends in retranslate, which ends in refresh, so each later one also updates what depends on it.
 * The actions call the library or the controller and confirm through one toast helper. Naming a
 * preset and matching colors finish later, so both hold the row in a QPointer and check it before
 * use.
 */
#include "ui/panels/panel_actions.h"

#include "controller/app_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/panels/ask_name.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/toast.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <exception>

namespace lumivare::ui {

namespace {

constexpr char32_t kMoreGlyph = 0xE5D4; // more_vert

// A menu item with a title over a muted subtitle; a click runs the action and closes the menu.
class TwoLineItem : public QWidget {
public:
    // The menu is both the parent and a stored reference, so the item can close it without
    // outliving it.
    TwoLineItem(QMenu &menu, std::function<void()> action)
        : QWidget(&menu), menu_(menu), action_(std::move(action)), title_(new QLabel(this)), subtitle_(new QLabel(this))
    {
        setObjectName(QStringLiteral("match-colors"));
        setCursor(Qt::PointingHandCursor);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 8, 14, 8);
        column->setSpacing(2);
        subtitle_->setObjectName(QStringLiteral("match-colors-subtitle"));
        column->addWidget(title_);
        column->addWidget(subtitle_);
    }

    void setTexts(const QString &title, const QString &subtitle, const QColor &muted)
    {
        title_->setText(title);
        subtitle_->setText(subtitle);
        QPalette palette = subtitle_->palette();
        // QLabel paints its text in the WindowText color, so changing that entry mutes the
        // subtitle alone.
        palette.setColor(QPalette::WindowText, muted);
        subtitle_->setPalette(palette);
    }

    void trigger()
    {
        // The item handles its own mouse events, so it has to close the menu itself. It does so
        // first, so that the action starts with the popup gone.
        menu_.close();
        if (action_)
            action_();
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Releasing outside the item does nothing, so a press can be cancelled by dragging away,
        // as with a button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            trigger();
    }

private:
    QMenu &menu_;
    std::function<void()> action_;
    QLabel *title_;
    QLabel *subtitle_;
};

} // namespace

PanelActions::PanelActions(AppController &app, PhotoPtr photo, Clock &clock, QWidget *parent)
    : QWidget(parent), app_(app), photo_(std::move(photo)), clock_(clock), save_(new QPushButton(this)),
      sync_(new QPushButton(this)), more_(new QToolButton(this))
{
    setObjectName(QStringLiteral("panel-actions"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *border = new QFrame(this);
    border->setObjectName(QStringLiteral("panel-actions-border"));
    border->setFrameShape(QFrame::HLine);
    border->setFrameShadow(QFrame::Plain);
    column->addWidget(border);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(8, 10, 8, 12);
    row->setSpacing(6);
    column->addLayout(row);

    save_->setObjectName(QStringLiteral("save-preset"));
    save_->setCursor(Qt::PointingHandCursor);
    row->addWidget(save_);
    sync_->setObjectName(QStringLiteral("sync-effects"));
    sync_->setProperty("variant", QStringLiteral("filled"));
    sync_->setCursor(Qt::PointingHandCursor);
    sync_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(sync_, 1);
    more_->setObjectName(QStringLiteral("sync-more"));
    more_->setAutoRaise(true);
    more_->setCursor(Qt::PointingHandCursor);
    more_->setIconSize(QSize(20, 20));
    more_->setFixedSize(32, 36);
    // The button has no action of its own: pressing it opens the menu right away, and the style
    // sheet below removes the arrow that would be drawn for it.
    more_->setPopupMode(QToolButton::InstantPopup);
    more_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    auto *menu = new QMenu(more_);
    menu->setObjectName(QStringLiteral("sync-more-menu"));
    auto *item = new TwoLineItem(*menu, [this] { matchColors(); });
    // Kept as a plain QWidget because TwoLineItem is known only in this source file; retranslate
    // casts it back.
    matchItem_ = item;
    auto *action = new QWidgetAction(menu);
    // The action takes ownership of the item and shows it in place of an ordinary menu entry.
    action->setDefaultWidget(item);
    menu->addAction(action);
    more_->setMenu(menu);
    row->addWidget(more_);

    connect(save_, &QPushButton::clicked, this, &PanelActions::savePreset);
    connect(sync_, &QPushButton::clicked, this, &PanelActions::syncEffects);
    connect(&app_.library(), &Library::changed, this, &PanelActions::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &PanelActions::retranslate);
    // Needs matchItem_, so it comes after the menu is built. It is called separately because
    // restyle returns early when no theme is found, which would leave the buttons without texts.
    retranslate();
    restyle();
}

void PanelActions::setPhoto(PhotoPtr photo)
{
    photo_ = std::move(photo);
    refresh();
}

void PanelActions::refresh()
{
    // Without a photo the count is 0, which disables both sync buttons.
    const int targets = photo_ ? int(app_.library().syncTargets(*photo_).size()) : 0;
    // A photo still at the default adjustments has nothing to save as a preset.
    save_->setEnabled(photo_ && !(photo_->adjustments == Adjustments::defaults()));
    sync_->setEnabled(targets > 0);
    // With three targets the button reads "Sync to 3"; with none it falls back to the general
    // label.
    sync_->setText(targets > 0 ? l10n::tr(QStringLiteral("Sync to {n}"), {{"n", targets}})
                               : l10n::tr(QStringLiteral("Sync effects")));
    // The hint appears only while the button is disabled and tells how to enable it.
    sync_->setToolTip(
        targets > 0 ? QString() : l10n::tr(QStringLiteral("Tick photos in the filmstrip to copy these edits to them")));
    more_->setEnabled(targets > 0);
}

void PanelActions::retranslate()
{
    save_->setText(l10n::tr(QStringLiteral("Save preset")));
    more_->setToolTip(l10n::tr(QStringLiteral("More sync options")));
    const StudioThemeData *theme = StudioTheme::find(this);
    // The cast holds because the constructor stores nothing but a TwoLineItem here.
    static_cast<TwoLineItem *>(matchItem_)
        ->setTexts(l10n::tr(QStringLiteral("Match colors to this photo")),
                   l10n::tr(QStringLiteral("Same color and brightness; keeps their other edits")),
                   theme ? theme->colors.textMuted : palette().color(QPalette::PlaceholderText));
    // The sync label depends on both the language and the number of targets, so refresh writes it.
    refresh();
}

void PanelActions::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // The flag turns away a nested call from changeEvent while the icon is being set.
    if (restyling_ || !theme)
        return;
    restyling_ = true;
    more_->setIcon(Glyph::icon(kMoreGlyph, 20, theme->colors.text, theme->colors.line));
    restyling_ = false;
    // The subtitle's muted color comes from the theme too, so the texts are set again after a
    // theme change.
    retranslate();
}

void PanelActions::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

void PanelActions::confirm(const QString &text)
{
    if (isVisible())
        showToast(this, text, clock_);
}

void PanelActions::savePreset()
{
    // The method is public and can be called without the button, so it repeats the button's
    // condition.
    if (!photo_ || !save_->isEnabled())
        return;
    const QPointer<PanelActions> self(this);
    // The answer arrives through a callback. The photo is captured now, so the preset is made from
    // the one shown when the question was asked, even if setPhoto has switched the row since.
    askName(window(), l10n::tr(QStringLiteral("Save preset")), l10n::tr(QStringLiteral("My preset")),
            [self, photo = photo_](std::optional<QString> name) {
                // No name means no preset; a destroyed row also ends it here, before app_ is
                // reached through it.
                if (!self || !name)
                    return;
                self->app_.savePreset(*photo, *name);
                self->confirm(l10n::tr(QStringLiteral("Saved “{name}” to Presets › My looks"), {{"name", *name}}));
            });
}

void PanelActions::syncEffects()
{
    if (!photo_)
        return;
    const int count = app_.library().syncEffects(*photo_);
    // If nothing was copied, no toast claims otherwise.
    if (count <= 0)
        return;
    confirm(count == 1 ? l10n::tr(QStringLiteral("Copied edits to 1 photo"))
                       : l10n::tr(QStringLiteral("Copied edits to {n} photos"), {{"n", count}}));
}

void PanelActions::matchColors()
{
    if (!photo_)
        return;
    // The lambda captures nothing on purpose: a coroutine keeps its parameters in its own frame,
    // while captures would live in the temporary lambda and be gone after the first suspension.
    [](PhotoPtr photo, AppController &app, QPointer<PanelActions> self) -> QCoro::Task<> {
        int count = 0;
        try {
            auto matching = app.matchColorsToThis(photo);
            count = co_await matching;
        } catch (const std::exception &) {
            // Without the engine's workers nothing was changed; there is nothing to confirm.
            co_return;
        }
        // The row may have been destroyed during the await; the matching itself has finished by
        // then, and only the confirmation is dropped.
        if (self && count > 0) {
            const QString name = photo->fileName();
            self->confirm(count == 1 ? l10n::tr(QStringLiteral("Matched colors of 1 photo to {name}"), {{"name", name}})
                                     : l10n::tr(QStringLiteral("Matched colors of {n} photos to {name}"),
                                                {{"n", count}, {"name", name}}));
        }
    }(photo_, app_, this);
}

} // namespace lumivare::ui
