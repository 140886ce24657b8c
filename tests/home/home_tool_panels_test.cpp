/*
 * Puts the tool panels into a panel frame separate from the page and clicks an ID photo category
 * there; the choice must arrive in the page's own controller, and the page must then show its
 * preview. The photo has to be in the library before the frame gets its state, and events are
 * drained after a state change before widgets are looked up.
 */
#include "home_rig.h"

#include "editing/id_photo_controller.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/home/home_page.h"
#include "ui/home/home_tool_panels.h"
#include "ui/panels/id_photo_preview.h"
#include "ui/panels/panel_frame.h"

#include <QPushButton>
#include <QTest>

namespace lumivare::testing {
namespace {

class HomeToolPanelsTest : public HomeRig {};

TEST_F(HomeToolPanelsTest, TheIdPhotoPanelAndTheCanvasPreviewShareTheWindowsController)
{
    makeImage(photosDir(), QStringLiteral("a.jpg"));
    ui::HomePage &page = showPage();
    ASSERT_TRUE(processEventsUntil([&] { return !library().photos().isEmpty(); }));
    ui::PanelFrame frame(controller(), clock_);
    ui::addHomeToolPanels(frame, page);
    frame.setState(ui::StudioPanel::idPhoto, library().photos().first());
    frame.resize(340, 900);
    frame.show();
    drainEvents();
    auto *visa = frame.findChild<QPushButton *>(QStringLiteral("id-category-visa"));
    ASSERT_NE(visa, nullptr);
    QTest::mouseClick(visa, Qt::LeftButton);
    EXPECT_EQ(page.idPhoto().category(), IdCategory::visa);

    page._select(ui::StudioPanel::idPhoto);
    drainEvents();
    EXPECT_NE(page.findChild<ui::IdPhotoPreview *>(QStringLiteral("canvas-id-photo")), nullptr);

    // Null means no photo: the camera entry must build its contents without one.
    frame.setState(ui::StudioPanel::camera, nullptr);
    drainEvents();
    EXPECT_NE(frame.findChild<QWidget *>(QStringLiteral("tether-panel")), nullptr);
    EXPECT_NE(frame.findChild<QWidget *>(QStringLiteral("wifi-section")), nullptr);
}

} // namespace
} // namespace lumivare::testing
