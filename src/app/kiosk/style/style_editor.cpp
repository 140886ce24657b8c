/*
 * Builds the editing area around a photo: a preview or a message, the look controls and the
 * caller's action row. KioskLayout calls arrange for the orientation in use, and arrange makes new
 * widgets and fills them from the host. After that each host notification runs refresh, which
 * finds the present controls and photo area and updates them in place. All state is read from the
 * host and its booth, so the widgets can be thrown away and rebuilt.
 */
#include "kiosk/style/style_editor.h"

#include "booth/style/booth_style.h"
#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/controls/kiosk_layout.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/style/style_compare_preview.h"
#include "kiosk/style/style_look_controls.h"
#include "l10n/tr.h"
#include "presets/preset_store.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/glyph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace lumivare {

namespace {

constexpr char32_t kCameraGlyph = 0xE3AF;
constexpr char32_t kNoCameraGlyph = 0xF1A8;
constexpr int kPadding = 24;
constexpr int kGap = 20;
constexpr int kMessageGlyph = 56;
constexpr int kSampleInset = 16;
constexpr int kSampleHeight = 56;
constexpr int kSampleRing = 22;

// The sample button: disabled with a small ring in place of its glyph while a sample is taken.
class SampleButton : public KioskSecondaryButton {
public:
    using KioskSecondaryButton::KioskSecondaryButton;
    // Read when painting. StylePhotoArea::refresh sets it, and shows the spinner that lies over
    // the covered glyph, from the same sampling flag.
    bool busy = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        KioskSecondaryButton::paintEvent(event);
        if (!busy)
            return;
        // The glyph's place, as the button lays it out, covered by the face.
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(face().fill);
        painter.drawRect(glyphBox());
    }

public:
    // Repeats the centring of glyph, 12 gap and label, and must stay in step with the button's own
    // layout or the cover and the ring miss the glyph. For a button 300 wide with a glyph of 24
    // and a label of 160, content is min(252, 196) = 196 and x is 150 - 98 = 52.
    QRectF glyphBox() const
    {
        const QFontMetricsF metrics(labelStyle().font());
        const qreal content = std::min(width() - 48.0, glyphSize() + 12 + metrics.horizontalAdvance(spec().label));
        const qreal x = width() / 2.0 - content / 2;
        return {x, height() / 2.0 - glyphSize() / 2, glyphSize(), glyphSize()};
    }
};

} // namespace

StylePhotoArea::StylePhotoArea(StyleViewsHost &host, StyleCaches caches, std::function<void()> newSample,
                               QWidget *parent)
    : QWidget(parent), host_(host), caches_(std::move(caches)), newSample_(std::move(newSample)),
      message_(new QWidget(this)), messageGlyph_(new QLabel),
      messageRing_(new ui::BusySpinner(host.clock(), kMessageGlyph)), messageText_(new QLabel)
{
    setObjectName(QStringLiteral("kiosk-style-photo-area"));
    message_->setObjectName(QStringLiteral("kiosk-style-no-photo"));
    messageText_->setObjectName(QStringLiteral("kiosk-style-no-photo-text"));
    messageText_->setWordWrap(true);
    messageText_->setAlignment(Qt::AlignCenter);
    messageGlyph_->setFixedSize(kMessageGlyph, kMessageGlyph);
    // The glyph, ring and text were created without a parent; adding them to this layout makes
    // them children of message_.
    auto *column = new QVBoxLayout(message_);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(16);
    column->addStretch(1);
    column->addWidget(messageGlyph_, 0, Qt::AlignHCenter);
    column->addWidget(messageRing_, 0, Qt::AlignHCenter);
    column->addWidget(messageText_);
    column->addStretch(1);
    // Without the callback sample_ and sampleRing_ stay null, which is why refresh and place test
    // for them.
    if (newSample_) {
        auto *button = new SampleButton(
            {.label = l10n::tr(QStringLiteral("New sample photo")), .icon = kCameraGlyph, .height = kSampleHeight},
            this);
        button->setObjectName(QStringLiteral("kiosk-style-sample"));
        sample_ = button;
        // The ring is a child of the button, so place moves it in the button's own coordinates.
        sampleRing_ = new ui::BusySpinner(host.clock(), kSampleRing, button);
        sampleRing_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void StylePhotoArea::refresh()
{
    BoothStyle &booth = host_.booth();
    const PhotoPtr photo = booth.stylePhoto();
    const bool sampling = host_.sampling();
    // May be null, so the colours and text styles that need a theme are skipped without one, while
    // texts and visibility are set regardless.
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    if (!photo) {
        // The preview is destroyed at once and any hold ends with it, so a pointer from compare()
        // must not be kept across a refresh.
        delete compare_;
        compare_ = nullptr;
        message_->show();
        messageGlyph_->setVisible(!sampling);
        messageRing_->setVisible(sampling);
        messageText_->setText(
            sampling ? l10n::tr(QStringLiteral("Getting a picture from the camera…"))
                     : l10n::tr(QStringLiteral("No picture from the camera yet. You can still pick a style.")));
        if (theme) {
            ui::applyTextStyle(*messageText_, KioskType::small(this));
            messageGlyph_->setPixmap(
                ui::Glyph::pixmap(kNoCameraGlyph, kMessageGlyph, theme->colors.textMuted, devicePixelRatioF()));
            messageRing_->setColor(theme->colors.accent);
        }
    } else {
        message_->hide();
        // Another path gets a new preview, which starts out not held. The same photo keeps its
        // widget, so a hold survives the notifications that arrive meanwhile.
        if (compare_ && compare_->objectName() != QStringLiteral("kiosk-style-preview-") + photo->path) {
            delete compare_;
            compare_ = nullptr;
        }
        if (!compare_) {
            compare_ = new StyleComparePreview(*photo, host_.clock(), caches_.large, caches_.liveRenderer(), this);
            // A new child is stacked on top of its siblings; lowering it keeps it under the sample
            // button.
            compare_->lower();
            compare_->setGeometry(rect());
            compare_->show();
        }
        compare_->setInputs(*photo, booth.styled(*photo), booth.styleEdited(), booth.styleDragging());
    }
    if (sample_) {
        auto *button = static_cast<SampleButton *>(sample_);
        // The button's action captures this copy by value, so it does not reach back into the area
        // for it.
        const std::function<void()> action = newSample_;
        button->busy = sampling;
        // While a sample is being taken there is no action to call, so a second press cannot ask
        // for another one.
        button->setSpec({.label = l10n::tr(QStringLiteral("New sample photo")),
                         .onPressed = sampling ? std::function<void()>() : [action] { action(); },
                         .icon = kCameraGlyph,
                         .height = kSampleHeight});
        sampleRing_->setVisible(sampling);
        if (theme)
            sampleRing_->setColor(theme->colors.textMuted);
        sample_->raise();
    }
    // Runs last because the spec set above can change the button's size hint, and a new preview
    // needs its geometry.
    place();
}

void StylePhotoArea::place()
{
    message_->setGeometry(rect());
    if (compare_)
        compare_->setGeometry(rect());
    if (sample_) {
        // The button hangs from the top right corner: in an area 800 wide with a hint of 220 by 56
        // it sits at x = 800 - 16 - 220 = 564, y = 16.
        const QSize size = sample_->sizeHint();
        sample_->setGeometry(width() - kSampleInset - size.width(), kSampleInset, size.width(), size.height());
        // glyphBox works from the button's current width, so it is asked only after setGeometry.
        const QRectF glyph = static_cast<SampleButton *>(sample_)->glyphBox();
        sampleRing_->move(int(glyph.center().x() - kSampleRing / 2.0), int(glyph.center().y() - kSampleRing / 2.0));
    }
}

void StylePhotoArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// layout_ is declared after the host, caches, actions and callback, so these are all initialised
// before either lambda could run arrange.
StyleEditor::StyleEditor(StyleViewsHost &host, StyleCaches caches, QList<StyleActionMaker> actions,
                         std::function<void()> newSample, QWidget *parent)
    : QWidget(parent), host_(host), caches_(std::move(caches)), actions_(std::move(actions)),
      newSample_(std::move(newSample)),
      layout_(new KioskLayout([this](QWidget *place) { return arrange(false, place); },
                              [this](QWidget *place) { return arrange(true, place); }))
{
    setObjectName(QStringLiteral("kiosk-style-editor"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(layout_);
    host_.watch(this, [this] { refresh(); });
}

QStringList StyleEditor::offeredLooks(const QStringList &lookIds, const PresetStore &presets)
{
    QStringList offered;
    // Keeps the order of the list, drops repeats and skips ids the store lacks. With "a" known and
    // "x" unknown, the list "a", "", "a", "x" gives "a", "". The empty id stands for the original
    // and needs no lookup.
    for (const QString &id : lookIds)
        if (!offered.contains(id) && (id.isEmpty() || presets.byId(id)))
            offered.append(id);
    return offered;
}

Adjustments StyleEditor::withLook(const PresetStore &presets, const Photo &photo, const QString &id)
{
    const Adjustments geometry = photo.adjustments.geometryOnly();
    if (id.isEmpty())
        return geometry;
    // An id that is not in the store gives the same result as the empty one: the photo's geometry
    // with no look.
    const std::optional<Preset> look = presets.byId(id);
    if (!look)
        return geometry;
    // The look supplies everything but the five geometry fields, which come from the photo. A look
    // with a crop of its own therefore cannot change how the tile is framed.
    return look->adjustments().copyWith({.crop = geometry.crop,
                                         .frame = geometry.frame,
                                         .rotation = geometry.rotation,
                                         .flipHorizontal = geometry.flipHorizontal,
                                         .flipVertical = geometry.flipVertical});
}

bool StyleEditor::portrait() const
{
    return layout_->portrait();
}

StyleLookControls *StyleEditor::lookControls() const
{
    // Looked up on each call because a switch of arrangement replaces the widgets. Callers must
    // handle null and must not keep the pointer.
    return layout_->content() ? layout_->content()->findChild<StyleLookControls *>() : nullptr;
}

StylePhotoArea *StyleEditor::photoArea() const
{
    return layout_->content() ? layout_->content()->findChild<StylePhotoArea *>() : nullptr;
}

QWidget *StyleEditor::arrange(bool portrait, QWidget *place)
{
    auto *content = new QWidget(place);
    content->setObjectName(portrait ? QStringLiteral("kiosk-style-portrait") : QStringLiteral("kiosk-style-landscape"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kPadding, kPadding / 2, kPadding, kPadding);
    column->setSpacing(kGap);

    auto *photo = new StylePhotoArea(host_, caches_, newSample_);
    const PresetStore &presets = host_.presets();
    // The tile function refers to the host's preset store without copying it, so the store has to
    // outlive these controls.
    auto *controls =
        new StyleLookControls(host_, caches_.small, portrait ? kPortraitColumns : kLandscapeColumns,
                              [&presets](const Photo &shot, const QString &id) { return withLook(presets, shot, id); });
    // The controls are fixed across the split and the photo takes the rest. On a landscape area
    // 1920 wide that leaves 1920 - 2 * 24 - 20 - 470 = 1382 for the photo.
    if (portrait) {
        controls->setFixedHeight(kPortraitBand);
        column->addWidget(photo, 1);
        column->addWidget(controls);
    } else {
        controls->setFixedWidth(kLandscapeBand);
        auto *row = new QHBoxLayout;
        row->setSpacing(kGap);
        row->addWidget(photo, 1);
        row->addWidget(controls);
        column->addLayout(row, 1);
    }
    if (!actions_.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        row->addStretch(1);
        // Each arrangement needs its own action widgets, since they become children of its
        // content. A maker may return null to leave its control out.
        for (const StyleActionMaker &make : actions_)
            if (QWidget *action = make())
                row->addWidget(action);
        column->addLayout(row);
    }
    // The new arrangement shows the host's state before it is first painted.
    controls->refresh(offeredLooks(host_.lookIds(), host_.presets()), host_.booth().stylePhoto());
    photo->refresh();
    return content;
}

void StyleEditor::refresh()
{
    const QStringList offered = offeredLooks(host_.lookIds(), host_.presets());
    // Either lookup may find nothing when there is no content; arrange fills a new arrangement
    // itself, so no update is lost.
    if (StyleLookControls *controls = lookControls())
        controls->refresh(offered, host_.booth().stylePhoto());
    if (StylePhotoArea *area = photoArea())
        area->refresh();
}

} // namespace lumivare
