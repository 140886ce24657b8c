// The Clothing Beautify panel on the real library: each slider writes only its own field under
// "Clothing", the section's reset clears all three in one edit and the rail's dot follows, and the
// sliders follow edits made elsewhere.
#include "panels_rig.h"

#include "library/library.h"
#include "support/event_loop.h"
#include "support/untranslated_texts.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/clothing_panel.h"
#include "ui/panels/studio_rail.h"

#include <QAbstractButton>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

namespace lumivare::testing {
namespace {

class ClothingPanelTest : public PanelsRig {
protected:
    // The photo starts with one value outside clothing and one inside it, so the tests can see
    // what an edit spares and what it changes. The label "Edit" differs from the panel's own,
    // which keeps this step apart from the panel's edits in the history.
    void SetUp() override
    {
        start();
        photo_ = addPhoto(QStringLiteral("shirt.jpg"));
        controller_->library().setAdjustments(*photo_, {.exposure = 0.3, .clothSmooth = 0.2}, QStringLiteral("Edit"));
    }

    void showPanel()
    {
        QWidget &window = openWindow(ui::Brightness::light, QSize(340, 700));
        // The layout hands the panel to the window, which deletes it.
        window.layout()->addWidget(new ui::ClothingPanel(*controller_, photo_, clock_));
        drainEvents();
    }

    ui::AdjustSlider *slider(const char *key) const { return find<ui::AdjustSlider>(QString::fromLatin1(key)); }

    // A press past the right end of the slider's track: its greatest value.
    void pressAtEnd(const char *key)
    {
        QWidget *track = slider(key)->findChild<QWidget *>(QStringLiteral("slider-track"));
        ASSERT_NE(track, nullptr) << key;
        // 20 pixels past the right edge at half height. The slider limits the value to its
        // maximum, so the exact width of the track does not matter.
        QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(track->width() + 20, track->height() / 2));
        drainEvents();
    }

    qsizetype entries() const { return controller_->library().historyOf(*photo_).size(); }
    QString lastLabel() const { return controller_->library().historyOf(*photo_).last().label; }

    PhotoPtr photo_;
};

TEST_F(ClothingPanelTest, EachSliderWritesOnlyItsOwnFieldUnderClothing)
{
    struct Case {
        const char *key;
        double Adjustments::*field;
    };
    // Each slider key is paired with a pointer to the one field it may write, so the same loop
    // serves all three.
    const Case cases[] = {
        {"clothing-wrinkle", &Adjustments::clothWrinkle},
        {"clothing-smooth", &Adjustments::clothSmooth},
        {"clothing-blemish", &Adjustments::clothBlemish},
    };
    showPanel();
    // Shown as a percentage: the 0.2 from SetUp reads 20.
    EXPECT_EQ(slider("clothing-smooth")->displayText(), QStringLiteral("20"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // Taken before the press and with the changes of earlier rounds in it. Only the slider's
        // own field is then set to 1, so comparing the whole struct catches a write to any other
        // field.
        Adjustments expected = photo_->adjustments;
        pressAtEnd(c.key);
        expected.*c.field = 1.0;
        EXPECT_EQ(photo_->adjustments, expected);
        EXPECT_EQ(lastLabel(), QStringLiteral("Clothing"));
        EXPECT_EQ(slider(c.key)->displayText(), QStringLiteral("100"));
    }
}

TEST_F(ClothingPanelTest, TheSectionResetClearsAllThreeInOneEditAndTheDotGoesOut)
{
    ui::StudioRail rail({.horizontal = false}, clock_);
    // With the 0.2 from SetUp all three clothing values are now above zero, so the reset has
    // something to clear in each.
    controller_->library().setAdjustments(
        *photo_, photo_->adjustments.copyWith({.clothWrinkle = 0.4, .clothBlemish = 0.7}), QStringLiteral("Edit"));
    showPanel();
    rail.setState({.current = ui::StudioPanel::clothing, .photo = photo_});
    EXPECT_TRUE(rail.entry(ui::StudioPanel::clothing)->hasDot());
    const qsizetype before = entries();
    // Edits under one label close together merge in the history: the library's notifications
    // tell one write from three.
    QSignalSpy writes(&controller_->library(), &Library::changed);

    QTest::mouseClick(window_->findChild<QAbstractButton *>(QStringLiteral("tool-section-reset")), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(writes.size(), 1);
    // The reset has another label than the edits before it, so it gets an entry of its own without
    // moving the clock.
    EXPECT_EQ(entries(), before + 1);
    EXPECT_EQ(lastLabel(), QStringLiteral("Clothing"));
    // Only the exposure is left: the reset stays within its section.
    EXPECT_EQ(photo_->adjustments, (Adjustments{.exposure = 0.3}));
    for (const char *key : {"clothing-wrinkle", "clothing-smooth", "clothing-blemish"})
        EXPECT_EQ(slider(key)->displayText(), QStringLiteral("0")) << key;
    // The rail is given its state again before the dot is read, as the edit itself went past it.
    rail.setState({.current = ui::StudioPanel::clothing, .photo = photo_});
    EXPECT_FALSE(rail.entry(ui::StudioPanel::clothing)->hasDot());
}

TEST_F(ClothingPanelTest, TheSlidersFollowEditsMadeElsewhere)
{
    showPanel();
    // Without that step smoothing is back at its default, and the open slider has to show 0.
    controller_->library().undo(*photo_); // back before "Edit"
    drainEvents();
    EXPECT_EQ(slider("clothing-smooth")->displayText(), QStringLiteral("0"));
    // This replaces the whole set of adjustments, so the fields not named go to their defaults.
    // 0.45 reads 45.
    controller_->library().setAdjustments(*photo_, {.clothBlemish = 0.45}, QStringLiteral("Sync"));
    drainEvents();
    EXPECT_EQ(slider("clothing-blemish")->displayText(), QStringLiteral("45"));
}

TEST_F(ClothingPanelTest, EveryTextIsTranslated)
{
    const QStringList left = untranslatedTexts(
        [&]() -> std::unique_ptr<QWidget> { return std::make_unique<ui::ClothingPanel>(*controller_, photo_, clock_); },
        {}, QSize(340, 700));
    // On failure the message lists the texts still left.
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace lumivare::testing
