// The editor window's tools: the rail and the strip switch the one panel frame, which moves
// between the wide column and the compact sheet, and choosing an entry runs the switch's steps.
#include "home_rig.h"

#include "editing/eraser_controller.h"
#include "kiosk/page/kiosk_actions.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/home/home_page.h"
#include "ui/panels/crop_panel.h"
#include "ui/panels/looks_panel.h"
#include "ui/panels/panel_frame.h"
#include "ui/panels/studio_rail.h"
#include "ui/shell/editor_gate.h"
#include "ui/widgets/route_stack.h"
#include "ui/widgets/tool_section.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

class HomeToolsTest : public HomeRig {
protected:
    // gate_ would go before the rig's members anyway. Resetting it here lets the drain handle
    // events it left behind while the controller still exists.
    ~HomeToolsTest() override
    {
        gate_.reset();
        drainEvents();
    }

    // The window as the program shows it, with the ways out its gate gives.
    HomePage &showGate(QSize size = QSize(1440, 900))
    {
        gate_ = std::make_unique<EditorGate>(controller());
        gate_->resize(size);
        gate_->show();
        drainEvents();
        return *gate_->home();
    }

    // A missing widget is recorded as a failure and returned as null, since ASSERT works only in
    // functions returning void. Callers that dereference the result should check it first.
    template <typename W = QWidget>
    W *find(QWidget &in, const QString &name)
    {
        auto *widget = in.findChild<W *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // Not every panel class is a QObject type of its own, so findChild cannot tell them.
    template <typename T>
    static bool holds(const QWidget &in)
    {
        // The search covers descendants only: a widget that is itself a T does not count.
        const QList<QWidget *> children = in.findChildren<QWidget *>();
        return std::any_of(children.begin(), children.end(), [](QWidget *child) { return dynamic_cast<T *>(child); });
    }

    StudioRail::Entry *entry(QWidget &in, const QString &name)
    {
        // dynamic_cast passes null through, so a missing widget gives two recorded failures here
        // and no crash.
        auto *found = dynamic_cast<StudioRail::Entry *>(find(in, name));
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // The entry's name as used in object names: looks gives "rail-looks" on the rail and crop
    // gives "strip-crop" on the strip.
    static QString member(StudioPanel panel) { return QString::fromLatin1(studioPanelInfo(panel).member); }

    void click(QWidget *widget)
    {
        // This leaves click() alone; the calling test goes on after the failure.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        drainEvents();
    }

    // The code just adds the photo. The tests count on the library selecting what was added:
    // adding b.jpg after a.jpg is what changes the photo under an open liquify.
    PhotoPtr selectPhoto(const char *name = "a.jpg") { return library().add(makeImage(photosDir(), name)); }

    std::unique_ptr<EditorGate> gate_;
};

TEST_F(HomeToolsTest, ClickingARailEntryMakesItCurrentAndSwitchesTheFramesBody)
{
    HomePage &page = showPage();
    selectPhoto();
    drainEvents();
    auto *frame = find<PanelFrame>(page, QStringLiteral("panel-frame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(find(page, QStringLiteral("home-panel-column"))->isAncestorOf(frame));
    EXPECT_EQ(frame->width(), kPanelColumnWidth);
    for (StudioPanel panel : kStudioPanels) {
        SCOPED_TRACE(member(panel).toStdString());
        StudioRail::Entry *tapped = entry(page, QStringLiteral("rail-") + member(panel));
        click(tapped);
        EXPECT_EQ(page.state().panel, panel);
        EXPECT_EQ(page.state().mode, StudioMode::retouch);
        EXPECT_EQ(frame->current(), panel);
        EXPECT_TRUE(tapped->isMarked());
        EXPECT_EQ(find<QLabel>(*frame, QStringLiteral("panel-title"))->text(), studioPanelLabel(panel));
        // Comparing with the panel checks both directions: looks must hold a LooksPanel and no
        // CropToolPanel, while adjust must hold neither.
        EXPECT_EQ(holds<LooksPanel>(*frame->body()), panel == StudioPanel::looks);
        EXPECT_EQ(holds<CropToolPanel>(*frame->body()), panel == StudioPanel::crop);
    }
    // The loop ended on another entry, so the mark must have left this one. It holds as long as
    // looks is not the last of kStudioPanels.
    EXPECT_FALSE(entry(page, QStringLiteral("rail-looks"))->isMarked());
}

TEST_F(HomeToolsTest, TheRailsFootOpensTheSheetsAndSettingsOnlyWhenGiven)
{
    // Declared before routes, so it is destroyed after the page whose action refers to it.
    int settings = 0;
    RouteStack routes;
    auto *page = new HomePage(controller(), HomeActions{.openSettings = [&settings](QWidget *) { ++settings; }});
    routes.setRoot(page);
    routes.resize(1440, 900);
    routes.show();
    drainEvents();
    click(find(*page, QStringLiteral("rail-help")));
    EXPECT_NE(routes.findChild<QWidget *>(QStringLiteral("help-sheet")), nullptr);
    // Back to the page alone, so that the next click starts from the same state as the first.
    routes.popToRoot();
    drainEvents();
    click(find(*page, QStringLiteral("rail-shortcuts")));
    EXPECT_NE(routes.findChild<QWidget *>(QStringLiteral("shortcuts-sheet")), nullptr);
    routes.popToRoot();
    drainEvents();
    click(find(*page, QStringLiteral("settings")));
    EXPECT_EQ(settings, 1);

    // Without an openSettings action the button must not exist at all: findChild would also find a
    // hidden one.
    HomePage &plain = showPage();
    EXPECT_EQ(plain.findChild<QWidget *>(QStringLiteral("settings")), nullptr);
}

TEST_F(HomeToolsTest, ChoosingAnEntryRunsTheSwitchsSteps)
{
    using enum StudioPanel;
    struct Case {
        StudioPanel from;
        StudioPanel to;
        bool eraserActive;
        bool liquifyOpen;
        double zoomAfter; // the zoom was 3 before
    };
    // Choosing eraser or liquify brings the zoom from 3 back to 1, even when that entry was
    // already current; the other targets leave it at 3. Leaving either tool ends it: eraser to
    // adjust makes the eraser inactive, and liquify to crop clears the liquify path.
    const Case cases[] = {
        {looks, eraser, true, false, 1},  {eraser, adjust, false, false, 3},  {looks, liquify, false, true, 1},
        {liquify, crop, false, false, 3}, {liquify, liquify, false, true, 1}, {eraser, eraser, true, false, 1},
        {crop, history, false, false, 3},
    };
    HomePage &page = showPage();
    const PhotoPtr photo = selectPhoto();
    for (const Case &c : cases) {
        SCOPED_TRACE(member(c.from).toStdString() + " -> " + member(c.to).toStdString());
        // The starting entry is chosen first, because choosing one itself changes mode and zoom.
        // Projects mode and zoom 3 are set after it, so what is checked below comes from the
        // second choice.
        page._select(c.from);
        page.setMode(StudioMode::projects);
        page._setZoom(3);
        page._select(c.to);
        EXPECT_EQ(page.state().mode, StudioMode::retouch);
        EXPECT_EQ(page.state().panel, c.to);
        EXPECT_EQ(page.state().eraser->active(), c.eraserActive);
        if (c.eraserActive) {
            EXPECT_EQ(page.state().eraser->photoPath(), photo->path);
        }
        EXPECT_EQ(page.state().liquifyPath.has_value(), c.liquifyOpen);
        EXPECT_DOUBLE_EQ(page.state().zoom->scale(), c.zoomAfter);
    }
}

TEST_F(HomeToolsTest, AnotherPhotoClosesLiquifyBackToThePresetsButKeepsOtherEntries)
{
    HomePage &page = showPage();
    selectPhoto("a.jpg");
    page._select(StudioPanel::liquify);
    ASSERT_TRUE(page.state().liquifyPath);
    selectPhoto("b.jpg");
    // The page is checked after the drain, once it has had the chance to react to the new
    // selection.
    drainEvents();
    EXPECT_EQ(page.state().liquifyPath, std::nullopt);
    EXPECT_EQ(page.state().panel, StudioPanel::looks);

    // The same change of photo under crop must leave the entry alone: falling back to looks
    // belongs to liquify.
    page._select(StudioPanel::crop);
    selectPhoto("c.jpg");
    drainEvents();
    EXPECT_EQ(page.state().panel, StudioPanel::crop);
}

TEST_F(HomeToolsTest, TheStripOpensTheSheetWithTheFrameAndTheCurrentEntryClosesIt)
{
    HomePage &page = showPage(QSize(899, 800));
    selectPhoto();
    drainEvents();
    auto *frame = find<PanelFrame>(page, QStringLiteral("panel-frame"));
    QWidget *sheet = find(page, QStringLiteral("home-panel-sheet"));
    ASSERT_TRUE(frame && sheet);
    EXPECT_FALSE(sheet->isVisibleTo(&page));

    auto *crop = entry(page, QStringLiteral("strip-crop"));
    EXPECT_FALSE(crop->isMarked()) << "the strip marks nothing while the sheet is closed";
    click(crop);
    EXPECT_TRUE(sheet->isVisibleTo(&page));
    EXPECT_TRUE(sheet->isAncestorOf(frame));
    EXPECT_TRUE(frame->isVisibleTo(&page));
    EXPECT_EQ(frame->current(), StudioPanel::crop);
    EXPECT_TRUE(crop->isMarked());

    // The strip's rule in three clicks: crop opened the closed sheet, adjust now swaps the body
    // and leaves it open, and adjust again, being current, closes it.
    click(find(page, QStringLiteral("strip-adjust")));
    EXPECT_TRUE(sheet->isVisibleTo(&page)) << "another entry keeps the sheet open";
    EXPECT_EQ(frame->current(), StudioPanel::adjust);
    click(find(page, QStringLiteral("strip-adjust")));
    EXPECT_FALSE(sheet->isVisibleTo(&page));
    EXPECT_FALSE(entry(page, QStringLiteral("strip-adjust"))->isMarked());

    // Back to wide: the same frame returns to the column.
    page.resize(1440, 900);
    // The sheet was closed just before, yet the frame must show, as the column does not depend on
    // the sheet being open. The pointer from the start of the test is used again, so the frame has
    // to be moved, not rebuilt.
    drainEvents();
    EXPECT_TRUE(find(page, QStringLiteral("home-panel-column"))->isAncestorOf(frame));
    EXPECT_TRUE(frame->isVisibleTo(&page));
}

TEST_F(HomeToolsTest, TheBoothEntryHoldsTheKioskActionsInAnOpenCustomerKioskSection)
{
    // Uses the gate instead of a bare page, because the gate supplies the ways out of the editor.
    HomePage &page = showGate();
    click(find(page, QStringLiteral("rail-booth")));
    auto *section = find<ToolSection>(page, QStringLiteral("booth-customer-kiosk"));
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->isOpen());
    EXPECT_TRUE(section->isVisibleTo(&page));
    EXPECT_EQ(find<QLabel>(*section, QStringLiteral("tool-section-title"))->text(), "Customer kiosk");
    auto *actions = section->findChild<KioskActions *>();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->findChildren<QPushButton *>().size(), 2) << "open and, as the second option asks, settings";

    // The booth panel's column fits the panel column: nothing cut off at its right.
    auto *frame = find<PanelFrame>(page, QStringLiteral("panel-frame"));
    EXPECT_EQ(frame->width(), kPanelColumnWidth);
    auto *scroll = find<QScrollArea>(*frame, QStringLiteral("booth-panel-scroll"));
    QWidget *content = find(*frame, QStringLiteral("booth-panel-content"));
    ASSERT_TRUE(scroll && content);
    // The content must fit both in the width it has now and in the least width its layout asks
    // for; a minimum wider than the viewport would push it past the right edge.
    EXPECT_LE(content->width(), scroll->viewport()->width());
    EXPECT_LE(content->minimumSizeHint().width(), scroll->viewport()->width());
    for (const char *shows : {"latest", "selected", "live"}) {
        auto *segment = find<QPushButton>(*frame, QStringLiteral("booth-screen-shows-") + QLatin1String(shows));
        ASSERT_NE(segment, nullptr);
        // A button narrower than its size hint would clip its label, even where the whole column
        // fits.
        EXPECT_GE(segment->width(), segment->sizeHint().width()) << shows << ": its label fits";
    }
}

} // namespace
