/*
 * Lets the user paint strokes over a photo, erase what lies under them and bring the original
 * pixels back. Strokes, brush radius and busy state live in the eraser controller, not in the
 * panel, which only shows them. Pressing the erase button marks the controller busy and starts a
 * coroutine that hands the strokes to the app, then frees the controller and either clears the
 * strokes or shows the error. Changes of the controller, the library or the language all end in
 * refresh, which sets every control anew.
 */
#include "ui/panels/eraser_panel.h"

#include "base/errors.h"
#include "controller/app_controller.h"
#include "editing/eraser_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/panel_section.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/toast.h"

#include <QCoro/QCoroTask>

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace lumivare::ui {

namespace {

constexpr char32_t kEraseGlyph = 0xE663;
constexpr char32_t kUndoGlyph = 0xE166;
constexpr char32_t kRestoreGlyph = 0xF053;
constexpr int kGlyphSize = 18;

// The erase outlives the panel when the user moves on: the controller is set not busy all the
// same, and a failure is told over the window when the panel is gone.
QCoro::Task<> eraseStrokes(QPointer<AppController> app, PhotoPtr photo, QPointer<EraserController> eraser,
                           EraseStrokes strokes, QPointer<QWidget> panel, QPointer<QWidget> window)
{
    // Stays null as long as nothing fails; the code after the wait tells success from failure by
    // this alone.
    QString failure;
    try {
        QCoro::Task<> erasing = app->erase(photo, std::move(strokes));
        co_await std::move(erasing);
    } catch (...) {
        // Catches everything, so that an exception of any type still reaches the lines below that
        // end the busy state.
        failure = errorText(std::current_exception(), l10n::tr(QStringLiteral("Unknown error")));
    }
    // The app, controller, panel and window may each be destroyed during the wait, so they come in
    // as QPointers and are tested again here. Without the app there is no library or clock left to
    // use, and the coroutine just ends.
    if (!app)
        co_return;
    // The erased pixels stand as a history entry; undoing it keeps them ("Restore original
    // pixels" brings the original back).
    if (failure.isNull())
        app->library().setAdjustments(*photo, photo->adjustments, QStringLiteral("Erase"));
    // The strokes are cleared only on success. After a failure they stay on the photo, so the user
    // can press the button again without repainting.
    if (eraser) {
        eraser->setBusy(false);
        if (failure.isNull())
            eraser->clear();
    }
    if (!failure.isNull()) {
        // A panel on its way out (another tool or photo was chosen) would take the toast with it.
        showToast(panel && panel->isVisible() ? panel.data() : window.data(),
                  l10n::tr(QStringLiteral("Could not erase: {error}"), {{QStringLiteral("error"), failure}}),
                  app->clock());
    }
}

} // namespace

// Needs a photo, since refresh at the end reads it. The controller may disappear before the panel,
// which is why eraser_ is tested wherever it is used.
EraserPanel::EraserPanel(AppController &app, PhotoPtr photo, EraserController &eraser, Clock &clock, QWidget *parent)
    : QWidget(parent), app_(app), photo_(std::move(photo)), eraser_(&eraser), clock_(clock)
{
    setObjectName(QStringLiteral("eraser-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 8);
    column->setSpacing(8);
    column->addWidget(new PanelHint(QStringLiteral("Paint over people, objects or blemishes on the photo, then press "
                                                   "Erase. The original file is never changed."),
                                    this));

    // The radius is a fraction that is shown in thousandths as a whole number, so 0.03 reads 30.
    // Moving the slider changes the controller only, not the photo.
    brush_ = new AdjustSlider({
                                  .label = l10n::tr(QStringLiteral("Brush size")),
                                  .value = eraser.radius(),
                                  .min = kMinRadius,
                                  .max = kMaxRadius,
                                  .neutral = EraserController::kDefaultRadius,
                                  .onChanged =
                                      [this](double radius) {
                                          if (eraser_)
                                              eraser_->setRadius(radius);
                                      },
                                  .format = [](double radius) { return QString::number(std::lround(radius * 1000)); },
                              },
                              this);
    brush_->setObjectName(QStringLiteral("eraser-brush"));
    column->addWidget(brush_);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    erase_ = new BusyButton(clock_, this);
    erase_->setObjectName(QStringLiteral("eraser-erase"));
    erase_->setProperty("variant", QStringLiteral("filled"));
    erase_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    erase_->setGlyph(kEraseGlyph);
    connect(erase_, &QPushButton::clicked, this, &EraserPanel::erase);
    undo_ = new QPushButton(this);
    undo_->setObjectName(QStringLiteral("eraser-undo"));
    undo_->setCursor(Qt::PointingHandCursor);
    undo_->setIconSize(QSize(kGlyphSize, kGlyphSize));
    connect(undo_, &QPushButton::clicked, this, [this] {
        if (eraser_)
            eraser_->undoStroke();
    });
    row->addWidget(erase_, 1);
    row->addWidget(undo_);
    column->addLayout(row);

    // 12 points above the button: the column's spacing and the rest as the row's margin, so that
    // the gap goes with the button.
    restoreRow_ = new QWidget(this);
    auto *restoreLine = new QVBoxLayout(restoreRow_);
    // With a column spacing of 8 this margin is 4, which makes up the 12.
    restoreLine->setContentsMargins(0, 12 - column->spacing(), 0, 0);
    restore_ = new QPushButton(restoreRow_);
    restore_->setObjectName(QStringLiteral("eraser-restore"));
    restore_->setCursor(Qt::PointingHandCursor);
    restore_->setIconSize(QSize(kGlyphSize, kGlyphSize));
    // Nothing is updated here; the library's change signal leads to refresh, which decides whether
    // the row is still shown.
    connect(restore_, &QPushButton::clicked, this, [this] { app_.undoErasing(*photo_); });
    restoreLine->addWidget(restore_);
    column->addWidget(restoreRow_);

    column->addWidget(new PanelHint(QStringLiteral("The photo is shown uncropped while this tool is open."), this));
    column->addStretch(1);

    connect(&eraser, &EraserController::changed, this, &EraserPanel::refresh);
    // Erasing and restoring change the photo's source: whether there is something to restore.
    connect(&app_.library(), &Library::changed, this, &EraserPanel::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &EraserPanel::refresh);
    // Both calls touch the buttons and the slider, so they must come after all of these are built.
    restyle();
    refresh();
}

// The controller is asked for when a panel is built, not when the maker is created, and not at all
// without a photo.
PanelFrame::BodyMaker EraserPanel::maker(std::function<EraserController &()> eraser)
{
    return [eraser = std::move(eraser)](AppController &app, const PhotoPtr &photo, QWidget *parent) -> QWidget * {
        if (!photo)
            return nullptr;
        return new EraserPanel(app, photo, eraser(), app.clock(), parent);
    };
}

void EraserPanel::erase()
{
    // One erase at a time, and none without strokes. The test stands here as well, so the rule
    // does not depend on the button being disabled.
    if (!eraser_ || eraser_->busy() || !eraser_->hasStrokes())
        return;
    // Must come before the coroutine starts. That runs at once up to its first wait, and if it
    // ended without waiting, its setBusy(false) would be overwritten by a later true and the tool
    // would stay locked.
    eraser_->setBusy(true);
    // The coroutine has its own hold on the photo and its own strokes, so it does not depend on
    // this panel. The window is passed now because it can't be asked for once the panel is gone.
    eraseStrokes(&app_, photo_, eraser_, eraser_->strokes(), this, window());
}

void EraserPanel::refresh()
{
    // Without a controller the panel counts as busy, which disables undo and restore. The erase
    // button gets its busy state from the controller alone, so in that case it is merely not
    // allowed and does not look as if work were going on.
    const bool busy = !eraser_ || eraser_->busy();
    const bool strokes = eraser_ && eraser_->hasStrokes();
    if (eraser_)
        brush_->setValue(eraser_->radius());
    erase_->setText(l10n::tr(QStringLiteral("Erase")));
    erase_->setBusy(eraser_ && eraser_->busy());
    erase_->setAllowed(strokes);
    undo_->setToolTip(l10n::tr(QStringLiteral("Undo last stroke")));
    undo_->setAccessibleName(undo_->toolTip());
    undo_->setEnabled(strokes && !busy);
    const bool erased = app_.hasErasing(*photo_);
    // Hides the whole row rather than just the button, so its margin goes too.
    restoreRow_->setVisible(erased);
    restore_->setText(l10n::tr(QStringLiteral("Restore original pixels")));
    restore_->setEnabled(!busy);
}

void EraserPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The icons are drawn in the theme's colours and must be made again when style or palette
    // changes.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

void EraserPanel::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // Setting the icons may raise change events that lead back here; the flag ends that loop.
    // Without a theme the icons stay as they are until the next change event.
    if (restyling_ || !theme)
        return;
    restyling_ = true;
    undo_->setIcon(Glyph::icon(kUndoGlyph, kGlyphSize, theme->colors.text, theme->colors.textMuted));
    restore_->setIcon(Glyph::icon(kRestoreGlyph, kGlyphSize, theme->colors.text, theme->colors.textMuted));
    restyling_ = false;
}

} // namespace lumivare::ui
