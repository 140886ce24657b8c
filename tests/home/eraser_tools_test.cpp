// The smart eraser and clothing entries in the editor window: the panels the frame shows for them,
// strokes painted on the canvas's overlay driving the eraser panel, an erase that cannot run
// (no engine in this program), and the rail's dot following the clothing reset.
#include "home_rig.h"

#include "editing/eraser_controller.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/home/home_page.h"
#include "ui/panels/studio_rail.h"
#include "ui/viewer/photo_viewer.h"
#include "ui/widgets/toast.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// The tests call pageOn() first: it stores photo_, which the history checks read, and find() and
// overlay() search beneath page_.
class EraserTools : public HomeRig {
protected:
    HomePage &pageOn(StudioPanel panel)
    {
        HomePage &page = showPage();
        photo_ = library().add(makeImage(photosDir(), QStringLiteral("a.jpg")));
        page._select(panel);
        drainEvents();
        return page;
    }

    // The eraser's layer over the rendered photo, once the viewer has its picture.
    QWidget *overlay()
    {
        // The clock moves only when told to, so each poll advances it by one debounce interval to
        // let a delayed picture arrive. If no such widget turns up before the wait gives up, the
        // result is null, which is why callers assert on it.
        QWidget *found = nullptr;
        processEventsUntil([&] {
            clock_.advance(PhotoViewer::kDebounce);
            found = page_->findChild<QWidget *>(QStringLiteral("viewer-eraser-overlay"));
            return found && found->isVisible();
        });
        return found;
    }

    template <typename W = QWidget>
    W *find(const char *key) const
    {
        return page_->findChild<W *>(QString::fromLatin1(key));
    }

    static QString shownToast()
    {
        // The ui:: prefix matters: the bare name would find this member function and call itself
        // without end. No toast gives an empty string.
        const QLabel *toast = ui::shownToast();
        return toast ? toast->text() : QString();
    }

    PhotoPtr photo_;
};

TEST_F(EraserTools, AClickOnTheCanvasEnablesTheActionsAndAFailedEraseKeepsTheStroke)
{
    HomePage &page = pageOn(StudioPanel::eraser);
    auto *erase = find<QAbstractButton>("eraser-erase");
    auto *undo = find<QAbstractButton>("eraser-undo");
    ASSERT_NE(erase, nullptr) << "the frame shows the eraser panel";
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(erase->isEnabled());
    EXPECT_FALSE(undo->isEnabled());
    // isVisibleTo() asks whether the widget is hidden relative to the page, so the answer doesn't
    // depend on the window really being on screen.
    EXPECT_FALSE(find<QWidget>("eraser-restore")->isVisibleTo(&page));

    QWidget *layer = overlay();
    ASSERT_NE(layer, nullptr);
    QTest::mouseClick(layer, Qt::LeftButton, {}, layer->rect().center());
    drainEvents();
    ASSERT_EQ(page.state().eraser->strokes().size(), 1);
    EXPECT_EQ(page.state().eraser->strokes().first().points.size(), 1) << "a click is a dot";
    EXPECT_TRUE(erase->isEnabled());
    EXPECT_TRUE(undo->isEnabled());

    // Counted after painting and before the erase, so the comparison below can only be upset by
    // the erase itself.
    const qsizetype entries = library().historyOf(*photo_).size();
    QTest::mouseClick(erase, Qt::LeftButton);
    // The controller may still be working when the click returns. The toast and the buttons are
    // read only once it is idle and the queued events have run.
    ASSERT_TRUE(processEventsUntil([&] { return !page.state().eraser->busy(); }));
    drainEvents();
    EXPECT_EQ(shownToast(), QStringLiteral("Could not erase: Engine not started"));
    EXPECT_EQ(page.state().eraser->strokes().size(), 1);
    EXPECT_EQ(library().historyOf(*photo_).size(), entries);
    EXPECT_EQ(photo_->revision, 0);
    EXPECT_TRUE(find<QAbstractButton>("eraser-erase")->isEnabled()) << "ready for another try";
}

TEST_F(EraserTools, LeavingTheEntryDropsTheStrokes)
{
    HomePage &page = pageOn(StudioPanel::eraser);
    QWidget *layer = overlay();
    ASSERT_NE(layer, nullptr);
    QTest::mouseClick(layer, Qt::LeftButton, {}, layer->rect().center());
    // No events run between the two selections, so even leaving and coming straight back must drop
    // the stroke.
    page._select(StudioPanel::clothing);
    page._select(StudioPanel::eraser);
    drainEvents();
    EXPECT_FALSE(page.state().eraser->hasStrokes());
    EXPECT_FALSE(find<QAbstractButton>("eraser-erase")->isEnabled());
}

TEST_F(EraserTools, TheClothingResetPutsTheRailsDotOut)
{
    pageOn(StudioPanel::clothing);
    library().setAdjustments(*photo_, {.clothSmooth = 0.3, .clothWrinkle = 0.5}, QStringLiteral("Test"));
    drainEvents();
    // The cast gives null both for a missing widget and for one of another type, so a single
    // assertion covers both.
    auto *dot = dynamic_cast<StudioRail::Entry *>(find("rail-clothing"));
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->hasDot());
    // The search starts at the clothing section, so a reset button with the same name in another
    // section can't be picked by mistake.
    auto *reset = find<QWidget>("clothing-section")->findChild<QAbstractButton *>(QStringLiteral("tool-section-reset"));
    ASSERT_NE(reset, nullptr);
    QTest::mouseClick(reset, Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(dot->hasDot());
    // The reset is a history entry of its own, placed after the one labelled "Test".
    EXPECT_EQ(library().historyOf(*photo_).last().label, QStringLiteral("Clothing"));
}

} // namespace
