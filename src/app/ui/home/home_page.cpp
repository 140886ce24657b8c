/*
 * Builds the editor window twice, as a wide and a compact tree of empty regions in one stacked
 * layout, and fills the regions with grids, tools, canvases and bars. State lives in state_ and in
 * the controller's services; a handler changes one of them and then calls refresh(), which picks
 * the layout from the width and brings the widgets of that layout up to date. Service signals are
 * connected on the first show, not in the constructor. Key presses come through an
 * application-wide event filter, which turns them into run() calls. Coroutines and delayed
 * callbacks hold the page by QPointer, because it can be gone when they resume.
 */
#include "ui/home/home_page.h"

#include "base/errors.h"
#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "cloud/drive/drive_uploader.h"
#include "cloud/update/update_check.h"
#include "controller/app_controller.h"
#include "editing/eraser_controller.h"
#include "editing/id_photo_controller.h"
#include "export/export_service.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "library/quality_filter.h"
#include "platform/file_picker.h"
#include "platform_ui/dialog_file_picker.h"
#include "presets/preset_store.h"
#include "ui/home/canvas_rules.h"
#include "ui/home/export_dialog.h"
#include "ui/home/home_log.h"
#include "ui/home/home_sheets.h"
#include "ui/home/home_tool_panels.h"
#include "ui/home/home_tools.h"
#include "ui/home/projects_grid.h"
#include "ui/theme/studio_theme.h"
#include "ui/update/update_banner.h"
#include "ui/widgets/route_stack.h"
#include "ui/widgets/toast.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace lumivare::ui {

namespace {

// Heights and widths of the regions that the window itself lays out.
constexpr int kTopBarHeight = 56;
constexpr int kStatusBarHeight = 40;
constexpr int kRailWidth = 64;
constexpr int kCompactRailHeight = 64;
// One press multiplies or divides the scale by this, so from 1.0 two presses in give 2.25 and two
// presses out lead back to 1.0.
constexpr double kZoomStep = 1.5;

// An empty place of the window that a later region fills: its objectName is the region's key.
QWidget *region(QWidget *parent, const QString &name)
{
    // The layout goes in with the place, so later code can call place->layout()->addWidget()
    // without a null check. The objectName also serves as the selector in restyle(), so renaming a
    // region drops its colours.
    auto *place = new QWidget(parent);
    place->setObjectName(name);
    place->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return place;
}

// A vertical divider separates neighbours in a row, so its width is the fixed side; a horizontal
// one fixes its height. The colour comes from the home-divider rule in restyle().
QWidget *divider(QWidget *parent, Qt::Orientation orientation)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("home-divider"));
    line->setAttribute(Qt::WA_StyledBackground);
    if (orientation == Qt::Vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    return line;
}

QVBoxLayout *column(QWidget *widget)
{
    // Passing the widget to the constructor installs the layout on it, so the widget must not have
    // a layout yet.
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// True when typing into the widget would change text, in which case takesKeys() leaves the keys to
// it. A read-only field counts as not editable, so shortcuts still work while it has the focus.
bool editable(const QWidget *widget)
{
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    // A spin box keeps the focus itself on behalf of its inner line edit, so the QLineEdit test
    // above does not catch it.
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return !spin->isReadOnly();
    return false;
}

const FileTypeGroup &imageTypes()
{
    // Built once and kept with the untranslated label. _pickFiles() translates a copy at each
    // call, so a change of language shows in the next dialog.
    static const FileTypeGroup group{QStringLiteral("Images"),
                                     {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("webp")}};
    return group;
}

// The window's folder chooser, for as long as the window is there.
QCoro::Task<std::optional<QString>> chooseFolderOver(QPointer<HomePage> page, QString confirmText)
{
    // The export dialog may ask for a folder after the page has gone; that counts as nothing
    // chosen.
    if (!page)
        co_return std::nullopt;
    co_return co_await pickFolder(page->filePicker(), std::move(confirmText));
}

} // namespace

// The order matters: buildWide() and buildCompact() create the regions that the grids, the tools,
// buildRetouch() and buildTopBars() then fill. The first refresh() comes last, when everything it
// touches exists.
HomePage::HomePage(AppController &controller, HomeActions actions, QWidget *parent)
    : QWidget(parent), controller_(controller), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("home-page"));
    // A plain QWidget takes no focus by default; showEvent() relies on the page being able to hold
    // it.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    layouts_ = new QStackedLayout(this);
    layouts_->setContentsMargins(0, 0, 0, 0);
    wide_ = new QWidget(this);
    wide_->setObjectName(QStringLiteral("home-wide"));
    compact_ = new QWidget(this);
    compact_->setObjectName(QStringLiteral("home-compact"));
    buildWide();
    buildCompact();
    // Each layout has a grid of its own, since a widget can have only one parent. Both open photos
    // through openPhoto().
    for (QWidget *place : {grid_, compactGrid_})
        place->layout()->addWidget(new ProjectsGrid(
            controller_, [this](const QString &path) { openPhoto(path); },
            [this]() -> FilePicker & { return filePicker(); }, place));
    // The hooks capture this without a guard, which works because the page owns tools_. The
    // settings hook stays an empty function when no settings action was given, so the tools can
    // tell that there is none.
    tools_ = std::make_unique<HomeTools>(
        controller_,
        HomeTools::Hooks{
            .select = [this](StudioPanel panel) { _select(panel); },
            .compactTap = [this](StudioPanel panel) { compactRailTap(panel); },
            .help = [this] { _showHelp(); },
            .shortcuts = [this] { _showShortcuts(); },
            .settings = actions_.openSettings ? std::function<void()>([this] { actions_.openSettings(this); })
                                              : std::function<void()>(),
            .picker = [this]() -> FilePicker & { return filePicker(); },
            .kioskActions = actions_.kioskActions,
            .liquify = [this] { return state_.liquify.get(); },
            .closeLiquify = [this] { _closeLiquify(); },
        },
        rail_, panelColumn_, compactRail_, panelSheet_);
    addHomeToolPanels(*tools_->frame(), *this);
    layouts_->addWidget(wide_);
    layouts_->addWidget(compact_);
    buildRetouch();
    buildTopBars();
    // Installed on the application, the filter sees the events of every widget, so shortcuts work
    // whichever child has the focus. eventFilter() must therefore sort out foreign events early.
    qApp->installEventFilter(this);
    restyle();
    refresh();
}

HomePage::~HomePage()
{
    // Qt would drop the filter only in the base class destructors, after the members that
    // eventFilter() reads have been destroyed.
    qApp->removeEventFilter(this);
    // No timer of the window may fire into a page half gone.
    kioskTimer_.reset();
    state_.liveHoldTimer.reset();
}

// Stacks top bar, update banner and a row of content, panel column and rail. Only the content has
// a stretch factor in the row, so it takes up all changes of the window's width.
void HomePage::buildWide()
{
    auto *page = column(wide_);
    topBar_ = region(wide_, QStringLiteral("home-top-bar"));
    topBar_->setFixedHeight(kTopBarHeight);
    page->addWidget(topBar_);
    // Sits between the top bar and the content of the wide layout; the compact layout has no
    // banner.
    banner_ = new UpdateBanner(
        controller_.updates(), [](const QString &address) { QDesktopServices::openUrl(QUrl(address)); },
        controller_.clock(), wide_);
    page->addWidget(banner_);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    content_ = new QWidget(wide_);
    content_->setObjectName(QStringLiteral("home-content"));
    auto *content = column(content_);
    // The grid and the retouch area share one place in the column. refresh() shows exactly one of
    // them, and that one gets the whole height.
    grid_ = region(content_, QStringLiteral("home-grid"));
    retouch_ = new QWidget(content_);
    retouch_->setObjectName(QStringLiteral("home-retouch"));
    auto *retouch = column(retouch_);
    canvas_ = region(retouch_, QStringLiteral("home-canvas"));
    filmstrip_ = region(retouch_, QStringLiteral("home-filmstrip"));
    statusBar_ = region(retouch_, QStringLiteral("home-status-bar"));
    statusBar_->setFixedHeight(kStatusBarHeight);
    retouch->addWidget(canvas_, 1);
    retouch->addWidget(filmstrip_);
    retouch->addWidget(statusBar_);
    content->addWidget(grid_, 1);
    content->addWidget(retouch_, 1);
    row->addWidget(content_, 1);
    row->addWidget(divider(wide_, Qt::Vertical));
    panelColumn_ = region(wide_, QStringLiteral("home-panel-column"));
    panelColumn_->setFixedWidth(kPanelColumnWidth);
    row->addWidget(panelColumn_);
    row->addWidget(divider(wide_, Qt::Vertical));
    rail_ = region(wide_, QStringLiteral("home-rail"));
    rail_->setFixedWidth(kRailWidth);
    row->addWidget(rail_);
    page->addLayout(row, 1);
}

// Stacks the same regions in a single column. The panel sheet comes between the content and the
// rail as a normal layout item, so an open sheet makes the canvas shorter instead of covering it.
void HomePage::buildCompact()
{
    auto *page = column(compact_);
    compactTopBar_ = region(compact_, QStringLiteral("home-compact-top-bar"));
    compactTopBar_->setFixedHeight(kTopBarHeight);
    page->addWidget(compactTopBar_);
    compactGrid_ = region(compact_, QStringLiteral("home-compact-grid"));
    compactRetouch_ = new QWidget(compact_);
    compactRetouch_->setObjectName(QStringLiteral("home-compact-retouch"));
    auto *retouch = column(compactRetouch_);
    compactCanvas_ = region(compactRetouch_, QStringLiteral("home-compact-canvas"));
    compactFilmstrip_ = region(compactRetouch_, QStringLiteral("home-compact-filmstrip"));
    compactStatusBar_ = region(compactRetouch_, QStringLiteral("home-compact-status-bar"));
    compactStatusBar_->setFixedHeight(kStatusBarHeight);
    retouch->addWidget(compactCanvas_, 1);
    retouch->addWidget(compactFilmstrip_);
    retouch->addWidget(compactStatusBar_);
    page->addWidget(compactGrid_, 1);
    page->addWidget(compactRetouch_, 1);
    panelSheet_ = region(compact_, QStringLiteral("home-panel-sheet"));
    page->addWidget(panelSheet_);
    compactRail_ = region(compact_, QStringLiteral("home-compact-rail"));
    compactRail_->setFixedHeight(kCompactRailHeight);
    page->addWidget(compactRail_);
}

bool HomePage::liveHoldActive() const
{
    // Asks the clock on every call, so an old end time left in the state needs no clearing. At the
    // exact end time the hold is already over.
    return state_.liveHoldUntil && controller_.clock().now() < *state_.liveHoldUntil;
}

// Takes ownership and destroys the previous picker, so references from filePicker() end here.
// Passing null brings the default dialog back on the next use.
void HomePage::setFilePicker(std::unique_ptr<FilePicker> picker)
{
    picker_ = std::move(picker);
}

FilePicker &HomePage::filePicker()
{
    // Made on first use, so a picker set beforehand means that no dialog picker is ever created.
    if (!picker_)
        picker_ = std::make_unique<DialogFilePicker>(this);
    return *picker_;
}

// The controller gets its work as two callbacks and does not need to know the page. Later calls
// return the same object, so both layouts work on one ID photo state.
IdPhotoController &HomePage::idPhoto()
{
    if (!state_.idPhoto) {
        const QPointer<HomePage> self(this);
        AppController *controller = &controller_;
        IdPhotoJobs jobs{
            .render = [controller](PhotoPtr photo, IdPhotoSpec spec, quint32 background, QString outputPath, int count,
                                   double angle) -> QCoro::Task<QString> {
                // A coroutine lambda reads its captures from the closure, not from its own frame.
                // Both jobs here read theirs before the first suspension; code added after a
                // co_await needs a local copy.
                co_return co_await controller->idPhoto(std::move(photo), std::move(spec), background,
                                                       std::move(outputPath), count, angle);
            },
            .pickSaveLocation = [self](QString suggestedName,
                                       std::vector<FileTypeGroup> groups) -> QCoro::Task<std::optional<QString>> {
                if (!self)
                    co_return std::nullopt;
                co_return co_await pickSaveLocation(self->filePicker(), std::move(suggestedName), std::move(groups));
            },
        };
        state_.idPhoto = std::make_unique<IdPhotoController>(std::move(jobs), controller_.clock());
    }
    return *state_.idPhoto;
}

void HomePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget is shown again after every hide. Without the flag each show would connect the
    // signals once more, and one change would then run its handler several times.
    if (!started_) {
        started_ = true;
        start();
    }
    // Keys go to the window unless one of its controls or another window has them.
    QWidget *focus = QApplication::focusWidget();
    // Takes the focus when nobody has it or when a container around the page has it. A focused
    // child or a widget in another window keeps it.
    if (!focus || focus->isAncestorOf(this))
        setFocus(Qt::OtherFocusReason);
    refresh();
}

// Runs once, from the first showEvent().
void HomePage::start()
{
    // The check never fails and reports through its own notifications; nobody waits for it.
    controller_.updates().check();

    connect(&controller_.library(), &Library::changed, this, &HomePage::onLibraryChanged);
    connect(&controller_.shutter(), &Shutter::changed, this, &HomePage::onShutterChanged);
    // Seeds the edge detection in onShutterChanged(): if a shot is already running when the window
    // opens, its end is still recognised and its error shown.
    state_.shutterWasBusy = controller_.shutter().busy();
    connect(state_.zoom.get(), &ZoomTransform::changed, this, &HomePage::refresh);
    connect(&controller_.camera(), &CameraService::changed, this, &HomePage::refresh);
    connect(&controller_.presets(), &PresetStore::changed, this, &HomePage::refresh);
    connect(&controller_.exports(), &ExportService::changed, this, &HomePage::refresh);
    connect(&controller_.drive(), &DriveUploader::changed, this, &HomePage::refresh);
    connect(&controller_.quality(), &QualityFilter::changed, this, &HomePage::refresh);

    if (actions_.openKioskAtStart && actions_.openKiosk) {
        // After the first frame, and only while the window is still shown.
        const QPointer<HomePage> self(this);
        // The zero delay lets showEvent() finish first. The page holds the returned timer, and the
        // destructor resets it, so the callback cannot outlive the page.
        kioskTimer_ = controller_.clock().singleShot(Milliseconds(0), [self] {
            if (self && self->isVisible())
                self->actions_.openKiosk(self);
        });
    }
}

// Compares the library with the paths last seen in state_, because the signal does not say what
// changed. A new newest photo may start the live hold; a new selection resets the zoom and ends
// eraser or liquify work on the previous photo.
void HomePage::onLibraryChanged()
{
    Library &library = controller_.library();
    const std::optional<QString> newest = newestPhotoPath(library.photos());
    if (newest != state_.newestPath) {
        // Without a previous newest photo, as when the first one enters an empty library, no hold
        // starts.
        const bool before = state_.newestPath.has_value();
        state_.newestPath = newest;
        if (before && controller_.camera().liveViewActive()) {
            // The end time decides what liveHoldActive() answers; the timer only triggers the
            // repaint when the hold is over. A further photo during a hold moves the end time and
            // replaces the timer, so the hold counts from the latest photo.
            state_.liveHoldUntil = controller_.clock().now().addMSecs(kLiveHold.count());
            state_.liveHoldTimer.reset();
            const QPointer<HomePage> self(this);
            state_.liveHoldTimer = controller_.clock().singleShot(kLiveHold, [self] {
                if (self && self->isVisible())
                    self->refresh();
            });
        }
    }
    // Must come before the eraser and liquify checks, which compare their photo with the updated
    // path.
    if (library.selectedPath() != state_.selectedPath) {
        state_.selectedPath = library.selectedPath();
        state_.zoom->reset();
    }
    if (state_.eraser->active() && state_.eraser->photoPath() != state_.selectedPath)
        state_.eraser->setActive(false);
    if (state_.liquifyPath && state_.liquifyPath != state_.selectedPath)
        _closeLiquify();
    refresh();
}

void HomePage::onShutterChanged()
{
    const Shutter &shutter = controller_.shutter();
    // Reacts only to the step from busy to idle, so later change signals with the same error do
    // not repeat the message. A failure while the page is hidden is not shown afterwards, since
    // the flag below moves on anyway.
    if (state_.shutterWasBusy && !shutter.busy() && shutter.error() && isVisible())
        showToast(this, shootErrorMessage(*shutter.error()), controller_.clock());
    state_.shutterWasBusy = shutter.busy();
    refresh();
}

// Safe to repeat, as it derives everything from the current state. Only the widgets of the layout
// that fits the width are updated; the other tree stays stale until a resize makes it current and
// resizeEvent() calls this again.
void HomePage::refresh()
{
    layout_ = layoutForWidth(width());
    const bool projects = state_.mode == StudioMode::projects;
    const bool hiddenStrip = state_.filmstrip == FilmstripSize::hidden;
    if (layout_ == HomeLayout::wide) {
        grid_->setVisible(projects);
        retouch_->setVisible(!projects);
        filmstrip_->setVisible(!hiddenStrip);
        layouts_->setCurrentWidget(wide_);
    } else {
        // The projects view hides the sheet but leaves compactPanelOpen alone, so the sheet is
        // back on return to retouch.
        const bool sheetOpen = !projects && state_.compactPanelOpen;
        compactGrid_->setVisible(projects);
        compactRetouch_->setVisible(!projects);
        compactFilmstrip_->setVisible(!hiddenStrip);
        // The open sheet takes the status bar's place, which leaves more height for the canvas.
        compactStatusBar_->setVisible(!sheetOpen);
        panelSheet_->setVisible(sheetOpen);
        compactRail_->setVisible(!projects);
        panelSheet_->setFixedHeight(panelSheetHeightFor(height()));
        layouts_->setCurrentWidget(compact_);
    }
    refreshRetouch();
    // Null until the constructor has built the tools.
    if (tools_)
        tools_->refresh(state_, layout_);
    refreshTopBars();
    update();
}

void HomePage::restyle()
{
    // setStyleSheet() below sends a StyleChange, which comes back here through changeEvent(); the
    // flag stops that recursion. Without a theme nothing is set, and a later style or palette
    // change tries again.
    if (restyling_ || !StudioTheme::find(this))
        return;
    restyling_ = true;
    const StudioColors &colors = StudioTheme::colors(this);
    const QString sheet =
        QStringLiteral(
            "QWidget#home-page { background: %1; }"
            "QWidget#home-top-bar, QWidget#home-compact-top-bar { background: %1; border-bottom: 1px solid %3; }"
            "QWidget#home-status-bar, QWidget#home-compact-status-bar, QWidget#home-compact-rail,"
            " QWidget#home-filmstrip, QWidget#home-compact-filmstrip { background: %1; border-top: 1px solid %3; }"
            "QWidget#home-panel-column, QWidget#home-rail, QWidget#home-panel-sheet { background: %2; }"
            "QWidget#home-divider { background: %3; }")
            .arg(colors.background.name(), colors.surface.name(), colors.line.name());
    // Setting an equal sheet would still make Qt restyle the whole widget tree.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    // A QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    restyling_ = false;
}

void HomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
}

void HomePage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

// Choosing a tool also leaves the projects view. The old tool is shut down before the new one
// starts: the liquify session is closed while state_.panel still names it, and every panel but the
// eraser switches the eraser off.
void HomePage::_select(StudioPanel panel)
{
    state_.mode = StudioMode::retouch;
    if (state_.panel == StudioPanel::liquify && panel != StudioPanel::liquify && state_.liquifyPath)
        _closeLiquify();
    state_.panel = panel;
    if (panel == StudioPanel::eraser)
        state_.eraser->setActive(true, controller_.library().selectedPath());
    else
        state_.eraser->setActive(false);
    // Nobody waits for this coroutine, so the refresh() below may run before the session is open.
    if (panel == StudioPanel::liquify)
        _openLiquify();
    // Both tools work on the photo in the canvas and start from the reset zoom.
    if (panel == StudioPanel::eraser || panel == StudioPanel::liquify)
        state_.zoom->reset();
    refresh();
}

void HomePage::compactRailTap(StudioPanel panel)
{
    // With the sheet open on the current panel, a second tap closes it. A second tap on the eraser
    // or liquify falls through to _select(), which activates the tool again.
    if (state_.compactPanelOpen && panel == state_.panel && panel != StudioPanel::eraser &&
        panel != StudioPanel::liquify) {
        state_.compactPanelOpen = false;
        refresh();
        return;
    }
    // Set before _select(), whose refresh() then already shows the sheet.
    state_.compactPanelOpen = true;
    _select(panel);
}

void HomePage::openPhoto(const QString &path)
{
    // Selecting first means that the retouch view is refreshed with the new photo already chosen.
    controller_.library().select(path);
    setMode(StudioMode::retouch);
}

void HomePage::setMode(StudioMode mode)
{
    state_.mode = mode;
    refresh();
}

// Moves through the visible photos only and stops at both ends. With five photos and index 4, +1
// gives 5, which is clamped back to 4.
void HomePage::_step(int delta)
{
    Library &library = controller_.library();
    const QList<PhotoPtr> visible = library.visible();
    // Also needed by std::clamp below, whose upper bound would be -1 for an empty list.
    if (visible.isEmpty())
        return;
    // Stays -1 as well when the selected photo is not among the visible ones; stepping then goes
    // to the first visible photo.
    qsizetype index = -1;
    if (const PhotoPtr selected = library.selected())
        for (qsizetype i = 0; i < visible.size(); ++i)
            if (visible[i]->path == selected->path)
                index = i;
    // Nothing selected: either direction starts at the first photo.
    const qsizetype target = index < 0 ? 0 : std::clamp<qsizetype>(index + delta, 0, visible.size() - 1);
    library.select(visible[target]->path);
}

bool HomePage::_withPhoto(const std::function<void(Photo &)> &action)
{
    const PhotoPtr photo = controller_.library().selected();
    if (!photo)
        return false;
    action(*photo);
    return true;
}

void HomePage::_shoot()
{
    const CameraService &camera = controller_.camera();
    const bool ready = camera.status() == CameraStatus::ready && camera.canCapture() == true;
    Shutter &shutter = controller_.shutter();
    // A running countdown lets the call through even when the camera is not ready, so the shutter
    // still hears the second press.
    if (!ready && !shutter.countdown())
        return;
    shutter.shoot();
}

// The picker may stay open for long, so after the co_await only self may be used, and only once it
// has been checked.
QCoro::Task<> HomePage::_pickFiles()
{
    const QPointer<HomePage> self(this);
    FileTypeGroup group = imageTypes();
    group.label = l10n::tr(group.label);
    const QStringList chosen = co_await pickFiles(filePicker(), std::move(group));
    if (!self || chosen.isEmpty())
        co_return;
    co_await self->importPaths(chosen);
}

// Takes the paths by value, because the coroutine outlives the caller's list, such as the local
// one in dropEvent().
QCoro::Task<> HomePage::importPaths(QStringList paths)
{
    const QPointer<HomePage> self(this);
    const QPointer<Library> library(&controller_.library());
    // dropEvent() does not await this task, so failures are handled here. The log line is written
    // even when the page has gone; the toast needs the page.
    try {
        co_await library->importFiles(std::move(paths));
    } catch (const std::exception &error) {
        qCWarning(lcHome).noquote() << "import failed:" << errorText(error);
        if (self)
            showToast(
                self,
                l10n::tr(QStringLiteral("Could not import: {error}"), {{QStringLiteral("error"), errorText(error)}}),
                self->controller_.clock());
    }
}

void HomePage::_showHelp()
{
    showHelpSheet(this);
}

void HomePage::_showShortcuts()
{
    showShortcutsSheet(this);
}

void HomePage::_openExport()
{
    if (actions_.openExport) {
        actions_.openExport(this);
        return;
    }
    const QPointer<HomePage> self(this);
    home_page::showExportDialog(this, controller_,
                                [self](QString confirmText) { return chooseFolderOver(self, std::move(confirmText)); });
}

void HomePage::_setZoom(double scale)
{
    state_.zoom->set(zoomAbout(scale, state_.canvasSize));
}

// Carries out one shortcut. Several cases only flip a flag in state_, which emits no signal, so
// the refresh() at the end is what makes them visible. Cases that need a photo go through
// _withPhoto() and do nothing without a selection.
void HomePage::run(const HomeKey &key)
{
    Library &library = controller_.library();
    switch (key.action) {
    case HomeAction::previousPhoto:
        _step(-1);
        break;
    case HomeAction::nextPhoto:
        _step(+1);
        break;
    case HomeAction::compare:
        state_.compare = !state_.compare;
        break;
    case HomeAction::showOriginal:
        state_.showOriginal = !state_.showOriginal;
        break;
    case HomeAction::fit:
        // Fit is scale 1.0, the base that zoom in and out multiply from.
        _setZoom(1.0);
        break;
    case HomeAction::mark:
        _withPhoto([&](Photo &photo) { library.toggleMark(photo); });
        break;
    case HomeAction::histogram:
        state_.showHistogram = !state_.showHistogram;
        break;
    case HomeAction::mirror:
        _withPhoto([&](Photo &photo) { controller_.mirror({library.photoAt(photo.path)}); });
        break;
    case HomeAction::shoot:
        _shoot();
        break;
    case HomeAction::undo:
        _withPhoto([&](Photo &photo) { library.undo(photo); });
        break;
    case HomeAction::redo:
        _withPhoto([&](Photo &photo) { library.redo(photo); });
        break;
    case HomeAction::zoomIn:
        _setZoom(state_.zoom->scale() * kZoomStep);
        break;
    case HomeAction::zoomOut:
        _setZoom(state_.zoom->scale() / kZoomStep);
        break;
    case HomeAction::exportDialog:
        _openExport();
        break;
    case HomeAction::settings:
        if (actions_.openSettings)
            actions_.openSettings(this);
        break;
    case HomeAction::rate:
        // The photo's own rating again clears it, so 0 always clears.
        _withPhoto([&](Photo &photo) { library.setRating(photo, key.stars == 0 ? photo.rating : key.stars); });
        break;
    }
    refresh();
}

// The page takes keys when it is visible, on top of every route stack around it, and the focus is
// not in an editable field.
bool HomePage::takesKeys() const
{
    if (!isVisible())
        return false;
    // Nothing above the window on any route stack that holds it.
    for (const QWidget *place = this; place;) {
        // Climbs outward: the page must be the top of its stack, that stack the top of the next
        // one, and so on until no stack is left.
        RouteStack *stack = RouteStack::of(place);
        if (!stack)
            break;
        if (!stack->isTop(place))
            return false;
        place = stack;
    }
    QWidget *focus = QApplication::focusWidget();
    // With no focused widget, only the active window may act.
    if (!focus)
        return window()->isActiveWindow();
    // The gate or the route stack around the window may hold the focus while the window is on top.
    return (focus == this || isAncestorOf(focus) || focus->isAncestorOf(this)) && !editable(focus);
}

bool HomePage::eventFilter(QObject *watched, QEvent *event)
{
    // Qt offers an unhandled press to every parent of its receiver in turn: only the first offer
    // counts, so that a press acts once.
    QWidget *receiver = QApplication::focusWidget() ? QApplication::focusWidget() : window();
    // The filter also sees this press on its way through other objects; comparing with the
    // receiver drops those offers along with all other events.
    if (event->type() != QEvent::KeyPress || watched != receiver)
        return QWidget::eventFilter(watched, event);
    auto *press = static_cast<QKeyEvent *>(event);
    const std::optional<HomeKey> key = homeKeyFor(*press);
    // An unknown key or a page that may not act passes the press on untouched, so text fields and
    // dialogs still get it.
    if (!key || !takesKeys())
        return QWidget::eventFilter(watched, event);
    // Returning true ends delivery, so the focused widget does not act on the same press, for
    // example by scrolling.
    press->accept();
    run(*key);
    return true;
}

void HomePage::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return;
    // Qt delivers the later move and drop events only if the enter event was accepted. Any URL is
    // let in here; dropEvent() sorts out the local files.
    event->acceptProposedAction();
    state_.dragging = true;
    refresh();
}

void HomePage::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    state_.dragging = false;
    refresh();
}

void HomePage::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the dragging state must end here too.
    state_.dragging = false;
    QStringList paths;
    // Web addresses are skipped: a drop of two files and one link imports two paths, and a drop of
    // links alone imports nothing.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    refresh();
    if (!paths.isEmpty())
        importPaths(paths);
}

} // namespace lumivare::ui
