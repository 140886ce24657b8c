// The adjust tool, its curve editor on each channel and the history panel in the panel frame of
// the 340-wide column, written as PNG files under the build folder's "screenshots" in English and
// Vietnamese, light and dark, so that a person can look at every state.
#include "adjust_rig.h"

#include "l10n/language.h"
#include "ui/panels/panel_frame.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

using ui::StudioPanel;

class AdjustScreenshots : public AdjustRig {
protected:
    // <name>-<light|dark>-<en|vi>.png of the frame on the tool, `arrange` run before the picture.
    void shoot(const QString &name, StudioPanel panel, int height, const std::function<void()> &arrange = {})
    {
        shootThemes(LUMIVARE_SCREENSHOTS_DIR, name, QSize(ui::PanelFrame::kColumnWidth, height), [&](QWidget &window) {
            auto *frame = new ui::PanelFrame(*controller_, clock_);
            frame->setBodyMaker(StudioPanel::adjust, ui::AdjustToolPanel::maker());
            frame->setBodyMaker(StudioPanel::history, ui::HistoryPanel::maker());
            frame->setState(panel, photo_);
            window.layout()->addWidget(frame);
            drainEvents();
            if (arrange)
                arrange();
            QTest::qWait(100);
        });
    }

    // Scrolls the panel so that the widget of the key is at the top.
    void scrollTo(const QString &key)
    {
        auto *scroll = shown<QScrollArea>(QStringLiteral("panel-body-scroll"));
        QWidget *target = shown(key);
        ASSERT_TRUE(scroll && target && scroll->widget()->isAncestorOf(target)) << key.toStdString();
        const int top =
            target->mapTo(window_.get(), QPoint(0, 0)).y() - scroll->widget()->mapTo(window_.get(), QPoint(0, 0)).y();
        scroll->verticalScrollBar()->setValue(top - 8);
        drainEvents();
    }
};

TEST_F(AdjustScreenshots, TheAdjustToolWithBandsOnGreenAndAnEditedCurve)
{
    controller_->library().select(photo_->path);
    edit(Adjustments{.exposure = -0.35,
                     .contrast = 0.2,
                     .temperature = 0.2,
                     .tint = 0.03,
                     .vibrance = 0.25,
                     .vignette = -0.3,
                     .curveRgb = {0, 0.2, 0.5, 0.82, 1},
                     .curveR = {0.05, 0.3, 0.55, 0.8, 1}}
             .withHsl(HslBand::green, HslAdjust{.hue = 12, .saturation = -0.3})
             .withHsl(HslBand::blue, HslAdjust{.luminance = 0.2}));
    shoot(QStringLiteral("adjust-all"), StudioPanel::adjust, 2300,
          [this] { click(QStringLiteral("hsl-swatch-green")); });
    shoot(QStringLiteral("adjust-top"), StudioPanel::adjust, 760);
    for (const char *channel : {"rgb", "r", "g", "b"})
        shoot(QStringLiteral("adjust-curve-") + QLatin1String(channel), StudioPanel::adjust, 620, [this, channel] {
            click(QStringLiteral("curve-channel-") + QLatin1String(channel));
            scrollTo(QStringLiteral("curve-editor"));
        });
}

TEST_F(AdjustScreenshots, TheHistoryWithStepsToRedo)
{
    controller_->library().select(photo_->path);
    for (int i = 1; i <= 4; ++i) {
        clock_.advance(2s);
        edit(photo_->adjustments.copyWith({.exposure = i * 0.2}),
             i == 3 ? QStringLiteral("Crop") : QStringLiteral("Adjust"));
    }
    controller_->library().restore(*photo_, 2);
    shoot(QStringLiteral("history-redo"), StudioPanel::history, 520);
}

} // namespace
} // namespace lumivare::testing
