// Renders the rail, the compact strip and the panel frame offscreen into PNG files under the
// build folder's "screenshots", in English and Vietnamese, light and dark, in the wide layout
// (1440 x 900: the rail beside a 340-wide column) and the compact one (899 x 800: the strip at
// the foot under the panel's sheet), so that a person can look at them.
#include "panels_rig.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/chips.h"
#include "ui/panels/panel_frame.h"
#include "ui/panels/panel_section.h"
#include "ui/panels/studio_rail.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLayout>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

using ui::StudioPanel;

// A panel body with both slider styles, a section reset and chips, as the tool panels build it.
QWidget *sampleBody(AppController &, const PhotoPtr &photo, QWidget *parent)
{
    // The body belongs to the parent and the layout hands the sections to the body, so nothing is
    // freed here.
    auto *body = new QWidget(parent);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 4, 16, 8);
    // Reads through the photo, so this body can only be made for a panel that has one.
    const Adjustments &a = photo->adjustments;
    auto *looks = new ui::PanelSection(
        QStringLiteral("Strength"), {ui::chipFlow({new ui::ChoiceChip(l10n::tr(QStringLiteral("Natural")), true, {}),
                                                   new ui::ChoiceChip(l10n::tr(QStringLiteral("Bright")), false, {}),
                                                   new ui::ChoiceChip(l10n::tr(QStringLiteral("Film")), false, {}),
                                                   new ui::ChoiceChip(l10n::tr(QStringLiteral("Moody")), false, {}),
                                                   new ui::ChoiceChip(l10n::tr(QStringLiteral("B&W")), false, {})})});
    // The first slider has the plain style and shows the photo's own value; the other two have
    // gradients and fixed values. None has an onChanged, so the pictures never alter the photo.
    auto *portrait = new ui::PanelSection(
        QStringLiteral("Portrait"),
        {new ui::AdjustSlider({.label = l10n::tr(QStringLiteral("Smooth skin")), .value = a.skinSmooth, .min = 0}),
         new ui::AdjustSlider({.label = l10n::tr(QStringLiteral("Lighten skin")),
                               .value = 0.4,
                               .min = 0,
                               .gradient = ui::AdjustSlider::amount(QColor(0xF2, 0xC4, 0xA8))}),
         new ui::AdjustSlider(
             {.label = l10n::tr(QStringLiteral("Color")), .value = -0.25, .gradient = ui::AdjustSlider::hues(30, 60)})},
        new QPushButton(l10n::tr(QStringLiteral("Reset section"))));
    auto *tone = new ui::PanelSection(
        QStringLiteral("Color"),
        {new ui::AdjustSlider({.label = l10n::tr(QStringLiteral("Contrast")), .value = a.contrast})});
    column->addWidget(looks);
    column->addWidget(portrait);
    column->addWidget(tone);
    // Takes up the spare height, so that the sections stay together at the top.
    column->addStretch(1);
    return body;
}

// Each test picks an entry and a photo and calls shoot(), which goes through the sizes;
// shootThemes() goes through looks and languages and calls build() for each window. One shoot()
// therefore writes 2 x 4 = 8 pictures.
class PanelsScreenshots : public PanelsRig {
protected:
    void SetUp() override
    {
        start();
        photo_ = addPhoto(QStringLiteral("portrait.jpg"), QColor(180, 150, 130));
        // Edits for several tools, so that the rail has entries in use to mark and the body's
        // sliders show 0.55 for the skin and 0.2 for the contrast.
        controller_->library().setAdjustments(
            *photo_, Adjustments{.contrast = 0.2, .skinSmooth = 0.55, .bgBokeh = 0.3, .clarity = 0.1}, "Edit");
        markErased(*photo_);
    }

    // The layout of the size with the entry current, written as panels-<state>-<size>-<look>-<language>.
    void shoot(const QString &state, StudioPanel current, PhotoPtr photo)
    {
        // 899 is one pixel below the 900 at which build() turns to the wide layout, so it shows
        // the compact one at its widest.
        for (const QSize size : {QSize(1440, 900), QSize(899, 800)}) {
            const QString name = QStringLiteral("panels-%1-%2x%3").arg(state).arg(size.width()).arg(size.height());
            shootThemes(LUMIVARE_SCREENSHOTS_DIR, name, size, [&](QWidget &window) {
                build(window, size.width() >= 900, current, photo);
                // The frame and the rail run on the manual clock, which moves only here. It goes
                // forward before the events are handled, so that whatever waits for that time is
                // settled when the picture is taken.
                clock_.advance(300ms);
                drainEvents();
            });
        }
    }

    void build(QWidget &window, bool wide, StudioPanel current, const PhotoPtr &photo)
    {
        // The widgets are made without a parent and get one when a layout of the window takes
        // them.
        auto *frame = new ui::PanelFrame(*controller_, clock_);
        // Registered before setState(), so that it is in place when the portrait entry is shown.
        frame->setBodyMaker(StudioPanel::portrait, sampleBody);
        frame->setState(current, photo);
        auto *canvas = new QFrame;
        canvas->setObjectName(QStringLiteral("canvas-stand-in"));
        // The selector names this one frame, so the grey does not spread to other frames.
        canvas->setStyleSheet(QStringLiteral("QFrame#canvas-stand-in { background: #6f6a66; }"));
        ui::StudioRail::Options options;
        options.horizontal = !wide;
        // The compact strip gets an empty function, which means no settings handler at all, unlike
        // the wide rail's handler that does nothing.
        options.onSettings = wide ? std::function<void()>([] {}) : std::function<void()>();
        options.hasErasing = [this](const Photo &p) { return controller_->hasErasing(p); };
        auto *rail = new ui::StudioRail(std::move(options), clock_);
        rail->setState({.current = current, .photo = photo, .panelOpen = true});
        if (wide) {
            auto *row = new QHBoxLayout;
            row->setSpacing(0);
            row->addWidget(rail);
            auto *line = new QFrame;
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Plain);
            row->addWidget(line);
            frame->setFixedWidth(ui::PanelFrame::kColumnWidth);
            row->addWidget(frame);
            // The only stretch in the row, so the canvas takes the width left by the rail, the
            // line and the fixed column.
            row->addWidget(canvas, 1);
            // Relies on openWindow() having given the window a QVBoxLayout; a plain QLayout has no
            // addLayout().
            static_cast<QVBoxLayout *>(window.layout())->addLayout(row, 1);
        } else {
            window.layout()->addWidget(canvas);
            // Multiplies before it divides, as 55 / 100 alone would be 0 in whole numbers: a
            // height of 800 gives 440.
            frame->setFixedHeight(window.height() * 55 / 100);
            window.layout()->addWidget(frame);
            window.layout()->addWidget(rail);
        }
    }

    PhotoPtr photo_;
};

TEST_F(PanelsScreenshots, AnEntryWithAPhotoShowsItsDotsSlidersAndActions)
{
    // Portrait is the entry that has sampleBody() as its body, so this is the one with sliders and
    // chips.
    shoot(QStringLiteral("photo"), StudioPanel::portrait, photo_);
}

TEST_F(PanelsScreenshots, AnEntryWithoutAPhotoShowsThePlaceholder)
{
    // The rail gets the null photo as well, and sampleBody() is not called, since the entry is
    // adjust.
    shoot(QStringLiteral("no-photo"), StudioPanel::adjust, nullptr);
}

TEST_F(PanelsScreenshots, TheBoothEntry)
{
    // Has a photo, yet the frame shows no action row for the booth.
    shoot(QStringLiteral("booth"), StudioPanel::booth, photo_);
}

} // namespace
} // namespace lumivare::testing
