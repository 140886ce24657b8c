// The looks panel and the crop tool in the panel frame of the 340-wide column, written as PNG
// files under the build folder's "screenshots" in English and Vietnamese, light and dark, tall
// enough that nothing scrolls away, so that a person can look at every state.
#include "looks_rig.h"

#include "l10n/language.h"
#include "library/library.h"
#include "presets/preset_store.h"
#include "ui/panels/look_card.h"
#include "ui/panels/panel_frame.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

using ui::StudioPanel;

class LooksScreenshots : public LooksRig {
protected:
    // Each of the four looks of the screen: the panel built afresh, `arrange` run on it, then
    // written as <name>-<light|dark>-<en|vi>.png.
    void shoot(const QString &name, StudioPanel panel, const PhotoPtr &photo, int height,
               const std::function<void()> &arrange = {})
    {
        shootThemes(LUMIVARE_SCREENSHOTS_DIR, name, QSize(ui::PanelFrame::kColumnWidth, height), [&](QWidget &window) {
            auto *frame = new ui::PanelFrame(*controller_, clock_);
            frame->setBodyMaker(StudioPanel::looks, ui::LooksPanel::maker(picker_, clock_, renderer()));
            frame->setBodyMaker(StudioPanel::crop, ui::CropToolPanel::maker(clock_));
            frame->setState(panel, photo);
            window.layout()->addWidget(frame);
            drainEvents();
            processEventsUntil([&] {
                for (const ui::LookCard *card : window.findChildren<ui::LookCard *>())
                    if (!card->hasThumbnail())
                        return false;
                return true;
            });
            if (arrange)
                arrange();
            clock_.advance(300ms);
            QTest::qWait(260); // the fades and borders settle
        });
    }
};

// An empty working folder: no photo is selected.
class LooksScreenshotsWithoutPhoto : public LooksScreenshots {
protected:
    void SetUp() override { start(); }
};

TEST_F(LooksScreenshotsWithoutPhoto, TheLooksPanelWithoutAPhoto)
{
    shoot(QStringLiteral("looks-no-photo"), StudioPanel::looks, nullptr, 600);
}

TEST_F(LooksScreenshots, TheLooksPanelInEachOfItsStates)
{
    selectPhoto();
    controller_->library().applyLook(*photo_, *controller_->presets().byId(QStringLiteral("portrait-warm")), 0.4);
    shoot(QStringLiteral("looks-all"), StudioPanel::looks, photo_, 2000);
    shoot(QStringLiteral("looks-portrait"), StudioPanel::looks, photo_, 900,
          [&] { QTest::mouseClick(shown<QPushButton>(QStringLiteral("looks-category-portrait")), Qt::LeftButton); });

    const Preset mine = controller_->presets().create(QStringLiteral("Sunday best"), Adjustments{.exposure = 0.4});
    controller_->presets().setAuto(true, 0.456, mine.id());
    shoot(QStringLiteral("looks-hovered-own-auto"), StudioPanel::looks, photo_, 900, [&] {
        QTest::mouseClick(shown<QPushButton>(QStringLiteral("looks-category-mine")), Qt::LeftButton);
        drainEvents();
        auto *card = shown<QWidget>(QStringLiteral("look-card-") + mine.id());
        QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), card->mapToGlobal(QPointF(20, 20)));
        QApplication::sendEvent(card, &enter);
    });

    controller_->library().setAdjustments(*photo_, photo_->adjustments.copyWith({.exposure = 0.9}),
                                          QStringLiteral("Light"));
    shoot(QStringLiteral("looks-edited"), StudioPanel::looks, photo_, 2000);
}

TEST_F(LooksScreenshots, TheCropToolAfterAnAutomaticFrame)
{
    selectPhoto();
    controller_->library().setAdjustments(
        *photo_,
        Adjustments{.crop = CropRatio::r3x4, .frame = {0.2, 0.1, 0.45, 0.6}, .flipHorizontal = true, .angle = -2.5},
        QStringLiteral("Auto frame"));
    shoot(QStringLiteral("crop-auto-frame"), StudioPanel::crop, photo_, 1100);
}

} // namespace
} // namespace lumivare::testing
