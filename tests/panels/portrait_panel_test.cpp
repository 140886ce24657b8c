// The portrait tool on the real library: the subject starting points, the resets of "Reset all"
// and of each section, the skin finish rule, and the face picker against the render's own rule.
#include "portrait_rig.h"

#include "support/untranslated_texts.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/face_crop.h"
#include "ui/panels/face_picker.h"
#include "ui/panels/portrait_panel.h"
#include "vision/photo_analysis.h"

#include <QLabel>

namespace lumivare::testing {
namespace {

using Field = double Adjustments::*;

// Drives the portrait panel by object name: a slider is "portrait-" plus its field name, a section
// "portrait-section-" plus its key. Renaming either in the panel breaks these lookups rather than
// the build.
class PortraitPanelTest : public PortraitRig {
protected:
    // Each photo version is analysed once per process: a test gives each summary its own photo.
    ui::PortraitPanel &showPortrait(const AnalysisSummary &summary, PhotoPtr photo = {})
    {
        QWidget &window = openWindow(ui::Brightness::light, QSize(340, 2400));
        auto *panel = new ui::PortraitPanel(*controller_, photo ? photo : photo_, answering(summary), clock_);
        // The layout reparents the panel to the window, which then owns it, so the returned
        // reference lasts only as long as that window.
        window.layout()->addWidget(panel);
        drainEvents();
        return *panel;
    }

    double sliderValue(const QString &field) const
    {
        auto *slider = find<ui::AdjustSlider>(QStringLiteral("portrait-") + field);
        // A missing slider gives -99, a value no test here expects, so the comparison fails with a
        // readable number instead of crashing on null.
        return slider ? slider->value() : -99;
    }

    void resetSection(const QString &key)
    {
        auto *section = find<QWidget>(QStringLiteral("portrait-section-") + key);
        // ASSERT returns from this helper only. The calling test runs on with nothing reset, and
        // its own expectations then fail as well.
        ASSERT_NE(section, nullptr) << key.toStdString();
        // The smart tools panel uses the same button name in its sections, so the search starts at
        // the section; a search of the whole window could return another section's button.
        auto *reset = section->findChild<QAbstractButton *>(QStringLiteral("tool-section-reset"));
        ASSERT_NE(reset, nullptr);
        QTest::mouseClick(reset, Qt::LeftButton);
        drainEvents();
    }
};

// Senior overwrites the stored smoothing, 0.9 to 0.35, because that field is among its starting
// values. Hair gloss is not, so its 0.5 survives.
TEST_F(PortraitPanelTest, ASubjectSetsItsStartingValuesAndKeepsTheRest)
{
    store(Adjustments{.skinSmooth = 0.9, .hairGloss = 0.5});
    showPortrait(facesSummary(1));
    tap(QStringLiteral("portrait-subject-senior"));
    EXPECT_DOUBLE_EQ(photo_->adjustments.skinSmooth, 0.35);
    EXPECT_DOUBLE_EQ(photo_->adjustments.nasolabial, 0.35);
    EXPECT_DOUBLE_EQ(photo_->adjustments.hairGloss, 0.5);
    EXPECT_EQ(lastLabel(), QStringLiteral("Portrait: Senior"));
    // Read from the panel that was already open before the tap, so the new value must have reached
    // an existing slider.
    EXPECT_DOUBLE_EQ(sliderValue(QStringLiteral("skinSmooth")), 0.35) << "the slider follows in place";

    // The history label stays English whatever the language.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    showPortrait(facesSummary(1));
    tap(QStringLiteral("portrait-subject-child"));
    EXPECT_EQ(lastLabel(), QStringLiteral("Portrait: Child"));
    EXPECT_DOUBLE_EQ(photo_->adjustments.textureKeep, 0.8);
    // The language is one instance shared by the whole process, so it is put back. The checks
    // above are EXPECTs, which carry on after a failure, so this line is still reached.
    l10n::Language::instance().set(l10n::AppLanguage::en);
}

TEST_F(PortraitPanelTest, ResetAllKeepsTheFaceChoiceAndTheLipstickColour)
{
    // Targets are a flat list of x, y pairs. This one is the centre of the single face from
    // facesSummary(1): 0.05 + 0.2 / 2 = 0.15 across and 0.2 + 0.3 / 2 = 0.35 down.
    const QList<double> targets{0.15, 0.35};
    store(Adjustments{
        .faceTargets = targets, .hairHue = 20, .lipstick = 0.4, .lipstickColor = 0xFF112233, .irisHue = 0.3});
    showPortrait(facesSummary(1));
    // Child moves texture retention to 0.8 first, so the 0.5 expected below can only come from the
    // reset.
    tap(QStringLiteral("portrait-subject-child"));
    tap(QStringLiteral("portrait-reset-all"));
    const Adjustments &a = photo_->adjustments;
    EXPECT_DOUBLE_EQ(a.textureKeep, 0.5);
    EXPECT_DOUBLE_EQ(a.skinSmooth, 0);
    EXPECT_DOUBLE_EQ(a.hairHue, 0);
    EXPECT_DOUBLE_EQ(a.lipstick, 0);
    EXPECT_DOUBLE_EQ(a.irisHue, 0);
    EXPECT_EQ(a.faceTargets, targets);
    // The lipstick strength goes to 0 but its colour stays, as do the face targets: both are
    // choices of what to edit, not amounts of an edit.
    EXPECT_EQ(a.lipstickColor, 0xFF112233);
    EXPECT_EQ(lastLabel(), QStringLiteral("Portrait"));
    int sliders = 0;
    // The search also returns hidden widgets, so the finish strength slider is counted even though
    // the reset has just hidden it.
    for (QWidget *widget : window_->findChildren<QWidget *>()) {
        auto *slider = dynamic_cast<ui::AdjustSlider *>(widget);
        if (!slider)
            continue;
        ++sliders;
        // Texture retention is the one slider whose neutral value is not 0: it rests at 0.5.
        const double expected = slider->objectName() == QLatin1String("portrait-textureKeep") ? 0.5 : 0.0;
        EXPECT_DOUBLE_EQ(slider->value(), expected) << slider->objectName().toStdString();
    }
    // Without this count the loop would pass with no sliders found at all. Adding a slider to the
    // panel, or removing one, means changing the number.
    EXPECT_EQ(sliders, 31);
}

// Each case pairs a field of the section being reset with a field of another section, so a reset
// that does too little and one that does too much both fail.
TEST_F(PortraitPanelTest, EachSectionResetClearsItsOwnFieldsOnly)
{
    struct Case {
        const char *section;
        Field cleared; // set to 0.7 before, expected back at `clearedTo`
        double clearedTo;
        Field kept; // of another section, stays 0.7
    };
    const Case cases[] = {
        {"blemishes", &Adjustments::evenTone, 0, &Adjustments::skinSmooth},
        {"skin", &Adjustments::textureKeep, 0.5, &Adjustments::blemish},
        {"skin", &Adjustments::tattoo, 0, &Adjustments::skinUnify},
        {"wrinkles", &Adjustments::lipLines, 0, &Adjustments::eyeBrighten},
        {"skin-tone", &Adjustments::skinTextureAmount, 0, &Adjustments::neckLines},
        {"eyes", &Adjustments::catchlight, 0, &Adjustments::teethWhiten},
        {"eyes", &Adjustments::irisHue, 0, &Adjustments::hairGloss},
        {"eyes", &Adjustments::irisBright, 0, &Adjustments::faceSlim},
        {"teeth", &Adjustments::teethWhiten, 0, &Adjustments::eyeWhiten},
        {"hair", &Adjustments::hairSaturation, 0, &Adjustments::doubleChin},
        {"face-shape", &Adjustments::doubleChin, 0, &Adjustments::whiteHair},
    };
    showPortrait(facesSummary(1));
    for (const Case &c : cases) {
        // A copy of what the earlier cases left behind, with only the two fields and the finish
        // overwritten. The cases therefore build on each other and share one open panel.
        Adjustments before = photo_->adjustments;
        // 0.7 differs from both neutral values, 0 and 0.5, so a reset that did nothing cannot pass
        // for one that worked.
        before.*c.cleared = 0.7;
        before.*c.kept = 0.7;
        // The finish is an enum and cannot go through the double member pointers, so it is set to
        // dewy before every case and checked on its own below.
        before.skinTexture = SkinFinishKind::dewy;
        store(before);
        resetSection(QString::fromLatin1(c.section));
        EXPECT_DOUBLE_EQ(photo_->adjustments.*c.cleared, c.clearedTo) << c.section;
        EXPECT_DOUBLE_EQ(photo_->adjustments.*c.kept, 0.7) << c.section;
        // The finish belongs to the skin-tone section: that reset returns it to none, while the
        // resets of the other sections must leave it dewy.
        const bool finishCleared = QLatin1String(c.section) == QLatin1String("skin-tone");
        EXPECT_EQ(photo_->adjustments.skinTexture, finishCleared ? SkinFinishKind::none : SkinFinishKind::dewy)
            << c.section;
        EXPECT_EQ(lastLabel(), QStringLiteral("Portrait"));
    }
}

TEST_F(PortraitPanelTest, DoubleClickingTextureRetentionSetsZeroNotItsDefault)
{
    // 0.8 is neither 0 nor the 0.5 that a section reset gives, so the result shows which of the
    // two rules the double click followed.
    store(Adjustments{.textureKeep = 0.8});
    showPortrait(facesSummary(1));
    auto *slider = find<ui::AdjustSlider>(QStringLiteral("portrait-textureKeep"));
    ASSERT_NE(slider, nullptr);
    // The double click goes to the slider's label row, a child widget, not to the slider itself.
    QTest::mouseDClick(slider->findChild<QWidget *>(QStringLiteral("slider-label-row")), Qt::LeftButton);
    drainEvents();
    EXPECT_DOUBLE_EQ(photo_->adjustments.textureKeep, 0);
}

// Picking a finish with strength 0 raises it to 0.6, since a finish at 0 would not show; any other
// strength is carried over, so matte at 0.3 becomes dewy at 0.3. Picking none sets the strength
// back to 0. Tapping the satin chip that is already chosen still applies the rule: 0 becomes 0.6.
TEST_F(PortraitPanelTest, TheSkinFinishStartsAt0Point6AndKeepsAStrengthOnceSet)
{
    struct Case {
        SkinFinishKind from;
        double amount;
        const char *chip;
        SkinFinishKind to;
        double expected;
    };
    const Case cases[] = {
        {SkinFinishKind::none, 0, "matte", SkinFinishKind::matte, 0.6},
        {SkinFinishKind::matte, 0.3, "dewy", SkinFinishKind::dewy, 0.3},
        {SkinFinishKind::satin, 0.3, "satin", SkinFinishKind::satin, 0.3},
        {SkinFinishKind::satin, 0, "satin", SkinFinishKind::satin, 0.6},
        {SkinFinishKind::dewy, 0.8, "none", SkinFinishKind::none, 0},
    };
    showPortrait(facesSummary(1));
    for (const Case &c : cases) {
        // Stored directly rather than by tapping, because a tap would apply the rule under test
        // and a finish with strength 0 could not be set up.
        store(photo_->adjustments.copyWith({.skinTexture = c.from, .skinTextureAmount = c.amount}));
        tap(QStringLiteral("portrait-finish-") + QLatin1String(c.chip));
        EXPECT_EQ(photo_->adjustments.skinTexture, c.to) << c.chip;
        EXPECT_DOUBLE_EQ(photo_->adjustments.skinTextureAmount, c.expected) << c.chip;
        // The slider is expected to exist for every finish, none included; only its visibility
        // changes, so there is no null check.
        auto *strength = find<ui::AdjustSlider>(QStringLiteral("portrait-skinTextureAmount"));
        EXPECT_EQ(strength->isVisible(), c.to != SkinFinishKind::none) << c.chip;
        EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("portrait-finish-") + QLatin1String(c.chip))->isChecked());
    }
}

TEST_F(PortraitPanelTest, OneFaceShowsNoPickerAndThreeFacesPickSomeOrAll)
{
    ui::PortraitPanel &single = showPortrait(facesSummary(1), addPhoto(QStringLiteral("solo.jpg")));
    EXPECT_EQ(single.banner()->picker(), nullptr);
    EXPECT_EQ(find<QWidget>(QStringLiteral("faces-all")), nullptr);

    const AnalysisSummary three = facesSummary(3);
    ui::PortraitPanel &group = showPortrait(three);
    ASSERT_NE(group.banner()->picker(), nullptr);
    // Object names count faces from 0 and the texts shown count from 1, so "face-1" is "Face 2".
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("face-1"))->toolTip(), QStringLiteral("Face 2"));
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("faces-all"))->isChecked());
    EXPECT_EQ(find<QLabel>(QStringLiteral("face-picker-caption"))->text(),
              QStringLiteral("Portrait edits change every face."));

    tap(QStringLiteral("face-0"));
    tap(QStringLiteral("face-2"));
    // Centres of the first and third box: 0.05 + 0.1 = 0.15 and 0.65 + 0.1 = 0.75 across, both 0.2
    // + 0.15 = 0.35 down.
    const QList<double> picked{0.15, 0.35, 0.75, 0.35};
    // ASSERT, because the loop below indexes four entries and must not run on a shorter list.
    ASSERT_EQ(photo_->adjustments.faceTargets.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(photo_->adjustments.faceTargets[i], picked[i], 1e-12);
    EXPECT_EQ(lastLabel(), QStringLiteral("Faces: 1, 3"));
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("faces-all"))->isChecked());
    EXPECT_EQ(find<QLabel>(QStringLiteral("face-picker-caption"))->text(),
              QStringLiteral("Portrait edits change only the picked faces."));

    // The second face completes the set. All three picked is stored as an empty list, the same as
    // "All", not as six numbers.
    tap(QStringLiteral("face-1"));
    EXPECT_TRUE(photo_->adjustments.faceTargets.isEmpty());
    EXPECT_EQ(lastLabel(), QStringLiteral("Faces: all"));

    // From "All" a tap starts afresh with that one face; a tap on the only picked face is "All".
    tap(QStringLiteral("face-1"));
    EXPECT_EQ(lastLabel(), QStringLiteral("Faces: 2"));
    tap(QStringLiteral("face-1"));
    EXPECT_EQ(lastLabel(), QStringLiteral("Faces: all"));
    // A single face is picked first so that "faces-all" has a choice to clear.
    tap(QStringLiteral("face-0"));
    tap(QStringLiteral("faces-all"));
    EXPECT_TRUE(photo_->adjustments.faceTargets.isEmpty());
    EXPECT_EQ(lastLabel(), QStringLiteral("Faces: all"));
}

// The picker shows what the render narrows to: the same boxes and targets through both.
TEST(FacePickRule, ThePickerAndTheRenderAgree)
{
    // The centres are (0.2, 0.3), (0.4, 0.3) and (0.75, 0.55). The first two boxes touch at x =
    // 0.3, which gives the tie case a point halfway between their centres.
    const std::vector<FractionRect> boxes{{0.1, 0.2, 0.2, 0.2}, {0.3, 0.2, 0.2, 0.2}, {0.7, 0.5, 0.1, 0.1}};
    struct Case {
        const char *name;
        QList<double> targets;
        std::set<int> picked;
    };
    // A target reaches a face up to one box width from its centre. The third face is 0.1 wide, so
    // 0.099 to the right still picks it and 0.101 does not. With {0.4, 0.3, 0.75} the first two
    // numbers pick the second face and the lone 0.75 has no partner.
    const Case cases[] = {
        {"centre of face 3", {0.75, 0.55}, {2}},
        {"far from every face", {0.95, 0.05}, {}},
        {"just inside one box width", {0.75 + 0.099, 0.55}, {2}},
        {"just outside one box width", {0.75 + 0.101, 0.55}, {}},
        {"a tie goes to the first face", {0.3, 0.3}, {0}},
        {"two targets", {0.2, 0.3, 0.4, 0.3}, {0, 1}},
        {"a trailing odd number is ignored", {0.4, 0.3, 0.75}, {1}},
    };
    std::vector<Face> faces;
    for (const FractionRect &box : boxes)
        faces.push_back(Face{.x = box.x, .y = box.y, .w = box.w, .h = box.h});
    const PhotoAnalysis analysis = PhotoAnalysis::withoutPlanes(faces);
    for (const Case &c : cases) {
        EXPECT_EQ(ui::FacePicker::picked(boxes, c.targets), c.picked) << c.name;
        // An empty pick means no narrowing: a target far from every face picks nothing, yet the
        // render keeps all three. Picking every face gives the same list; otherwise only the
        // picked faces remain, in their original order.
        std::vector<Face> expected;
        for (size_t f = 0; f < faces.size(); ++f)
            if (c.picked.empty() || c.picked.size() == faces.size() || c.picked.contains(int(f)))
                expected.push_back(faces[f]);
        EXPECT_EQ(analysis.only(c.targets).faces(), expected) << c.name;
    }
}

TEST(FaceCropPlacement, ASquareOfOneAndAHalfFacesFillsTheChip)
{
    // A face 0.1 wide and 0.2 high in a 2:1 image: its larger side is 0.2 image heights.
    const QRectF at = ui::FaceCrop::placement({0.4, 0.3, 0.1, 0.2}, 2.0, 48);
    // The 48 pixel chip spans 1.5 * 0.2 = 0.3 image heights, so the whole image is drawn 160 high
    // and 320 wide. Its corner then lies at 24 - 0.45 * 320 = -120 and 24 - 0.4 * 160 = -40,
    // outside the chip.
    const double k = 48 / (1.5 * 0.2);
    EXPECT_NEAR(at.width(), 2 * k, 1e-9);
    EXPECT_NEAR(at.height(), k, 1e-9);
    // The face centre (0.45 of the width, 0.4 of the height) lands in the middle of the chip.
    EXPECT_NEAR(at.left() + 0.45 * at.width(), 24, 1e-9);
    EXPECT_NEAR(at.top() + 0.4 * at.height(), 24, 1e-9);
}

TEST_F(PortraitPanelTest, EveryTextIsTranslated)
{
    // A finish other than none keeps the strength slider visible, and three faces bring in the
    // picker with its caption, so their texts are part of the check.
    store(Adjustments{.skinTexture = SkinFinishKind::matte, .skinTextureAmount = 0.6});
    const AnalysisSummary three = facesSummary(3);
    // The helper takes a function that builds the panel, not a finished panel. The function
    // captures the summary by reference, so the summary has to outlive the call.
    const QStringList left = untranslatedTexts(
        [&] { return std::make_unique<ui::PortraitPanel>(*controller_, photo_, answering(three), clock_); }, {},
        QSize(340, 2400));
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace lumivare::testing
