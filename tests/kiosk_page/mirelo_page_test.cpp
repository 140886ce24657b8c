// The kiosk page under the Mirelo look: a whole session typed on the keyboard shows the Mirelo
// welcome and QR screens, and the page's staff keys and the staff PIN over the screen keep the
// customer's code as it is.

#include "camera/shutter.h"
#include "kiosk/screens/kiosk_shooting_screen.h"
#include "kiosk/skins/kiosk_code_entry.h"
#include "kiosk/skins/mirelo_qr_screen.h"
#include "kiosk/skins/mirelo_welcome_screen.h"
#include "page_rig.h"

#include <QDir>

namespace lumivare::testing {
namespace {

// Puts every test under the Mirelo look, where the code comes from the keyboard, so these tests
// are about which part of the page gets the keys.
class MireloPage : public PageRig {
protected:
    void SetUp() override
    {
        PageRig::SetUp();
        app_->kiosk().update({.themeId = QStringLiteral("mirelo")});
    }

    // Null while another screen is up, which lets the same call serve as a check, as a wait and as
    // access to the code entry.
    MireloWelcomeScreen *welcome() const { return qobject_cast<MireloWelcomeScreen *>(page_->screen()); }
};

TEST_F(MireloPage, AWholeSessionTypedOnTheKeyboardShowsTheMireloScreens)
{
    app_->tether().setCountdown(0);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(welcome());
    addOrder(QStringLiteral("975310"), QStringLiteral("LV-9753"));
    ASSERT_NO_FATAL_FAILURE(typeKeys(QStringLiteral("975310")));
    // The sixth digit doesn't send the code in this look: it stays in the entry until Return is
    // pressed.
    EXPECT_EQ(welcome()->entry().code(), QStringLiteral("975310"));
    press(Qt::Key_Return);
    // This look has no order screen: the booking is redeemed at once.
    ASSERT_TRUE(processEventsUntil([this] { return controller().step() != KioskStep::welcome; }));
    // The session may be at the style step or already past it, so the sample is answered only if
    // that step is there.
    if (controller().step() == KioskStep::style) {
        ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") >= 1; }));
        host_.sendShot(writeJpeg(QDir(*controller().sessionFolder()).filePath("DSC_9000.jpg")));
        ASSERT_TRUE(processEventsUntil([&] { return controller().sample() && !controller().sampling(); }));
        click(QStringLiteral("kiosk-style-start"));
    }
    ASSERT_TRUE(processEventsUntil([this] { return qobject_cast<ShootingScreen *>(page_->screen()); }));
    drainEvents();
    // Counted after the sample, if there was one, so the wait below sees the shutter's own
    // capture.
    const int calls = host_.callCount("capture");
    click(QStringLiteral("kiosk-shutter"));
    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") == calls + 1; }));
    host_.sendShot(writeJpeg(QDir(*controller().sessionFolder()).filePath(QStringLiteral("DSC_0001.jpg"))));
    ASSERT_TRUE(processEventsUntil([&] { return controller().shots().size() == 1; }));
    // The shot is listed before the shutter is necessarily done, so both are waited for before the
    // session is ended.
    ASSERT_TRUE(processEventsUntil([this] { return !app_->shutter().busy(); }));
    drainEvents();
    click(QStringLiteral("kiosk-shoot-done"));
    click(QStringLiteral("kiosk-end-ok"));
    ASSERT_TRUE(processEventsUntil([this] { return qobject_cast<MireloQrScreen *>(page_->screen()); }));
    drainEvents();
    EXPECT_TRUE(shown(QStringLiteral("kiosk-online-code")));
    EXPECT_TRUE(shown(QStringLiteral("kiosk-online-qr")));

    // Leaves by the button instead of waiting for the QR screen's time to run out.
    click(QStringLiteral("kiosk-qr-done"));
    ASSERT_TRUE(processEventsUntil([this] { return welcome() != nullptr; }));
    EXPECT_EQ(controller().step(), KioskStep::welcome);
    EXPECT_TRUE(welcome()->entry().code().isEmpty()) << "the next customer starts afresh";
}

// A complete code is waiting, so a Return that reached the welcome screen would send it. That
// makes this the case in which a key going to the wrong place has a visible effect.
TEST_F(MireloPage, CtrlEnterOpensStaffAccessAndTheStaffPinKeepsTheTypedDigits)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(welcome());
    ASSERT_NO_FATAL_FAILURE(typeKeys(QStringLiteral("123456")));
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(keyed(QStringLiteral("staff-pin-dialog"))) << "the page's staff shortcut";
    // Ctrl+Return must not count as a plain Return as well: no lookup is made and the step stays.
    EXPECT_EQ(backend_.countOf("POST", "/kiosk/lookup"), 0);
    EXPECT_EQ(controller().step(), KioskStep::welcome);

    // Digits, Delete and Return each mean something to the welcome screen too. Had they got
    // through, the code would no longer be "123456" or a lookup would have been sent.
    ASSERT_NO_FATAL_FAILURE(typeKeys(QStringLiteral("98")));
    press(Qt::Key_Delete);
    press(Qt::Key_Return);
    EXPECT_EQ(welcome()->entry().code(), QStringLiteral("123456")) << "the staff PIN takes the keys";
    EXPECT_EQ(backend_.countOf("POST", "/kiosk/lookup"), 0);
}

} // namespace
} // namespace lumivare::testing
