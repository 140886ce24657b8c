/*
 * Builds the wide top bar as one row of controls and keeps it in step with the window's state, the
 * library, the camera and the shutter. The constructor creates and wires the controls. A click
 * goes out through a hook, writes the shared `HomeState` and asks for a redraw, or, for the reset
 * button, changes the library directly. `refresh` is the way back: it reads state and services
 * anew and sets texts, enabled flags and icons, so the click handlers here never adjust another
 * control themselves. Theme changes arrive through the base class, which applies `styleSheetFor`
 * and then calls `refresh`, because the icons are drawn in theme colours.
 */
#include "ui/home/top_bar.h"

#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/home/export_progress.h"
#include "ui/home/home_state.h"
#include "ui/home/top_bar_account.h"
#include "ui/home/top_bar_parts.h"
#include "ui/panels/segmented.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace lumivare::ui {

namespace {

constexpr int kIcon = 20;
constexpr char32_t kFitGlyph = 0xE56B;       // fit_screen
constexpr char32_t kEraserGlyph = 0xE6D0;    // the smart eraser's rail glyph
constexpr char32_t kUndoGlyph = 0xE166;      // undo
constexpr char32_t kRedoGlyph = 0xE15A;      // redo
constexpr char32_t kEyeGlyph = 0xE8F4;       // visibility
constexpr char32_t kMirrorGlyph = 0xE3E8;    // flip
constexpr char32_t kHistogramGlyph = 0xE24B; // insert_chart
constexpr char32_t kLiveGlyph = 0xE04B;      // videocam
constexpr char32_t kStoreGlyph = 0xE8D1;     // storefront
constexpr char32_t kResetGlyph = 0xE042;     // replay
constexpr char32_t kCloudGlyph = 0xE2BD;     // cloud
constexpr char32_t kExportGlyph = 0xE6B8;

PhotoPtr selectedPhoto(AppController &controller)
{
    return controller.library().selected();
}

} // namespace

// `state` is held by reference and shared with the window, so it must outlive the bar. Its `zoom`
// must already be set here, because the `refresh` at the end of this constructor dereferences it.
HomeTopBar::HomeTopBar(AppController &controller, HomeState &state, TopBarHooks hooks, QWidget *parent)
    : ThemedTopBar(parent), controller_(controller), state_(state), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("topbar"));
    setFixedHeight(kHeight);
    // The bar never holds the window wider than the width chose its layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // Linux window managers draw the window's buttons in their own frame: no room kept for them.
    row->setContentsMargins(kEdge, 0, kEdge, 1);
    row->setSpacing(4);
    // `runAction` keeps a reference to the hooks it is given, so it must get the member `hooks_`.
    // The parameter `hooks` has been moved from and is gone once the constructor returns.
    const auto run = [this](HomeAction action) { return runAction(hooks_, action); };

    mode_ = new Segmented(
        [this](int index) {
            // The mode is written before the redraw is requested, so whatever the redraw reads
            // already sees the new one. Index 0 is projects and any other index is retouch;
            // `refresh` maps the mode back the same way.
            state_.mode = index == 0 ? StudioMode::projects : StudioMode::retouch;
            if (hooks_.redraw)
                hooks_.redraw();
        },
        this);
    mode_->setObjectName(QStringLiteral("topbar-mode"));
    row->addWidget(mode_);

    zoom_ = new QToolButton(this);
    zoom_->setObjectName(QStringLiteral("topbar-zoom"));
    zoom_->setPopupMode(QToolButton::InstantPopup);
    zoom_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *zoomMenu = new QMenu(zoom_);
    zoomMenu->setObjectName(QStringLiteral("topbar-zoom-menu"));
    // The entries are rebuilt each time the menu opens, so their texts follow the current
    // language. Without the `clear`, every opening would append another full set.
    connect(zoomMenu, &QMenu::aboutToShow, this, [this, zoomMenu] {
        zoomMenu->clear();
        zoomMenu->addAction(l10n::tr(QStringLiteral("Fit to screen")), this, [this] {
            if (hooks_.setZoom)
                hooks_.setZoom(1.0);
        });
        // The label is the factor in whole percent: 1.5 becomes "150%" and 6 becomes "600%". The
        // lambda copies `zoom`, since the loop variable is gone by the time an entry is chosen.
        for (double zoom : kZooms)
            zoomMenu->addAction(QStringLiteral("%1%").arg(qRound(zoom * 100)), this, [this, zoom] {
                if (hooks_.setZoom)
                    hooks_.setZoom(zoom);
            });
    });
    zoom_->setMenu(zoomMenu);
    row->addWidget(zoom_);

    fit_ = iconButton("topbar-fit", kFitGlyph, run(HomeAction::fit));
    eraser_ = iconButton("topbar-eraser", kEraserGlyph, [this] {
        if (hooks_.select)
            hooks_.select(StudioPanel::eraser);
    });
    undo_ = iconButton("topbar-undo", kUndoGlyph, run(HomeAction::undo));
    redo_ = iconButton("topbar-redo", kRedoGlyph, run(HomeAction::redo));
    // The eye has two separate effects. A short click runs the `showOriginal` action, while a hold
    // only sets `peeking` for as long as the button is held. Keeping them apart means the end of a
    // peek leaves a permanently shown original as it was.
    eye_ = new EyeButton(
        controller_.clock(), run(HomeAction::showOriginal),
        [this](bool peeking) {
            state_.peeking = peeking;
            if (hooks_.redraw)
                hooks_.redraw();
        },
        this);
    eye_->setAutoRaise(true);
    mirror_ = iconButton("topbar-mirror", kMirrorGlyph, run(HomeAction::mirror));
    histogram_ = iconButton("topbar-histogram", kHistogramGlyph, run(HomeAction::histogram));
    // The casts give the braced list a single element type; with the mix of `QToolButton` and
    // `EyeButton` pointers the loop would not compile. The list order is the order on screen.
    for (QWidget *button : {static_cast<QWidget *>(fit_), static_cast<QWidget *>(eraser_),
                            static_cast<QWidget *>(undo_), static_cast<QWidget *>(redo_), static_cast<QWidget *>(eye_),
                            static_cast<QWidget *>(mirror_), static_cast<QWidget *>(histogram_)})
        row->addWidget(button);

    folder_ = new QPushButton(this);
    folder_->setObjectName(QStringLiteral("topbar-folder"));
    folder_->setFlat(true);
    connect(folder_, &QPushButton::clicked, this, [this] {
        if (hooks_.chooseFolder)
            hooks_.chooseFolder();
    });
    // Equal stretches on both sides centre the folder name in the space left between the two
    // groups of buttons, which is the middle of the bar only when both groups are equally wide.
    row->addStretch(1);
    row->addWidget(folder_);
    row->addStretch(1);

    shoot_ = new QToolButton(this);
    shoot_->setObjectName(QStringLiteral("shoot"));
    shoot_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(shoot_, &QToolButton::clicked, this, [this] {
        if (hooks_.shoot)
            hooks_.shoot();
    });
    row->addWidget(shoot_);
    live_ = iconButton("topbar-live", kLiveGlyph, [this] {
        if (hooks_.toggleLive)
            hooks_.toggleLive();
    });
    row->addWidget(live_);
    pill_ = new CameraPill(
        controller_.camera(),
        [this] {
            if (hooks_.select)
                hooks_.select(StudioPanel::camera);
        },
        false, this);
    row->addWidget(pill_);
    selfbooth_ = iconButton("topbar-selfbooth", kStoreGlyph, [this] {
        if (hooks_.selfbooth)
            hooks_.selfbooth();
    });
    row->addWidget(selfbooth_);
    account_ = new AccountButton(
        controller_,
        [this] {
            if (hooks_.openAccount)
                hooks_.openAccount();
        },
        this);
    row->addWidget(account_);
    // This goes straight to the library rather than through a hook. `resetSelectedEdits` looks up
    // the selected photo at the time of the click, so no photo is captured here.
    reset_ = iconButton("topbar-reset", kResetGlyph, [this] { resetSelectedEdits(controller_.library()); });
    row->addWidget(reset_);
    progress_ = new ProgressButton(controller_, hooks_.openOnDesktop, this);
    row->addWidget(progress_);
    driveSync_ = new DriveSyncButton(controller_, this);
    row->addWidget(driveSync_);
    drive_ = iconButton("drive-settings", kCloudGlyph, [this] {
        if (hooks_.openDrive)
            hooks_.openDrive();
    });
    row->addWidget(drive_);
    export_ = new QPushButton(this);
    export_->setObjectName(QStringLiteral("topbar-export"));
    export_->setCursor(Qt::PointingHandCursor);
    connect(export_, &QPushButton::clicked, this, [this] {
        if (hooks_.openExport)
            hooks_.openExport();
    });
    row->addWidget(export_);
    // These two calls come last because `refresh` dereferences the controls, whose pointers have
    // no initial value. `restyle` returns early when no theme is found and then skips its own
    // `refresh`, so the explicit call makes sure the texts and enabled flags are set in that case
    // too.
    restyle();
    refresh();
}

// Makes a button without an icon or tooltip; both come from `refresh`, as they depend on theme,
// language and state. The code point is also stored as the "glyph" property, but `setIcon` does
// not read it, so `refresh` has to pass the glyph again.
QToolButton *HomeTopBar::iconButton(const char *name, char32_t codePoint, std::function<void()> action)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIconSize(QSize(kIcon, kIcon));
    button->setProperty("glyph", static_cast<uint>(codePoint));
    connect(button, &QToolButton::clicked, this, std::move(action));
    return button;
}

// Redraws the icon in the current theme's colours, with the accent colour for a function that is
// switched on. Without a theme it returns at once, leaving both the icon and the "highlighted"
// property as they were.
void HomeTopBar::setIcon(QToolButton *button, char32_t codePoint, bool highlighted)
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    const StudioColors &colors = theme->colors;
    QColor dimmed = colors.textMuted;
    dimmed.setAlphaF(0.45);
    button->setIcon(Glyph::icon(codePoint, kIcon, highlighted ? colors.accent : colors.text, dimmed));
    button->setProperty("highlighted", highlighted);
}

// Nothing is cached between calls, so it can be repeated freely once the constructor has created
// the controls. `photo` is null when nothing is selected, and each use below tests it before
// dereferencing.
void HomeTopBar::refresh()
{
    Library &library = controller_.library();
    const PhotoPtr photo = selectedPhoto(controller_);
    const CameraService &camera = controller_.camera();
    const Shutter &shutter = controller_.shutter();

    mode_->setLabels({l10n::tr(QStringLiteral("All Projects")), l10n::tr(QStringLiteral("Retouch"))});
    mode_->setCurrent(state_.mode == StudioMode::projects ? 0 : 1);
    zoom_->setText(topBarZoomLabel(state_.zoom->scale()) + QStringLiteral("  ▾"));
    zoom_->setToolTip(l10n::tr(QStringLiteral("Zoom")));
    fit_->setToolTip(l10n::tr(QStringLiteral("Fit to screen (F)")));
    setIcon(fit_, kFitGlyph, false);

    eraser_->setEnabled(photo != nullptr);
    eraser_->setToolTip(l10n::tr(QStringLiteral("Smart eraser brush")));
    setIcon(eraser_, kEraserGlyph, state_.panel == StudioPanel::eraser);
    undo_->setEnabled(photo && library.canUndo(*photo));
    undo_->setToolTip(l10n::tr(QStringLiteral("Undo (Ctrl+Z)")));
    setIcon(undo_, kUndoGlyph, false);
    redo_->setEnabled(photo && library.canRedo(*photo));
    redo_->setToolTip(l10n::tr(QStringLiteral("Redo (Shift+Ctrl+Z)")));
    setIcon(redo_, kRedoGlyph, false);
    // Either source shows the original, so during a peek the eye is highlighted even though
    // `showOriginal` is false.
    const bool showing = state_.showOriginal || state_.peeking;
    eye_->setEnabled(photo != nullptr);
    eye_->setShowing(showing);
    setIcon(eye_, kEyeGlyph, showing);
    mirror_->setEnabled(photo != nullptr);
    mirror_->setToolTip(l10n::tr(QStringLiteral("Mirror (X)")));
    setIcon(mirror_, kMirrorGlyph, photo && photo->adjustments.flipHorizontal);
    histogram_->setToolTip(l10n::tr(QStringLiteral("Histogram (H)")));
    setIcon(histogram_, kHistogramGlyph, state_.showHistogram);

    folder_->setText(folderTitle(library));
    folder_->setToolTip(library.root().value_or(QString()));

    // A running countdown counts as able to shoot even if the camera has stopped being ready,
    // because the same button then cancels it. With 3 left and the shutter not busy, the button
    // reads "Cancel (3)" and stays enabled.
    const bool canShoot =
        (camera.status() == CameraStatus::ready && camera.canCapture() == true) || shutter.countdown().has_value();
    const ShootFace face = shootFace(shutter.countdown(), shutter.busy(), canShoot);
    shoot_->setText(face.label);
    shoot_->setToolTip(face.tooltip);
    shoot_->setEnabled(face.enabled);
    setIcon(shoot_, face.codePoint, false);

    // An active live view keeps the button enabled after the camera leaves the ready state, so
    // that it can still be switched off.
    live_->setEnabled(camera.status() == CameraStatus::ready || camera.liveViewActive());
    live_->setToolTip(l10n::tr(QStringLiteral("Live view")));
    setIcon(live_, kLiveGlyph, camera.liveViewActive());
    pill_->refresh();

    const bool back = hooks_.selfboothGoesBack && hooks_.selfboothGoesBack();
    selfbooth_->setToolTip(back ? l10n::tr(QStringLiteral("Back to the selfbooth start screen"))
                                : l10n::tr(QStringLiteral("Customer kiosk")));
    setIcon(selfbooth_, kStoreGlyph, false);
    account_->refresh();
    reset_->setEnabled(photo && photo->isEdited());
    reset_->setToolTip(l10n::tr(QStringLiteral("Reset all edits on this photo")));
    setIcon(reset_, kResetGlyph, false);
    progress_->refresh();
    // Passing no path hides the Drive button, so this call also decides whether it takes up room
    // in the row.
    driveSync_->setPhoto(photo ? std::optional<QString>(photo->path) : std::nullopt);
    drive_->setToolTip(l10n::tr(QStringLiteral("Back up to Google Drive")));
    setIcon(drive_, kCloudGlyph, false);
    export_->setText(l10n::tr(QStringLiteral("Export")));
    if (const StudioThemeData *theme = StudioTheme::find(this))
        export_->setIcon(Glyph::icon(kExportGlyph, 18, theme->colors.onAccent));
}

// Type selectors in Qt also match subclasses, so the `QToolButton` rules reach the eye, account
// and Drive buttons as well. The five colours are filled in by one `arg` call: %1 text, %2 panel,
// %3 muted text, %4 accent, %5 text on accent. `name()` yields #rrggbb, so a colour's alpha is
// dropped. The base class compares the result with the sheet in place, so equal colours must give
// an equal string.
QString HomeTopBar::styleSheetFor(const StudioColors &colors) const
{
    return QStringLiteral("QToolButton, QPushButton#topbar-folder { color: %1; border: none; padding: 4px 6px;"
                          " border-radius: 8px; background: transparent; }"
                          "QToolButton:hover, QPushButton#topbar-folder:hover { background: %2; }"
                          "QToolButton:disabled { color: %3; }"
                          "QToolButton#topbar-zoom { background: %2; padding: 4px 10px; }"
                          "QToolButton#topbar-zoom::menu-indicator { image: none; }"
                          "QPushButton#topbar-folder { font-weight: 600; }"
                          "QPushButton#topbar-export { background: %4; color: %5; border: none; border-radius: 8px;"
                          " padding: 6px 14px; font-weight: 600; }")
        .arg(colors.text.name(), colors.panel.name(), colors.textMuted.name(), colors.accent.name(),
             colors.onAccent.name());
}

} // namespace lumivare::ui
