// The held-back badge and sheet with "Upload anyway", and the Wi-Fi tether section with its switch
// and status line.
#include "grid_rig.h"

#include "camera/camera_service.h"
#include "camera/wifi/wifi_tether.h"
#include "cloud/drive/drive_entry.h"
#include "cloud/drive/drive_uploader.h"
#include "library/library.h"
#include "library/quality_filter.h"
#include "support/event_loop.h"
#include "ui/home/held_badge.h"
#include "ui/home/projects_grid.h"
#include "ui/home/strip_thumb.h"
#include "ui/home/wifi_tether_section.h"
#include "ui/widgets/route_stack.h"
#include "ui/widgets/switch_row.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Tests hold a photo through the rig, open its sheet either directly or by tapping a badge, and
// read labels and buttons back by object name. Sheets need a RouteStack under them, so openSheet()
// and the tests build one and set a plain screen as its root. The Wi-Fi tests work in the same way
// on the tether section, and the status line is checked as a plain function without a controller.
class Held : public GridRig {
protected:
    // A screen on a route stack, as the window shows it; the sheet of the photo opened over it.
    HeldSheet *openSheet(const PhotoPtr &photo)
    {
        // Replaces whatever the rig was showing, including the stack and sheet of an earlier call.
        auto &routes = showAlone(std::make_unique<RouteStack>(), QSize(800, 700));
        screen_ = new QWidget;
        routes.setRoot(screen_);
        drainEvents();
        showHeldSheet(screen_, controller(), photo);
        drainEvents();
        // Null when no sheet was opened; the tests assert on that before using it.
        return routes.findChild<HeldSheet *>();
    }
    bool queued(const QString &path)
    {
        // Queue entries are strings that hold more than a bare path, so each is parsed before its
        // path is compared.
        for (const QString &entry : controller().drive().queue())
            if (DriveEntry::parse(entry).path == path)
                return true;
        return false;
    }
    // The root of the stack from the last openSheet() call. It belongs to that stack, so it must
    // not be used after closeAlone().
    QWidget *screen_ = nullptr;
};

TEST_F(Held, TheBadgeAndTheSheetNameEveryHoldingIssue)
{
    start();
    const PhotoPtr photo = addPhoto("blink.jpg");
    hold(photo, {QualityIssue::eyesClosed, QualityIssue::blurry});
    const HeldBadge badge(controller().quality().blocking(*photo), {});
    EXPECT_EQ(badge.objectName(), "held-badge");
    // The issues were given as eyes closed, then blurry, but are named the other way round: the
    // order does not follow the caller's list.
    EXPECT_EQ(badge.accessibleName(), "Not uploaded: blurry, eyes closed");

    HeldSheet *sheet = openSheet(photo);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isBottomSheet());
    EXPECT_EQ(sheet->findChild<QLabel *>("held-title")->text(), "Not uploaded");
    EXPECT_EQ(sheet->findChild<QLabel *>("held-line")->text(),
              "Skip bad shots kept this photo on this computer because:");
    // Each row is found by "held-" plus the name of its issue, so a photo held for blur has a row
    // called held-blurry.
    for (const auto &[key, label, description] : {std::tuple{"held-blurry", "Blurry", "Out of focus or soft"},
                                                  std::tuple{"held-eyesClosed", "Eyes closed", "Someone blinked"}}) {
        SCOPED_TRACE(key);
        QWidget *row = sheet->findChild<QWidget *>(key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->findChild<QLabel *>("held-label")->text(), label);
        EXPECT_EQ(row->findChild<QLabel *>("held-description")->text(), description);
    }
    // An issue the photo is not held for has no row at all, not even a hidden one.
    EXPECT_EQ(sheet->findChild<QWidget *>("held-shake"), nullptr);
    EXPECT_EQ(sheet->findChild<QPushButton *>("held-upload")->height(), HeldSheet::kButtonHeight);
}

TEST_F(Held, TappingTheBadgeOfACardOrATileOpensTheSheetOfItsPhoto)
{
    start();
    addPhoto("fine.jpg");
    const PhotoPtr held = addPhoto("held.jpg");
    hold(held, {QualityIssue::underexposed});
    auto &routes = showAlone(std::make_unique<RouteStack>(), QSize(1000, 800));
    auto *screen = new QWidget;
    auto *column = new QVBoxLayout(screen);
    auto *grid = new ProjectsGrid(controller(), {}, nullptr);
    column->addWidget(grid, 1);
    column->addWidget(new Thumb(controller(), held, 1, 120));
    routes.setRoot(screen);
    drainEvents();
    const QList<HeldBadge *> badges = screen->findChildren<HeldBadge *>("held-badge");
    QList<HeldBadge *> shown;
    // findChildren() also returns hidden badges, so only those visible on the screen are kept. The
    // photo that is not held must add none.
    for (HeldBadge *badge : badges)
        if (badge->isVisibleTo(screen))
            shown << badge;
    ASSERT_EQ(shown.size(), 2) << "the held photo's card and its tile";
    for (HeldBadge *badge : shown) {
        QTest::mouseClick(badge, Qt::LeftButton);
        drainEvents();
        // The cast gives null when something other than a held sheet is on top, so this also
        // checks what the tap opened.
        auto *sheet = qobject_cast<HeldSheet *>(routes.top());
        ASSERT_NE(sheet, nullptr);
        EXPECT_NE(sheet->findChild<QWidget *>("held-underexposed"), nullptr);
        // The sheet has to go before the next badge is tapped; otherwise the next pass could find
        // this sheet on top and pass without a new one. Depth 1 means that only the root is left.
        sheet->dismiss();
        drainEvents();
        EXPECT_EQ(routes.depth(), 1);
    }
}

TEST_F(Held, UploadAnywayNeedsADriveAccountAndThenQueuesThePhoto)
{
    struct Case {
        bool signedIn;
        bool held;
        bool queued;
        QString toast;
    };
    // Signed out comes first because nothing in the loop signs out again. In that case the photo
    // stays held and is not queued; signed in, it is released, flagged uploadAnyway and queued.
    for (const Case &row : {Case{false, true, false, "Sign in to Google Drive first (Folders & Drive)"},
                            Case{true, false, true, "Uploading to Drive"}}) {
        SCOPED_TRACE(row.signedIn ? "signed in" : "signed out");
        if (row.signedIn)
            signInToDrive();
        start();
        // Both rounds use the same working folder, so each writes a file of its own name.
        const PhotoPtr photo = addPhoto(row.signedIn ? "in.jpg" : "out.jpg");
        hold(photo, {QualityIssue::shake});
        HeldSheet *sheet = openSheet(photo);
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(sheet->findChild<QPushButton *>("held-upload"), Qt::LeftButton);
        // The toast may come some time after the click, so it is awaited; the checks below then
        // read the final state. On a failure the text that did appear is printed.
        ASSERT_TRUE(processEventsUntil([&] { return toast() == row.toast; })) << toast().toStdString();
        EXPECT_EQ(controller().quality().holds(*photo), row.held);
        EXPECT_EQ(photo->uploadAnyway, !row.held);
        EXPECT_EQ(queued(photo->path), row.queued);
        EXPECT_EQ(RouteStack::of(screen_)->depth(), 1) << "the sheet closed";
        // Nothing answers at Drive's address: the try ends before the controller goes.
        EXPECT_TRUE(
            processEventsUntil([&] { return controller().drive().stateOf(photo->path) != UploadState::uploading; }));
        // The order matters: the widgets use the controller, so they go first. Then the tether is
        // switched off and pending saves finish while the controller still exists, and only then
        // is it destroyed, which leaves the next round to start a new one.
        closeAlone();
        await(controller().setWifiTether(false));
        await(library().waitForSaves());
        controller_.reset();
        drainEvents();
    }
}

TEST_F(Held, TheStatusLineFollowsTheTetherState)
{
    const std::optional<QString> none;
    const QString x = QStringLiteral("X-T5");
    const QString why = QStringLiteral("The camera refused");
    struct Case {
        WifiTetherStatus status;
        std::optional<QString> error;
        std::optional<QString> camera;
        WifiStatusLine line;
    };
    // An error text replaces the standard line while connecting, in the warning tone, and after a
    // failure, in the error tone. An error that is present but empty counts as none, so the failed
    // state falls back to "Connection lost, retrying…". A ready camera without a name is called
    // "Camera".
    const QList<Case> table{
        {WifiTetherStatus::off, none, none, {"Off", StatusTone::muted}},
        {WifiTetherStatus::searching, none, none, {"Waiting for the camera…", StatusTone::warning}},
        {WifiTetherStatus::connecting, none, none, {"Connecting to the camera…", StatusTone::warning}},
        {WifiTetherStatus::connecting, why, none, {why, StatusTone::warning}},
        {WifiTetherStatus::ready, none, x, {"X-T5 connected — shoot away", StatusTone::success}},
        {WifiTetherStatus::ready, none, none, {"Camera connected — shoot away", StatusTone::success}},
        {WifiTetherStatus::failed, why, none, {why, StatusTone::error}},
        {WifiTetherStatus::failed, none, none, {"Connection lost, retrying…", StatusTone::error}},
        {WifiTetherStatus::failed, QString(), none, {"Connection lost, retrying…", StatusTone::error}},
    };
    for (const Case &row : table) {
        // An absent error is printed as "-", which keeps it apart from the empty one in the trace.
        SCOPED_TRACE(wifiTetherStatusName(row.status).toStdString() + " " + row.error.value_or("-").toStdString());
        EXPECT_EQ(wifiStatusLine(row.status, row.error, row.camera), row.line);
    }
}

TEST_F(Held, TheSwitchShowsTheStoredChoiceAndTurnsTheTetherOnAndOff)
{
    start();
    auto &section = showAlone(std::make_unique<WifiTetherSection>(controller()), QSize(420, 80));
    auto *toggle = section.findChild<SwitchRow *>("wifi-switch");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(section.findChild<QLabel *>("wifi-status")->text(), "Off");
    EXPECT_EQ(section.findChild<QToolButton *>("wifi-info")->toolTip(), "How to connect");

    QTest::mouseClick(toggle, Qt::LeftButton);
    // The click only begins the switch-over, so the tether's state is awaited, not read at once.
    ASSERT_TRUE(processEventsUntil([&] { return controller().wifi().running(); }));
    EXPECT_EQ(prefs_.truth(AppController::kWifiTetherKey), true);
    // The label is polled separately, since its text may change later than running(). No camera
    // listens on the rig's port, so the tether has nothing to connect to and the line stays at
    // waiting.
    ASSERT_TRUE(processEventsUntil(
        [&] { return section.findChild<QLabel *>("wifi-status")->text() == "Waiting for the camera…"; }));
    EXPECT_TRUE(toggle->isChecked());

    // The second click goes the whole way back: the tether stops, the stored choice becomes false,
    // and both label and switch return to off.
    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_TRUE(processEventsUntil([&] { return !controller().wifi().running(); }));
    EXPECT_EQ(prefs_.truth(AppController::kWifiTetherKey), false);
    EXPECT_TRUE(processEventsUntil([&] { return section.findChild<QLabel *>("wifi-status")->text() == "Off"; }));
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(Held, TheInfoButtonOpensTheConnectionSheetNamingTheUsbCamera)
{
    start();
    // The camera's name travels over the messenger link and is awaited before the section is
    // built, so it is already known when the sheet writes its first step.
    cameraHost_.sendStatus(QStringLiteral("ready"), {{"name", "X-H2"}});
    ASSERT_TRUE(processEventsUntil([&] { return controller().camera().cameraName() == QStringLiteral("X-H2"); }));
    auto &routes = showAlone(std::make_unique<RouteStack>(), QSize(800, 900));
    auto *section = new WifiTetherSection(controller());
    routes.setRoot(section);
    drainEvents();
    QTest::mouseClick(section->findChild<QToolButton *>("wifi-info"), Qt::LeftButton);
    drainEvents();
    ConnectInfoSheet *sheet = section->infoSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(routes.isTop(sheet));
    const auto texts = sheet->findChildren<QLabel *>("connect-step-text");
    // Fatal on a wrong count, because the first entry is indexed right after.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0]->text(),
              "Join X-H2 to the same network as this computer: your router, or this computer's hotspot.");
    // The tether was never switched on in this test, so its log is empty. The log label still
    // exists but is hidden.
    EXPECT_FALSE(sheet->findChild<QLabel *>("connect-log")->isVisibleTo(sheet)) << "no log yet";
}

} // namespace
