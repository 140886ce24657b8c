// The crop tool on the real library: ratio chips against an automatic frame, the quarter turns
// and mirrors with their history, the framing result, and the sliders' texts.
#include "looks_rig.h"

#include "engine/model/crop_ratio.h"
#include "library/library.h"
#include "support/untranslated_texts.h"
#include "ui/panels/adjust_slider.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

const QList<double> kFound{0.2, 0.1, 0.45, 0.6};

// The tests act through clicks and object names, then read the outcome from photo_->adjustments
// and the library's history, so a button that changes its look without storing anything fails. The
// panel gets clock_, which a test moves by hand when the gap between two presses matters.
class CropPanelTest : public LooksRig {
protected:
    // The crop tool on the photo; autoFrame empty: the controller's own.
    ui::CropToolPanel &showCrop(ui::CropToolPanel::AutoFrame autoFrame = {})
    {
        QWidget &window = openWindow(ui::Brightness::light, QSize(340, 1200));
        // Adding the panel to the window's layout makes the window its parent and owner, so the
        // returned reference holds until that window is destroyed.
        auto *panel = new ui::CropToolPanel(*controller_, photo_, clock_, std::move(autoFrame));
        window.layout()->addWidget(panel);
        drainEvents();
        return *panel;
    }

    // A framing that finds the face where the test says, stored as the controller stores it.
    ui::CropToolPanel::AutoFrame foundAt(QList<double> frame)
    {
        // The body has no co_await, so it runs to its end within the call. The captured this and
        // frame live in the lambda object and not in the coroutine, so an await placed before
        // their use would require that object to outlive the suspension.
        return [this, frame](PhotoPtr photo, FrameStyle style) -> QCoro::Task<bool> {
            framed_.append(style);
            // Crop and frame change in one call and the other fields are carried over. Style
            // id3x4, for example, stores crop r3x4 together with the given frame.
            controller_->library().setAdjustments(
                *photo, photo->adjustments.copyWith({.crop = frameStyleShape(style).crop, .frame = frame}),
                QStringLiteral("Auto frame: ") + frameStyleLabel(style));
            co_return true;
        };
    }

    // Looks for QAbstractButton, so one helper serves the ratio chips and the tool buttons alike.
    // The ASSERT leaves only this function: after a missing button the test is marked as failed
    // but runs on.
    void tap(const QString &key)
    {
        auto *button = find<QAbstractButton>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        drainEvents();
    }

    // Returns a list rather than one name, so that no checked chip and two checked chips both show
    // up in a comparison. The order is that of kCropRatios, and every ratio there must have its
    // chip, since the found pointer is used directly.
    QStringList checkedRatios() const
    {
        QStringList names;
        for (const CropRatio ratio : kCropRatios)
            if (find<QPushButton>(QStringLiteral("crop-ratio-") + cropRatioName(ratio))->isChecked())
                names.append(cropRatioName(ratio));
        return names;
    }

    // One entry for each framing call, in call order; comparing the whole list also proves that
    // one tap made one call.
    QList<FrameStyle> framed_;
};

TEST_F(CropPanelTest, AnAutomaticFrameSelectsNoRatioUntilARatioDropsIt)
{
    showCrop(foundAt(kFound));
    EXPECT_EQ(checkedRatios(), QStringList{QStringLiteral("original")});
    tap(QStringLiteral("crop-autoframe-id3x4"));
    EXPECT_EQ(framed_, QList<FrameStyle>{FrameStyle::id3x4});
    EXPECT_EQ(photo_->adjustments.crop, CropRatio::r3x4);
    EXPECT_EQ(photo_->adjustments.frame, kFound);
    // The stored crop is r3x4, yet its chip stays unchecked: while a frame is set, the crop alone
    // does not decide the selection.
    EXPECT_TRUE(checkedRatios().isEmpty());

    // The tapped ratio equals the stored crop, so the frame is all that changes. Skipping the tap
    // because the ratio is already the current one would leave the frame in place.
    tap(QStringLiteral("crop-ratio-r3x4"));
    EXPECT_EQ(photo_->adjustments.crop, CropRatio::r3x4);
    EXPECT_TRUE(photo_->adjustments.frame.isEmpty());
    EXPECT_EQ(checkedRatios(), QStringList{QStringLiteral("r3x4")});
    EXPECT_EQ(controller_->library().historyOf(*photo_).last().label, QStringLiteral("Crop"));
}

TEST_F(CropPanelTest, QuarterTurnsWrapAndKeepAFramesFractions)
{
    controller_->library().setAdjustments(*photo_, Adjustments{.crop = CropRatio::r2x3, .frame = kFound},
                                          QStringLiteral("Auto frame"));
    showCrop();
    // The expected rotation counts quarter turns after all presses of the row, and the rows build
    // on each other because the photo is not reset between them.
    struct Turn {
        const char *button;
        int presses;
        qint64 rotation;
    };
    // From 0, one left wraps to 3 and one right returns to 0. Four rights go full circle to 0,
    // three more give 3, and two lefts end at 1.
    for (const Turn turn :
         {Turn{"crop-rotate-left", 1, 3}, Turn{"crop-rotate-right", 1, 0}, Turn{"crop-rotate-right", 4, 0},
          Turn{"crop-rotate-right", 3, 3}, Turn{"crop-rotate-left", 2, 1}}) {
        SCOPED_TRACE(std::string(turn.button) + " x" + std::to_string(turn.presses));
        for (int i = 0; i < turn.presses; ++i)
            tap(QLatin1String(turn.button));
        EXPECT_EQ(photo_->adjustments.rotation, turn.rotation);
        EXPECT_EQ(photo_->adjustments.frame, kFound);
    }
}

TEST_F(CropPanelTest, FlipsShowTheirStateAndQuickRepeatsMakeOneHistoryEntry)
{
    showCrop();
    const qsizetype before = controller_->library().historyOf(*photo_).size();
    // Kept across the taps below, so the panel has to update this button in place instead of
    // building a new one.
    auto *vertical = find<QToolButton>(QStringLiteral("crop-flip-v"));
    tap(QStringLiteral("crop-flip-v"));
    EXPECT_TRUE(photo_->adjustments.flipVertical);
    EXPECT_TRUE(vertical->isChecked());
    // Half a second on the panel's clock still counts as a quick repeat. The second press joins
    // the first one's entry, and that entry stays although the flip is back where it began.
    clock_.advance(500ms);
    tap(QStringLiteral("crop-flip-v"));
    EXPECT_FALSE(photo_->adjustments.flipVertical);
    EXPECT_FALSE(vertical->isChecked());
    EXPECT_EQ(controller_->library().historyOf(*photo_).size(), before + 1);

    tap(QStringLiteral("crop-flip-h"));
    EXPECT_TRUE(photo_->adjustments.flipHorizontal);
    EXPECT_TRUE(find<QToolButton>(QStringLiteral("crop-flip-h"))->isChecked());
    EXPECT_FALSE(photo_->adjustments.flipVertical);
    // An undo shows on the buttons: the panel follows the library.
    controller_->library().undo(*photo_);
    drainEvents();
    EXPECT_FALSE(find<QToolButton>(QStringLiteral("crop-flip-h"))->isChecked());
}

TEST_F(CropPanelTest, NoFaceLeavesThePhotoAsItWasAndSaysSo)
{
    // Crop and angle both differ from their defaults, so a failed framing that reset either would
    // show in the comparison of the whole Adjustments.
    controller_->library().setAdjustments(*photo_, Adjustments{.crop = CropRatio::r4x5, .angle = 3},
                                          QStringLiteral("Crop"));
    const Adjustments before = photo_->adjustments;
    showCrop();
    tap(QStringLiteral("crop-autoframe-yearbook"));
    // The controller's own framing ends later, through the event loop. Comparing before its
    // message arrives would prove nothing, because the photo is unchanged until then anyway.
    ASSERT_TRUE(processEventsUntil([&] { return !toast().isEmpty(); }, 20000));
    EXPECT_EQ(toast(), QStringLiteral("Auto frame: no face found in this photo"));
    EXPECT_EQ(photo_->adjustments, before);
}

TEST_F(CropPanelTest, TheSlidersShowTheirValuesAndWriteTheirOwnField)
{
    // The frame and the horizontal value are there to be lost: a slider that wrote a fresh
    // Adjustments instead of changing its own field would wipe them.
    controller_->library().setAdjustments(*photo_, Adjustments{.frame = kFound, .perspectiveH = 0.25},
                                          QStringLiteral("Crop"));
    showCrop();
    auto *angle = find<ui::AdjustSlider>(QStringLiteral("slider-Fine-tune angle"));
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->displayText(), QStringLiteral("0.0°"));
    struct Shown {
        double value;
        const char *text;
    };
    for (const Shown shown : {Shown{-2.5, "-2.5°"}, Shown{-45, "-45.0°"}, Shown{45, "45.0°"}}) {
        angle->setValue(shown.value);
        // The degree sign takes two bytes in UTF-8, so decoding the text as Latin-1 would give an
        // extra character and never match.
        EXPECT_EQ(angle->displayText(), QString::fromUtf8(shown.text));
    }
    // The stored fraction 0.25 reads as 25, without a unit, unlike the angle with its one decimal
    // and degree sign.
    EXPECT_EQ(find<ui::AdjustSlider>(QStringLiteral("slider-Horizontal"))->displayText(), QStringLiteral("25"));

    auto *track =
        find<ui::AdjustSlider>(QStringLiteral("slider-Vertical"))->findChild<QWidget *>(QStringLiteral("slider-track"));
    // Three quarters along a track from -1 to 1 is -1 + 0.75 * 2 = 0.5. The tolerance below
    // absorbs whole-pixel positions and any inset of the track.
    QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(track->width() * 3 / 4, track->height() / 2));
    drainEvents();
    EXPECT_NEAR(photo_->adjustments.perspectiveV, 0.5, 0.08);
    EXPECT_DOUBLE_EQ(photo_->adjustments.perspectiveH, 0.25);
    EXPECT_EQ(photo_->adjustments.frame, kFound);
    EXPECT_EQ(controller_->library().historyOf(*photo_).last().label, QStringLiteral("Crop"));
}

TEST_F(CropPanelTest, EveryTextIsTranslated)
{
    openWindow();
    // The helper gets a factory, not a finished panel, so it builds the panel itself; the one
    // window opened above stays empty.
    const QStringList left = untranslatedTexts(
        [&] { return std::make_unique<ui::CropToolPanel>(*controller_, photo_, clock_); }, {}, QSize(340, 1200));
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace lumivare::testing
