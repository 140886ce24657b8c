/*
 * Builds a one-row bar that shows the library, the export service and the shared HomeState, and
 * hands clicks on to the hooks. The constructor wires the widgets once; after that refresh()
 * rewrites texts, enabling and icons, on each export change or when called from outside. The
 * "More" menu is not part of refresh(): it is rebuilt each time it opens. The mode button writes
 * to HomeState directly and then relies on the redraw hook to bring the window, and this bar, up
 * to date.
 */
#include "ui/home/compact_top_bar.h"

#include "controller/app_controller.h"
#include "export/export_service.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/home/export_progress.h"
#include "ui/home/home_state.h"
#include "ui/home/top_bar_parts.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace lumivare::ui {

namespace {

constexpr char32_t kGridGlyph = 0xE9B0;  // grid_view
constexpr char32_t kPhotoGlyph = 0xE410; // photo
constexpr char32_t kExportGlyph = 0xE6B8;
constexpr char32_t kMoreGlyph = 0xE5D4; // more_vert
constexpr int kIcon = 20;
// The limit in pixels for the folder's text, not for its button, which may grow wider.
constexpr int kFolderWidth = 180;

} // namespace

CompactTopBar::CompactTopBar(AppController &controller, HomeState &state, TopBarHooks hooks, QWidget *parent)
    : ThemedTopBar(parent), controller_(controller), state_(state), hooks_(std::move(hooks)),
      mode_(new QToolButton(this)), folder_(new QPushButton(this)), undo_(new QPushButton(this)),
      export_(new QToolButton(this)), moreButton_(new QToolButton(this)), more_(new QMenu(this))
{
    setObjectName(QStringLiteral("topbar-compact"));
    setFixedHeight(kHeight);
    // The bar never holds the window wider than the width chose its layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kEdge, 0, kEdge, 1);
    row->setSpacing(6);
    mode_->setObjectName(QStringLiteral("topbar-mode"));
    mode_->setAutoRaise(true);
    mode_->setIconSize(QSize(kIcon, kIcon));
    connect(mode_, &QToolButton::clicked, this, [this] {
        // Any mode other than projects leads to projects. Nothing is refreshed here, so without a
        // redraw hook the icon and tooltip keep the old mode until the next refresh().
        state_.mode = state_.mode == StudioMode::projects ? StudioMode::retouch : StudioMode::projects;
        if (hooks_.redraw)
            hooks_.redraw();
    });
    folder_->setObjectName(QStringLiteral("topbar-folder"));
    folder_->setFlat(true);
    connect(folder_, &QPushButton::clicked, this, [this] {
        // Hooks may be left empty; calling an empty std::function would throw, so each is tested
        // first.
        if (hooks_.chooseFolder)
            hooks_.chooseFolder();
    });
    // Made in the body and not in the initialiser list, so it has to exist before refresh() uses
    // it below. It takes the hook from hooks_, since the parameter has already been moved from.
    pill_ = new CameraPill(controller_.camera(), hooks_.openTether, true, this);
    undo_->setObjectName(QStringLiteral("topbar-undo"));
    connect(undo_, &QPushButton::clicked, this, [this] {
        if (hooks_.run)
            hooks_.run(HomeAction::undo);
    });
    export_->setObjectName(QStringLiteral("topbar-export"));
    export_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    export_->setIconSize(QSize(kRing, kRing));
    connect(export_, &QToolButton::clicked, this, [this] {
        if (hooks_.openExport)
            hooks_.openExport();
    });
    moreButton_->setObjectName(QStringLiteral("topbar-more"));
    // A press opens the menu at once, so this button needs no clicked handler.
    moreButton_->setPopupMode(QToolButton::InstantPopup);
    moreButton_->setIconSize(QSize(kIcon, kIcon));
    moreButton_->setMenu(more_);
    more_->setObjectName(QStringLiteral("topbar-more-menu"));
    // aboutToShow comes before the menu is on screen, so the entries match the selection at that
    // moment.
    connect(more_, &QMenu::aboutToShow, this, &CompactTopBar::fillMore);
    row->addWidget(mode_);
    // The folder is the one stretching item: it takes the spare width and pushes the rest to the
    // right edge.
    row->addWidget(folder_, 1);
    row->addWidget(pill_);
    row->addWidget(undo_);
    row->addWidget(export_);
    row->addWidget(moreButton_);
    connect(&controller_.exports(), &ExportService::changed, this, &CompactTopBar::refresh);
    restyle();
    refresh();
}

void CompactTopBar::fillMore()
{
    // Clearing deletes the actions the menu owns, so a pointer to an entry is valid only until the
    // menu next opens.
    more_->clear();
    Library &library = controller_.library();
    const PhotoPtr photo = library.selected();
    // Adds one entry. The value is stored as a QString and stays the same in every language, so an
    // entry can be found without its translated text.
    const auto entry = [this](const QString &text, const char *value, bool enabled, std::function<void()> action) {
        QAction *item = more_->addAction(text, this, std::move(action));
        item->setData(QString::fromLatin1(value));
        item->setEnabled(enabled);
        return item;
    };
    const auto run = [this](HomeAction action) { return runAction(hooks_, action); };
    // With no photo selected the left side is false, the pointer is not dereferenced and the entry
    // is disabled.
    entry(l10n::tr(QStringLiteral("Redo")), "redo", photo && library.canRedo(*photo), run(HomeAction::redo));
    entry(l10n::tr(QStringLiteral("Fit to screen")), "fit", true, run(HomeAction::fit));
    QAction *compare =
        entry(l10n::tr(QStringLiteral("Compare before / after")), "compare", true, run(HomeAction::compare));
    compare->setCheckable(true);
    // Setting the check from code emits toggled but not triggered, so it does not run the compare
    // action.
    compare->setChecked(state_.compare);
    entry(l10n::tr(QStringLiteral("Import photos…")), "import", true, [this] {
        if (hooks_.pickFiles)
            hooks_.pickFiles();
    });
    // Enabling is decided when the menu opens, but the action asks the library again when it is
    // chosen and keeps no photo of its own.
    entry(l10n::tr(QStringLiteral("Reset all edits on this photo")), "reset", photo && photo->isEdited(),
          [this] { resetSelectedEdits(controller_.library()); });
    entry(l10n::tr(QStringLiteral("Help")), "help", true, [this] {
        if (hooks_.help)
            hooks_.help();
    });
}

// Safe to repeat: it reads everything afresh and keeps nothing between calls. Texts and enabling
// come first because they need no theme; the icons need its colours and are left as they were when
// none is found.
void CompactTopBar::refresh()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    Library &library = controller_.library();
    const PhotoPtr photo = library.selected();
    const bool projects = state_.mode == StudioMode::projects;
    // The tooltip names the mode a click leads to, while the icon further down shows the mode the
    // window is in.
    mode_->setToolTip(projects ? l10n::tr(QStringLiteral("Retouch")) : l10n::tr(QStringLiteral("All Projects")));
    const QString title = folderTitle(library) + QStringLiteral(" ▾");
    // Cutting in the middle keeps both the start of the name and the arrow at its end. The tooltip
    // carries the whole root path, or nothing when no root is set.
    folder_->setText(folder_->fontMetrics().elidedText(title, Qt::ElideMiddle, kFolderWidth));
    folder_->setToolTip(library.root().value_or(QString()));
    pill_->refresh();
    undo_->setText(l10n::tr(QStringLiteral("Undo")));
    undo_->setEnabled(photo && library.canUndo(*photo));
    export_->setText(l10n::tr(QStringLiteral("Export")));
    moreButton_->setToolTip(l10n::tr(QStringLiteral("More")));
    if (!theme)
        return;
    const StudioColors &colors = theme->colors;
    mode_->setIcon(Glyph::icon(projects ? kGridGlyph : kPhotoGlyph, kIcon, colors.text));
    moreButton_->setIcon(Glyph::icon(kMoreGlyph, kIcon, colors.text));
    const ExportService &exports = controller_.exports();
    // 3 of 10 draws the ring. Equal numbers, 0 of 0 among them, mean that no export is running and
    // bring the plain icon back.
    if (exports.exportDone() < exports.exportTotal())
        export_->setIcon(QIcon(progressRing(exports.exportDone(), exports.exportTotal(), kRing, colors.accentSoft,
                                            colors.onAccent, devicePixelRatioF())));
    else
        export_->setIcon(Glyph::icon(kExportGlyph, kRing, colors.onAccent));
}

// The id rules outrank the general ones, so the export button keeps its accent background under
// the pointer. The colours go in with a single arg() call, in the order of %1 to %5.
QString CompactTopBar::styleSheetFor(const StudioColors &colors) const
{
    return QStringLiteral(
               "QToolButton, QPushButton { color: %1; border: none; padding: 4px 6px; border-radius: 8px;"
               " background: transparent; }"
               "QToolButton:hover, QPushButton:hover { background: %2; }"
               "QPushButton:disabled { color: %3; }"
               "QToolButton#topbar-more::menu-indicator { image: none; }"
               "QPushButton#topbar-folder { font-weight: 600; text-align: left; }"
               "QToolButton#topbar-export { background: %4; color: %5; padding: 6px 12px; font-weight: 600; }")
        .arg(colors.text.name(), colors.panel.name(), colors.textMuted.name(), colors.accent.name(),
             colors.onAccent.name());
}

} // namespace lumivare::ui
