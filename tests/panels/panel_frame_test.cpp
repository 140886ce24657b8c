// The frame of a tool: the placeholder without a photo, the header's reset rule, and the action
// row's save preset, sync and colour match with their toasts.
#include "panels_rig.h"

#include "library/library.h"
#include "presets/preset_store.h"
#include "support/case_name.h"
#include "support/event_loop.h"
#include "ui/panels/edit_callback.h"
#include "ui/panels/panel_actions.h"
#include "ui/panels/panel_frame.h"
#include "ui/panels/panel_header.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace lumivare::testing {
namespace {

using ui::PanelFrame;
using ui::StudioPanel;

// Puts one PanelFrame at a time into the rig's window. Tests change the photo through the
// controller and then read the frame's header, action row and toasts.
class PanelFrameTest : public PanelsRig {
protected:
    // Needs start() first, as the frame is built on controller_. openWindow() closes the window
    // before it, which deletes the former frame, so frame_ and widgets found earlier are only good
    // until the next call.
    PanelFrame &openFrame(StudioPanel panel, PhotoPtr photo)
    {
        QWidget &window = openWindow();
        frame_ = new PanelFrame(*controller_, clock_, &window);
        window.layout()->addWidget(frame_);
        frame_->setState(panel, std::move(photo));
        drainEvents();
        return *frame_;
    }

    QPushButton *button(const char *key) const { return find<QPushButton>(QString::fromLatin1(key)); }

    // The dialog is a window of its own, so it is looked for among the top-level widgets. Checking
    // visibility skips one that is closed but not yet deleted; null means that no name is being
    // asked.
    QDialog *nameDialog() const
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("ask-name") && widget->isVisible())
                return static_cast<QDialog *>(widget);
        return nullptr;
    }

    QList<Preset> myLooks() const { return controller_->presets().userLooks(); }

    PanelFrame *frame_ = nullptr;
};

TEST_F(PanelFrameTest, WithoutAPhotoOnlyPresetsCameraAndBoothShowTheirPanel)
{
    start();
    for (const StudioPanel panel : ui::kStudioPanels) {
        SCOPED_TRACE(ui::studioPanelInfo(panel).member);
        openFrame(panel, nullptr);
        const bool opensAnyway =
            panel == StudioPanel::looks || panel == StudioPanel::camera || panel == StudioPanel::booth;
        auto *note = find<QLabel>(QStringLiteral("panel-no-photo-text"));
        EXPECT_EQ(note != nullptr, !opensAnyway);
        if (note) {
            EXPECT_EQ(note->text(), QStringLiteral("Select a photo to use this tool."));
        }
        // Even the three panels that open without a photo get no action row and no reset, as there
        // is nothing to act on.
        EXPECT_EQ(frame_->actions(), nullptr);
        EXPECT_FALSE(frame_->header()->offersReset());
        EXPECT_EQ(frame_->header()->title(), ui::studioPanelLabel(panel));
    }
    openFrame(StudioPanel::booth, nullptr);
    EXPECT_NE(find(QStringLiteral("booth-panel")), nullptr);
}

TEST_F(PanelFrameTest, TheActionRowIsMissingForLiquifyIdPhotoCameraAndBooth)
{
    start();
    const PhotoPtr photo = addPhoto(QStringLiteral("a.jpg"));
    for (const StudioPanel panel : ui::kStudioPanels) {
        openFrame(panel, photo);
        const bool without = panel == StudioPanel::liquify || panel == StudioPanel::idPhoto ||
                             panel == StudioPanel::camera || panel == StudioPanel::booth;
        // The photo is set for each panel, so a missing row here comes from the panel and not from
        // a missing photo.
        EXPECT_EQ(frame_->actions() == nullptr, without) << ui::studioPanelInfo(panel).member;
    }
}

TEST_F(PanelFrameTest, TheResetIsOfferedOnlyForAToolInUseAndNeverForEraserOrLiquify)
{
    start();
    const PhotoPtr photo = addPhoto(QStringLiteral("a.jpg"));
    // Contrast puts adjust in use and bgBokeh puts smart in use, while nothing is set for crop.
    // Liquify is in use as well, so its missing reset is a rule of that panel.
    controller_->library().setAdjustments(*photo, Adjustments{.contrast = 0.3, .liquify = true, .bgBokeh = 0.4},
                                          "Edit");
    // Leaves an erased base on disk, so that the eraser too has something to its name and still
    // offers no reset.
    markErased(*photo);
    for (const auto &[panel, offered] : {std::pair{StudioPanel::adjust, true}, std::pair{StudioPanel::smart, true},
                                         std::pair{StudioPanel::crop, false}, std::pair{StudioPanel::eraser, false},
                                         std::pair{StudioPanel::liquify, false}}) {
        openFrame(panel, photo);
        EXPECT_EQ(frame_->header()->offersReset(), offered) << ui::studioPanelInfo(panel).member;
        // isVisibleTo() asks whether the button itself is hidden inside the frame, whatever the
        // state of the window around it.
        EXPECT_EQ(find<QToolButton>(QStringLiteral("panel-reset"))->isVisibleTo(frame_), offered);
    }

    // Pressing it resets the tool, and the button goes with the next notification.
    openFrame(StudioPanel::smart, photo);
    QTest::mouseClick(find<QToolButton>(QStringLiteral("panel-reset")), Qt::LeftButton);
    EXPECT_EQ(photo->adjustments.bgBokeh, 0.0);
    // The reset clears only what belongs to the smart panel; the contrast of the adjust panel
    // stays at 0.3.
    EXPECT_EQ(photo->adjustments.contrast, 0.3);
    EXPECT_FALSE(frame_->header()->offersReset());
}

// One set of ticks in the filmstrip with the text and state the sync button must show for them.
struct SyncCase {
    const char *name;
    QStringList ticked; // of a.jpg (selected), b.jpg, c.jpg
    QString text;
    bool enabled;
};

class SyncButton : public PanelFrameTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(SyncButton, ReadsTheTargetsOfThePhoto)
{
    const SyncCase &c = GetParam();
    start();
    addPhoto(QStringLiteral("c.jpg"));
    addPhoto(QStringLiteral("b.jpg"));
    const PhotoPtr photo = addPhoto(QStringLiteral("a.jpg"));
    // The ticks are given as file names and joined to the working folder just as addPhoto() does
    // it, so that the paths match those in the library.
    for (const QString &name : c.ticked)
        controller_->library().toggleChecked(QDir(folder()).filePath(name));
    openFrame(StudioPanel::adjust, photo);
    QPushButton *sync = button("sync-effects");
    EXPECT_EQ(sync->text(), c.text);
    EXPECT_EQ(sync->isEnabled(), c.enabled);
    EXPECT_EQ(find<QToolButton>(QStringLiteral("sync-more"))->isEnabled(), c.enabled);
    // The tooltip is there only to explain a disabled button, so an enabled one has none.
    EXPECT_EQ(sync->toolTip().isEmpty(), c.enabled);
    if (!c.enabled) {
        EXPECT_EQ(sync->toolTip(), QStringLiteral("Tick photos in the filmstrip to copy these edits to them"));
    }
}

// The open photo a.jpg never counts as its own target: ticking a and b gives "Sync to 1", ticking
// only a gives none and disables the button. Ticking c and b without a gives 2.
INSTANTIATE_TEST_SUITE_P(Ticks, SyncButton,
                         ::testing::Values(SyncCase{"oneOther", {"a.jpg", "b.jpg"}, "Sync to 1", true},
                                           SyncCase{"onlyItself", {"a.jpg"}, "Sync effects", false},
                                           SyncCase{"none", {}, "Sync effects", false},
                                           SyncCase{"twoOthers", {"c.jpg", "b.jpg"}, "Sync to 2", true}),
                         CaseName());

TEST_F(PanelFrameTest, SyncCopiesTheEditsAndSaysToHowMany)
{
    start();
    const PhotoPtr other = addPhoto(QStringLiteral("b.jpg"));
    const PhotoPtr photo = addPhoto(QStringLiteral("a.jpg"));
    controller_->library().setAdjustments(*photo, Adjustments{.exposure = 0.25}, "Adjust");
    // Only ticked photos are targets, so without this the button would stay disabled and the click
    // would do nothing.
    controller_->library().toggleChecked(other->path);
    openFrame(StudioPanel::adjust, photo);
    QTest::mouseClick(button("sync-effects"), Qt::LeftButton);
    EXPECT_EQ(other->adjustments.exposure, 0.25);
    EXPECT_EQ(toast(), QStringLiteral("Copied edits to 1 photo"));
}

TEST_F(PanelFrameTest, ColourMatchWithoutTheEngineChangesNothingAndSaysNothing)
{
    start(); // the engine's workers are not running
    const PhotoPtr other = addPhoto(QStringLiteral("b.jpg"));
    const PhotoPtr photo = addPhoto(QStringLiteral("a.jpg"));
    controller_->library().toggleChecked(other->path);
    openFrame(StudioPanel::adjust, photo);
    frame_->actions()->matchColors();
    // Gives a late answer the chance to arrive, since the checks below are for things that must
    // not happen.
    drainEvents(20);
    EXPECT_FALSE(other->adjustments.hasColorMatch());
    EXPECT_EQ(toast(), QString());
}

TEST_F(PanelFrameTest, SavePresetIsOnlyForAnEditedPhoto)
{
    start();
    const PhotoPtr photo = addPhoto(QStringLiteral("a.jpg"));
    openFrame(StudioPanel::adjust, photo);
    EXPECT_FALSE(button("save-preset")->isEnabled());
    controller_->library().setAdjustments(*photo, Adjustments{.clarity = 0.2}, "Adjust");
    // The frame is neither reopened nor given its state again, so the button has to follow the
    // change in the library by itself.
    EXPECT_TRUE(button("save-preset")->isEnabled());
}

TEST_F(PanelFrameTest, ASavedPresetLandsInMyLooksWithItsTrimmedName)
{
    start();
    const PhotoPtr photo = addPhoto(QStringLiteral("a.jpg"));
    // Liquify is set along with the exposure to show that a preset takes over the exposure but
    // leaves liquify out.
    controller_->library().setAdjustments(*photo, Adjustments{.exposure = 0.3, .liquify = true}, "Adjust");
    openFrame(StudioPanel::adjust, photo);
    QTest::mouseClick(button("save-preset"), Qt::LeftButton);
    // The click returns while the dialog is still open, so the test can fill it in from here; a
    // dialog that blocked until answered would hang the test.
    QDialog *dialog = nameDialog();
    ASSERT_NE(dialog, nullptr);
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("ask-name-field"));
    EXPECT_EQ(field->text(), QStringLiteral("My preset"));
    field->setText(QStringLiteral("  Warm skin  "));
    // Return in the field saves just as the save button does.
    QTest::keyClick(field, Qt::Key_Return);
    drainEvents();

    ASSERT_EQ(myLooks().size(), 1);
    EXPECT_EQ(myLooks().first().storedName(), QStringLiteral("Warm skin"));
    EXPECT_EQ(myLooks().first().adjustments().exposure, 0.3);
    EXPECT_FALSE(myLooks().first().adjustments().liquify);
    EXPECT_EQ(toast(), QStringLiteral("Saved “Warm skin” to Presets › My looks"));
}

TEST_F(PanelFrameTest, ACancelledOrBlankNameSavesNothing)
{
    start();
    const PhotoPtr photo = addPhoto(QStringLiteral("a.jpg"));
    controller_->library().setAdjustments(*photo, Adjustments{.exposure = 0.3}, "Adjust");
    openFrame(StudioPanel::adjust, photo);
    // Two ways to save nothing: a good name that is cancelled, and three spaces that are confirmed
    // but trim to an empty name. Both must close the dialog, which also lets the second round find
    // its own.
    for (const auto &[text, key] : {std::pair{"Kept", "ask-name-cancel"}, std::pair{"   ", "ask-name-save"}}) {
        QTest::mouseClick(button("save-preset"), Qt::LeftButton);
        QDialog *dialog = nameDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit *>(QStringLiteral("ask-name-field"))->setText(QString::fromUtf8(text));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QString::fromLatin1(key)), Qt::LeftButton);
        drainEvents();
        EXPECT_EQ(nameDialog(), nullptr);
    }
    EXPECT_TRUE(myLooks().isEmpty());
    EXPECT_EQ(toast(), QString());
}

TEST_F(PanelFrameTest, NoToastOnceThePanelIsOffScreen)
{
    start();
    const PhotoPtr photo = addPhoto(QStringLiteral("a.jpg"));
    controller_->library().setAdjustments(*photo, Adjustments{.exposure = 0.3}, "Adjust");
    openFrame(StudioPanel::adjust, photo);
    QTest::mouseClick(button("save-preset"), Qt::LeftButton);
    QDialog *dialog = nameDialog();
    ASSERT_NE(dialog, nullptr);
    // The panel is hidden while the name is still being asked. Saving must go through all the
    // same, with the suggested name, and only the toast is dropped.
    frame_->hide();
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ask-name-save")), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(myLooks().size(), 1);
    EXPECT_EQ(toast(), QString());
}

TEST_F(PanelFrameTest, AnEditCallbackStoresEachValueUnderItsLabelAndADragIsOneStep)
{
    start();
    const PhotoPtr other = addPhoto(QStringLiteral("b.jpg"));
    const PhotoPtr photo = addPhoto(QStringLiteral("a.jpg"));
    // The photo may already have history entries, so the checks below count from here and not from
    // zero.
    const qsizetype before = controller_->library().historyOf(*photo).size();
    const ui::EditCallback edit = ui::editorFor(*controller_, photo, QStringLiteral("Adjust"));
    // The manual clock stands still during these three edits, so they count as one drag: the last
    // value, 0.3, is stored and the history grows by one entry.
    for (const double exposure : {0.1, 0.2, 0.3})
        edit(photo->adjustments.copyWith({.exposure = exposure}));
    EXPECT_EQ(photo->adjustments.exposure, 0.3);
    EXPECT_EQ(other->adjustments, Adjustments::defaults());
    const QList<HistoryEntry> &history = controller_->library().historyOf(*photo);
    EXPECT_EQ(history.size(), before + 1);
    EXPECT_EQ(history.last().label, QStringLiteral("Adjust"));
    // Two seconds later the same label no longer joins the entry before it, so this edit makes a
    // second one.
    clock_.advance(std::chrono::seconds(2));
    edit(photo->adjustments.copyWith({.exposure = 0.4}));
    EXPECT_EQ(controller_->library().historyOf(*photo).size(), before + 2);
}

} // namespace
} // namespace lumivare::testing
