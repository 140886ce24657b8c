/*
 * Builds the crop tool and turns its clicks and slider moves into edits of one photo. The inner
 * panel with the ratio chips, turns and mirrors works on its own copy of the adjustments and hands
 * the whole changed copy to its callback, while the sliders of the outer panel start from the
 * photo's adjustments at the moment they move. Both write through the same edit callback. The way
 * back is the library's change signal, which makes the outer panel load every control from the
 * photo again. Auto framing runs apart from this as a coroutine that reports here only when no
 * frame was stored.
 */
#include "ui/panels/crop_panel.h"

#include "controller/app_controller.h"
#include "engine/model/crop_ratio.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/chips.h"
#include "ui/panels/panel_section.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/toast.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kRotateLeftGlyph = 0xE419;
constexpr char32_t kRotateRightGlyph = 0xE41A;
constexpr char32_t kFlipGlyph = 0xE3E8;

// An outlined square button with a glyph and a tooltip (English, shown translated).
class IconButton : public QToolButton {
public:
    // The tip is kept in English because it is the key for each later translation. The last two
    // calls give the button its first text and icon; if no theme is found yet, the icon waits for
    // a style or palette change.
    IconButton(const QString &key, char32_t codePoint, QString tip, bool turned, QWidget *parent)
        : QToolButton(parent), codePoint_(codePoint), tip_(std::move(tip)), turned_(turned)
    {
        setObjectName(key);
        setProperty("variant", QStringLiteral("outlined"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(44, 40);
        setIconSize(QSize(22, 22));
        connect(&l10n::Language::instance(), &l10n::Language::changed, this, [this] { retranslate(); });
        retranslate();
        restyle();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QToolButton::changeEvent(event);
        // The icon is a pixmap with the theme's text colour painted in, so it does not follow a
        // new theme by itself and has to be drawn again.
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
            restyle();
    }

private:
    void retranslate()
    {
        setToolTip(l10n::tr(tip_));
        setAccessibleName(l10n::tr(tip_));
    }
    void restyle()
    {
        const StudioThemeData *theme = StudioTheme::find(this);
        // The flag stops a change event raised while the icon is being set from entering here a
        // second time. Without a theme the icon stays as it is.
        if (restyling_ || !theme)
            return;
        restyling_ = true;
        QPixmap glyph = Glyph::pixmap(codePoint_, 22, theme->colors.text, devicePixelRatioF());
        // Lets one mirror glyph serve both flip buttons: the vertical one is the same picture
        // turned by a quarter.
        if (turned_)
            glyph = glyph.transformed(QTransform().rotate(90));
        setIcon(QIcon(glyph));
        restyling_ = false;
    }

    char32_t codePoint_;
    QString tip_;
    bool turned_;
    bool restyling_ = false;
};

// One decimal and a degree sign, so 12.34 reads 12.3°. QString::number writes a decimal point
// whatever the language.
QString angleText(double degrees)
{
    return QString::number(degrees, 'f', 1) + QChar(0x00B0);
}

} // namespace

// The controls are built first and filled by setAdjustments at the end, because that call needs
// the chips and both flip buttons to exist.
CropPanel::CropPanel(const Adjustments &adjustments, EditCallback onChanged, QWidget *parent)
    : QWidget(parent), adjustments_(adjustments), onChanged_(std::move(onChanged))
{
    setObjectName(QStringLiteral("crop-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QList<QPushButton *> chips;
    for (const CropRatio ratio : kCropRatios) {
        auto *chip = new ChoiceChip(cropRatioLabel(ratio), false, [this, ratio] { change({.crop = ratio}); });
        chip->setObjectName(QStringLiteral("crop-ratio-") + cropRatioName(ratio));
        // Appended in the order of kCropRatios; setAdjustments matches chip and ratio by this
        // index alone.
        ratios_.append(chip);
        chips.append(chip);
    }
    column->addWidget(new PanelSection(
        QStringLiteral("Aspect ratio"),
        {chipFlow(chips),
         new PanelHint(QStringLiteral(
             "Centered crop that follows the photo orientation (4:5 on a landscape shot becomes 5:4)."))},
        nullptr, this));

    auto *buttons = new QWidget(this);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *left = new IconButton(QStringLiteral("crop-rotate-left"), kRotateLeftGlyph, QStringLiteral("Rotate left"),
                                false, buttons);
    auto *right = new IconButton(QStringLiteral("crop-rotate-right"), kRotateRightGlyph, QStringLiteral("Rotate right"),
                                 false, buttons);
    flipH_ =
        new IconButton(QStringLiteral("crop-flip-h"), kFlipGlyph, QStringLiteral("Flip horizontal"), false, buttons);
    flipV_ = new IconButton(QStringLiteral("crop-flip-v"), kFlipGlyph, QStringLiteral("Flip vertical"), true, buttons);
    flipH_->setCheckable(true);
    flipV_->setCheckable(true);
    // A braced list in a range-for needs one element type, so the two IconButton pointers are cast
    // to the type of the flip members.
    for (QToolButton *button : {static_cast<QToolButton *>(left), static_cast<QToolButton *>(right), flipH_, flipV_})
        row->addWidget(button);
    row->addStretch(1);
    // Rotation counts quarter turns from 0 to 3. Adding 3 modulo 4 is one step back without going
    // negative: 0 becomes 3, and 3 becomes 2.
    connect(left, &QToolButton::clicked, this, [this] { change({.rotation = (adjustments_.rotation + 3) % 4}); });
    connect(right, &QToolButton::clicked, this, [this] { change({.rotation = (adjustments_.rotation + 1) % 4}); });
    // The new value comes from the stored adjustments, not from the button, which has already
    // toggled itself on the click. Listening to clicked rather than toggled also keeps setChecked
    // in setAdjustments from causing another edit.
    connect(flipH_, &QToolButton::clicked, this, [this] { change({.flipHorizontal = !adjustments_.flipHorizontal}); });
    connect(flipV_, &QToolButton::clicked, this, [this] { change({.flipVertical = !adjustments_.flipVertical}); });
    column->addWidget(new PanelSection(QStringLiteral("Rotate & flip"), {buttons}, nullptr, this));
    setAdjustments(adjustments);
}

// Fields not named in the changes keep their values. The panel's copy and its buttons are brought
// up to date before the callback runs, so a callback that leads back to setAdjustments meets the
// new state. An empty callback leaves the change in the panel only.
void CropPanel::change(const AdjustmentsChanges &changes)
{
    adjustments_ = adjustments_.copyWith(changes);
    setAdjustments(adjustments_);
    if (onChanged_)
        onChanged_(adjustments_);
}

void CropPanel::setAdjustments(const Adjustments &adjustments)
{
    adjustments_ = adjustments;
    // An automatic frame is no ratio crop: no chip stands for it.
    const bool framed = adjustments.frame.size() == 4;
    // Checks the chip whose ratio matches, and none while a frame of four values is set, even if
    // the crop field still equals one of the ratios.
    for (int i = 0; i < ratios_.size(); ++i)
        ratios_[i]->setChecked(!framed && adjustments.crop == kCropRatios[static_cast<size_t>(i)]);
    flipH_->setChecked(adjustments.flipHorizontal);
    flipV_->setChecked(adjustments.flipVertical);
}

// The photo must not be null, as it is read right away. edit_ is built from photo_, not from the
// moved-from parameter, and relies on photo_ being declared before it.
CropToolPanel::CropToolPanel(AppController &app, PhotoPtr photo, Clock &clock, AutoFrame autoFrame, QWidget *parent)
    : QWidget(parent), photo_(std::move(photo)), clock_(clock), autoFrame_(std::move(autoFrame)),
      edit_(editorFor(app, photo_, QStringLiteral("Crop")))
{
    setObjectName(QStringLiteral("crop-tool-panel"));
    // The fallback holds the app by reference, so the app has to outlive the panel.
    if (!autoFrame_)
        autoFrame_ = [&app](PhotoPtr target, FrameStyle style) { return app.autoFrame(std::move(target), style); };
    const Adjustments &a = photo_->adjustments;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 8);
    column->setSpacing(0);
    crop_ = new CropPanel(a, edit_, this);
    column->addWidget(crop_);

    QList<QPushButton *> styles;
    for (const FrameStyle style : kFrameStyles) {
        auto *chip = new ActionChip(frameStyleLabel(style), [this, style] { frame(style); });
        chip->setObjectName(QStringLiteral("crop-autoframe-") + frameStyleName(style));
        styles.append(chip);
    }
    column->addWidget(new PanelSection(
        QStringLiteral("Auto frame"),
        {chipFlow(styles), new PanelHint(QStringLiteral("Crops around the face: head size and position for ID photos, "
                                                        "head and shoulders for yearbooks."))},
        nullptr, this));

    // Each slider writes the photo's adjustments as they are now with its one field changed.
    auto field = [this](auto apply) {
        // Reads the photo when the slider moves, not when the panel is built. If the ratio was
        // changed in between, moving the angle keeps that ratio instead of writing back the old
        // one.
        return [this, apply](double value) { edit_(apply(photo_->adjustments, value)); };
    };
    angle_ = new AdjustSlider(
        {.label = l10n::tr(QStringLiteral("Fine-tune angle")),
         .value = a.angle,
         .min = -45,
         .max = 45,
         .onChanged = field([](const Adjustments &from, double v) { return from.copyWith({.angle = v}); }),
         .format = angleText});
    column->addWidget(new PanelSection(QStringLiteral("Straighten"), {angle_}, nullptr, this));
    perspectiveV_ = new AdjustSlider(
        {.label = l10n::tr(QStringLiteral("Vertical")),
         .value = a.perspectiveV,
         .onChanged = field([](const Adjustments &from, double v) { return from.copyWith({.perspectiveV = v}); })});
    perspectiveH_ = new AdjustSlider(
        {.label = l10n::tr(QStringLiteral("Horizontal")),
         .value = a.perspectiveH,
         .onChanged = field([](const Adjustments &from, double v) { return from.copyWith({.perspectiveH = v}); })});
    lens_ = new AdjustSlider(
        {.label = l10n::tr(QStringLiteral("Lens distortion")),
         .value = a.lensDistortion,
         .onChanged = field([](const Adjustments &from, double v) { return from.copyWith({.lensDistortion = v}); })});
    column->addWidget(new PanelSection(
        QStringLiteral("Perspective"),
        {perspectiveV_, perspectiveH_, lens_,
         new PanelHint(QStringLiteral(
             "Vertical straightens buildings that lean inward; horizontal fixes shots taken at an angle."))},
        nullptr, this));
    column->addStretch(1);
    // Runs on each change signal of the library, whichever photo it concerns. With the panel as
    // receiver, the connection ends when the panel is destroyed.
    connect(&app.library(), &Library::changed, this, &CropToolPanel::refresh);
}

// The returned function can build many panels, each with its own copy of autoFrame. It holds the
// clock by reference, so the clock must outlive the function and the panels.
PanelFrame::BodyMaker CropToolPanel::maker(Clock &clock, AutoFrame autoFrame)
{
    return [&clock, autoFrame = std::move(autoFrame)](AppController &app, const PhotoPtr &photo,
                                                      QWidget *parent) -> QWidget * {
        if (!photo)
            return nullptr;
        return new CropToolPanel(app, photo, clock, autoFrame, parent);
    };
}

void CropToolPanel::refresh()
{
    const Adjustments &a = photo_->adjustments;
    crop_->setAdjustments(a);
    angle_->setValue(a.angle);
    perspectiveV_->setValue(a.perspectiveV);
    perspectiveH_->setValue(a.perspectiveH);
    lens_->setValue(a.lensDistortion);
}

// Starts the framing and returns at once; the outcome is handled when the task ends.
void CropToolPanel::frame(FrameStyle style)
{
    // The lambda captures nothing and takes all it needs as parameters, because a coroutine copies
    // its parameters into its own frame, while captures would die with the temporary lambda at the
    // end of this statement. The dropped task runs on by itself.
    [](QPointer<CropToolPanel> self, QCoro::Task<bool> framing) -> QCoro::Task<> {
        bool framed = false;
        try {
            framed = co_await std::move(framing);
        } catch (const std::exception &) {
            // A framing that fails is reported as no face found, like one that finds none.
        }
        // The panel may be destroyed during the wait; the QPointer is then null and no toast is
        // shown. Success needs no message.
        if (self && !framed)
            showToast(self, l10n::tr(QStringLiteral("Auto frame: no face found in this photo")), self->clock_);
    }(this, autoFrame_(photo_, style));
}

} // namespace lumivare::ui
