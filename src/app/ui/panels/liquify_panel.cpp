/*
 * Builds the controls of a liquify session and keeps them in step with its controller. Input from
 * tiles, sliders, switch and reset button goes to the controller, and its changed signal runs
 * refresh(), which writes the controller's state back into the controls. Done saves a copy of the
 * grid in the background when there are changes and closes the session unless the save fails;
 * Cancel closes it without saving. While no session is open yet, the maker supplies a spinner in
 * place of the panel.
 */
#include "ui/panels/liquify_panel.h"

#include "base/errors.h"
#include "controller/app_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/liquify_controller.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/toast.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <exception>

namespace lumivare::ui {

namespace {

constexpr int kColumns = 3;
constexpr int kTileGap = 8;
constexpr int kGlyphSize = 22;
constexpr double kTintOpacity = 0.16;
constexpr double kInertOpacity = 0.4;
constexpr int kSpinnerDiameter = 32;
constexpr char32_t kResetGlyph = 0xF053; // restart_alt

// Blends each channel, alpha included, on a straight line: amount 0 gives from, 1 gives to, and
// halfway between reds of 0.2 and 0.6 lies 0.4. The amount is not clamped, so callers keep it
// within 0..1.
QColor mixed(const QColor &from, const QColor &to, double amount)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * amount),
                            float(from.greenF() + (to.greenF() - from.greenF()) * amount),
                            float(from.blueF() + (to.blueF() - from.blueF()) * amount),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * amount));
}

// The place of the panel while the session's grid is still loading.
class LiquifyLoading : public QWidget {
public:
    LiquifyLoading(Clock &clock, QWidget *parent)
        : QWidget(parent), spinner_(new BusySpinner(clock, kSpinnerDiameter, this))
    {
        setObjectName(QStringLiteral("liquify-loading"));
        auto *column = new QVBoxLayout(this);
        column->addWidget(spinner_, 0, Qt::AlignCenter);
        if (const StudioThemeData *theme = StudioTheme::find(parent))
            spinner_->setColor(theme->colors.accent);
    }

private:
    BusySpinner *spinner_;
};

} // namespace

// The blend amount starts at its final value, so a tile that is current from the outset shows at
// once without fading in. Later fades move the amount through the animation's valueChanged, and
// each step repaints the tile.
LiquifyToolTile::LiquifyToolTile(LiquifyTool tool, bool current, QWidget *parent)
    : QAbstractButton(parent), tool_(tool), current_(current), amount_(current ? 1 : 0),
      fade_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("liquify-tool-") + liquifyToolName(tool));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Makes the layout ask heightForWidth(), so that the tiles keep their proportions when the
    // panel's width changes.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    fade_->setDuration(kFadeMs);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        amount_ = value.toDouble();
        update();
    });
}

void LiquifyToolTile::setCurrent(bool current)
{
    // refresh() calls this on each change in the controller, dabs included; without the early
    // return the fade would start over each time.
    if (current == current_)
        return;
    current_ = current;
    fade_->stop();
    // Starts from the amount reached so far, so a change of mind in mid-fade does not jump: a tile
    // at 0.6 that loses the selection fades from 0.6 to 0.
    fade_->setStartValue(amount_);
    fade_->setEndValue(current ? 1.0 : 0.0);
    fade_->start();
}

QSize LiquifyToolTile::sizeHint() const
{
    return QSize(92, heightForWidth(92));
}

int LiquifyToolTile::heightForWidth(int width) const
{
    return int(std::lround(width / kAspect));
}

// One amount drives the whole look: tint, border colour, border width and glyph colour all follow
// it from the idle to the selected state. Colours come from the palette when no theme is found.
void LiquifyToolTile::paintEvent(QPaintEvent *)
{
    const StudioThemeData *theme = StudioTheme::find(this);
    const QColor accent = theme ? theme->colors.accent : palette().highlight().color();
    const QColor line = theme ? theme->colors.line : palette().mid().color();
    const QColor muted = theme ? theme->colors.textMuted : palette().placeholderText().color();
    const QColor ink = theme ? theme->colors.text : palette().text().color();
    QColor tint = accent;
    // Halfway through the fade the tint has an alpha of 0.08.
    tint.setAlphaF(float(kTintOpacity * amount_));

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(mixed(line, accent, amount_), 1 + 0.5 * amount_));
    painter.setBrush(tint);
    painter.drawRoundedRect(box, 10, 10);

    QFont font = theme ? theme->text.labelMedium.font() : this->font();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // Two lines at most: a long label wraps rather than leaving the tile.
    const QRectF labelBox(4, 0, width() - 8, metrics.height() * 2);
    // The label is measured with the same width and wrapping that it is drawn with below; if they
    // differed, the centring would be off or lines would be cut.
    const QRectF wanted = metrics.boundingRect(labelBox, Qt::AlignHCenter | Qt::TextWordWrap, text());
    const double block = kGlyphSize + 6 + wanted.height();
    // Glyph, gap and label are centred as one block: a label 16 high makes a block of 44, which
    // starts at 20 in a tile 84 high.
    const double top = (height() - block) / 2;
    Glyph::paint(painter, QRectF((width() - kGlyphSize) / 2.0, top, kGlyphSize, kGlyphSize),
                 LiquifyPanel::glyphOf(tool_), mixed(muted, accent, amount_));
    painter.setPen(ink);
    painter.drawText(QRectF(4, top + kGlyphSize + 6, width() - 8, wanted.height()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
}

char32_t LiquifyPanel::glyphOf(LiquifyTool tool)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a tool is added. The return after the switch serves values outside the list.
    switch (tool) {
    case LiquifyTool::warp:
        return 0xE925; // pan_tool
    case LiquifyTool::smooth:
        return 0xE3A5; // blur_on
    case LiquifyTool::twirl:
        return 0xE863; // autorenew
    case LiquifyTool::pinch:
        return 0xE5D1; // fullscreen_exit
    case LiquifyTool::bloat:
        return 0xE5D0; // fullscreen
    case LiquifyTool::pushLeft:
        return 0xE5C4; // arrow_back
    case LiquifyTool::pushRight:
        return 0xE5C8; // arrow_forward
    case LiquifyTool::restore:
        return 0xE8B3; // restore
    case LiquifyTool::freeze:
        return 0xEB3B; // ac_unit
    case LiquifyTool::thaw:
        return 0xE430; // wb_sunny
    }
    return 0xE155;
}

// Builds the controls first without most of their texts, then connects the signals, and lets the
// closing refresh() fill in texts, values and icons. The controller belongs to the caller; the
// panel only refers to it.
LiquifyPanel::LiquifyPanel(AppController &app, LiquifyController &controller, std::function<void()> close, Clock &clock,
                           QWidget *parent)
    : QWidget(parent), app_(app), controller_(&controller), close_(std::move(close)), clock_(clock)
{
    setObjectName(QStringLiteral("liquify-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Scrolls by itself, so that the footer stays in place below the controls.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("liquify-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // Lets the panel's own background show through the scroll area; the content widget is set the
    // same way below.
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("liquify-content"));
    content->setAutoFillBackground(false);
    auto *controls = new QVBoxLayout(content);
    controls->setContentsMargins(16, 4, 16, 16);
    controls->setSpacing(12);

    auto *grid = new QGridLayout;
    grid->setSpacing(kTileGap);
    for (size_t i = 0; i < kLiquifyTools.size(); ++i) {
        const LiquifyTool tool = kLiquifyTools[i];
        auto *tile = new LiquifyToolTile(tool, tool == controller.tool(), content);
        // The tool is captured by value because the loop variable is gone by the time the tile is
        // clicked.
        connect(tile, &QAbstractButton::clicked, this, [this, tool] {
            if (controller_)
                controller_->set({.tool = tool});
        });
        // Fills row by row: the tile with index 4 goes to row 1, column 1.
        grid->addWidget(tile, int(i) / kColumns, int(i) % kColumns);
        tiles_.append(tile);
    }
    for (int c = 0; c < kColumns; ++c)
        grid->setColumnStretch(c, 1);
    controls->addLayout(grid);

    toolTitle_ = new QLabel(content);
    toolTitle_->setObjectName(QStringLiteral("liquify-tool-title"));
    controls->addWidget(toolTitle_);

    // Shared recipe for the four brush sliders. The range 0 to 1 is what keeps the settings in
    // bounds, as the controller does not clamp them, and the neutral mark is the controller's
    // default, not the present value.
    const auto slider = [this, content, controls](const char *key, const char *label, double value, double neutral,
                                                  std::function<void(double)> onChanged) {
        auto *made = new AdjustSlider({.label = l10n::tr(QString::fromLatin1(label)),
                                       .value = value,
                                       .min = 0,
                                       .max = 1,
                                       .neutral = neutral,
                                       .onChanged = std::move(onChanged)},
                                      content);
        made->setObjectName(QStringLiteral("liquify-") + QLatin1String(key));
        controls->addWidget(made);
        return made;
    };
    // Becomes null when the controller is destroyed, so a late slider callback does nothing; the
    // controller reference itself would dangle in the stored callbacks.
    const QPointer<LiquifyController> session(&controller);
    size_ = slider("size", "Size", controller.size(), LiquifyController::kSize, [session](double value) {
        if (session)
            session->set({.size = value});
    });
    density_ = slider("density", "Density", controller.density(), LiquifyController::kDensity, [session](double value) {
        if (session)
            session->set({.density = value});
    });
    pressure_ =
        slider("pressure", "Pressure", controller.pressure(), LiquifyController::kPressure, [session](double value) {
            if (session)
                session->set({.pressure = value});
        });
    rate_ = slider("rate", "Rate", controller.rate(), LiquifyController::kRate, [session](double value) {
        if (session)
            session->set({.rate = value});
    });
    // refresh() casts this effect back without a check, so it has to be in place before the first
    // refresh and must stay of this type. The slider takes ownership of it.
    rate_->setGraphicsEffect(new QGraphicsOpacityEffect(rate_));

    showMask_ = new SwitchRow(content);
    showMask_->setObjectName(QStringLiteral("liquify-show-mask"));
    // clicked comes from the user's action and not from a change of state made in code, so
    // refresh() setting the switch does not come back here.
    connect(showMask_, &QAbstractButton::clicked, this, [this](bool on) {
        if (controller_)
            controller_->set({.showMask = on});
    });
    controls->addWidget(showMask_);

    resetAll_ = new QPushButton(content);
    resetAll_->setObjectName(QStringLiteral("liquify-reset-all"));
    resetAll_->setProperty("variant", QStringLiteral("text"));
    resetAll_->setCursor(Qt::PointingHandCursor);
    connect(resetAll_, &QPushButton::clicked, this, [this] {
        if (controller_)
            controller_->resetAll();
    });
    controls->addWidget(resetAll_, 0, Qt::AlignLeft);
    controls->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("liquify-footer"));
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 8, 16, 12);
    row->setSpacing(8);
    cancel_ = new QPushButton(footer);
    cancel_->setObjectName(QStringLiteral("liquify-cancel"));
    cancel_->setProperty("variant", QStringLiteral("outlined"));
    done_ = new QPushButton(footer);
    done_->setObjectName(QStringLiteral("liquify-done"));
    done_->setProperty("variant", QStringLiteral("filled"));
    for (QPushButton *button : {cancel_, done_}) {
        button->setCursor(Qt::PointingHandCursor);
        // With both buttons expanding, the stretch factors 1 and 2 below share out the row, and
        // Done gets about twice the width of Cancel.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Closing is held back while a save is running. Otherwise the session ends with its grid
        // unwritten, and the stored one stays as it was.
        if (close_ && !saving_)
            close_();
    });
    connect(done_, &QPushButton::clicked, this, [this] { done(); });
    row->addWidget(cancel_, 1);
    row->addWidget(done_, 2);
    column->addWidget(footer);

    connect(&controller, &LiquifyController::changed, this, &LiquifyPanel::refresh);
    // The texts are set in refresh() and not at construction, so a change of language relabels the
    // open panel.
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &LiquifyPanel::refresh);
    refresh();
}

// Runs on each change in the controller, which includes each dab of a stroke and each step of a
// pinch, so it has to stay cheap. It must not send values back to the controller either: set()
// signals even without a difference, and the two would call each other without end.
void LiquifyPanel::refresh()
{
    if (!controller_)
        return;
    const LiquifyController &c = *controller_;
    for (LiquifyToolTile *tile : std::as_const(tiles_)) {
        tile->setCurrent(tile->tool() == c.tool());
        tile->setText(l10n::tr(liquifyToolLabel(tile->tool())));
    }
    toolTitle_->setText(l10n::tr(liquifyToolLabel(c.tool())));
    size_->setValue(c.size());
    density_->setValue(c.density());
    pressure_->setValue(c.pressure());
    rate_->setValue(c.rate());
    const bool rated = LiquifyController::usesRate(c.tool());
    // For tools without a speed the slider is dimmed and lets the mouse pass, but it keeps its
    // value, which applies again once twirl, pinch or bloat is chosen.
    static_cast<QGraphicsOpacityEffect *>(rate_->graphicsEffect())->setOpacity(rated ? 1.0 : kInertOpacity);
    rate_->setAttribute(Qt::WA_TransparentForMouseEvents, !rated);
    showMask_->setTitle(l10n::tr(QStringLiteral("Show frozen area")));
    showMask_->setSubtitle(l10n::tr(QStringLiteral("Paint with Freeze to protect parts of the photo")));
    showMask_->setCheckedQuietly(c.showMask());
    resetAll_->setText(l10n::tr(QStringLiteral("Reset all")));
    cancel_->setText(l10n::tr(QStringLiteral("Cancel")));
    done_->setText(l10n::tr(QStringLiteral("Done")));
    if (const StudioThemeData *theme = StudioTheme::find(this)) {
        applyTextStyle(*toolTitle_, theme->text.titleSmall);
        resetAll_->setIcon(Glyph::icon(kResetGlyph, 18, theme->colors.text));
    }
}

// Runs on the calling thread up to the co_await and resumes after the save. With nothing changed
// it skips the save and goes straight to closing.
QCoro::Task<> LiquifyPanel::done()
{
    // saving_ stays set across the wait, so a second call cannot start another save next to the
    // first.
    if (!controller_ || saving_)
        co_return;
    if (controller_->hasChanges()) {
        saving_ = true;
        cancel_->setEnabled(false);
        done_->setEnabled(false);
        // The panel may be destroyed during the wait. After it, no member may be touched before
        // this pointer has been checked; the pointer itself is a local and lives on in the
        // coroutine.
        const QPointer<LiquifyPanel> self(this);
        // The exception is kept for later so that success and failure both pass the check of self
        // before anything is shown or re-enabled.
        std::exception_ptr failure;
        try {
            // The save gets a grid of its own, so it does not depend on the session's grid staying
            // alive or unchanged. Controller and photo are read here, before the wait.
            QCoro::Task<> saving = app_.saveLiquifyInBackground(controller_->photo(), controller_->field().copy());
            co_await std::move(saving);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return; // the session was closed meanwhile; the grid is written all the same
        // Undone before the outcome is looked at, so that after a failure the user can try again
        // or cancel.
        saving_ = false;
        cancel_->setEnabled(true);
        done_->setEnabled(true);
        if (failure) {
            // The session stays open with its grid, so that nothing painted is lost.
            showToast(this,
                      l10n::tr(QStringLiteral("Could not save the liquify: {error}"),
                               {{QStringLiteral("error"),
                                 l10n::tr(errorText(failure, l10n::tr(QStringLiteral("Unknown error"))))}}),
                      clock_);
            co_return;
        }
    }
    // Reached after a successful save or when there was nothing to save. It stays the last step,
    // since closing may take the panel down with it.
    if (close_)
        close_();
}

// The session is looked up each time the maker runs, not when it is created, so the same maker
// gives the spinner at first and the panel later. The spinner does not replace itself: the maker
// has to run again once a session is open. The clock is held by reference and must outlive the
// maker.
PanelFrame::BodyMaker LiquifyPanel::maker(std::function<LiquifyController *()> session, std::function<void()> close,
                                          Clock &clock)
{
    return [session = std::move(session), close = std::move(close), &clock](AppController &app, const PhotoPtr &,
                                                                            QWidget *parent) -> QWidget * {
        LiquifyController *open = session ? session() : nullptr;
        if (!open)
            return new LiquifyLoading(clock, parent);
        return new LiquifyPanel(app, *open, close, clock, parent);
    };
}

} // namespace lumivare::ui
