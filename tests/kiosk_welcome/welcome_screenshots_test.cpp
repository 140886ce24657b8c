// The welcome screen and the staff dialogs over it, in each state, at 1280 x 800 and 1080 x 1920,
// in English and Vietnamese, written as PNG files under the build folder's "screenshots" for a
// person to look at.
#include "cloud/account/kiosk_account.h"
#include "kiosk/staff/staff_menu.h"
#include "kiosk/staff/staff_pin_dialog.h"
#include "l10n/language.h"
#include "welcome_rig.h"

#include <QDir>

#include <gtest/gtest.h>

namespace lumivare::testing {
namespace {

using WelcomeScreenshots = WelcomeRig;

TEST_F(WelcomeScreenshots, EveryStateInBothLanguagesAndShapes)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    addOrder("246802", "LV-24");
    for (const auto &[language, code] :
         {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
        for (const QSize window : {QSize(1280, 800), QSize(1080, 1920)}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(code).arg(window.width()).toStdString());
            // The language is set before open(), so the screen is built in it and needs no switch.
            l10n::Language::instance().set(language);
            open(window);
            const auto shoot = [&](const char *state) {
                drainEvents(20);
                const QImage image = canvas_->grab().toImage();
                // grab() delivers device pixels, so this equality needs a pixel ratio of 1. A
                // failed ASSERT leaves only the lambda, and the later states are still shot.
                ASSERT_EQ(image.size(), window);
                // The error state in Vietnamese on the tall window becomes
                // kiosk-welcome-error-vi-1080x1920.png, so no two rounds write the same file.
                const QString file = QStringLiteral("kiosk-welcome-%1-%2-%3x%4.png")
                                         .arg(QString::fromLatin1(state), QString::fromLatin1(code))
                                         .arg(window.width())
                                         .arg(window.height());
                EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
            };
            shoot("plain");

            type("111111");
            ASSERT_TRUE(processEventsUntil([this] { return screen_->error().has_value(); }));
            // The shake lasts 420 ms, so after 500 the dots are at rest and the picture comes out
            // the same on every run.
            clock_.advance(std::chrono::milliseconds(500));
            shoot("error");

            // Without the held reply the lookup could end before the picture is taken.
            backend_.script("POST", "/kiosk/lookup", HttpReply::error(404, "No booking has this PIN.").heldHead());
            type("222222");
            ASSERT_TRUE(processEventsUntil([this] { return backend_.heldHeads() == 1; }));
            shoot("busy");
            backend_.releaseHeads();
            ASSERT_TRUE(processEventsUntil([this] { return !kiosk().busy(); }));

            // The key is kept from before the rejection and put back at the end of the round, so
            // the next language or size starts without the account problem.
            const QString key = app_->kiosk().kioskKey();
            app_->account().keyRejected();
            shoot("account-problem");

            auto pin = StaffPinDialog::ask(*canvas_->routes(), QStringLiteral("2468"));
            drainEvents();
            // 1357 differs from the 2468 given to ask(), which brings up the wrong-PIN state. The
            // clicks go through clickWithin() because the welcome keypad underneath uses the same
            // keys.
            for (const char *digit : {"pin-1", "pin-3", "pin-5", "pin-7"})
                clickWithin(QStringLiteral("staff-pin-dialog"), QString::fromLatin1(digit));
            shoot("staff-pin-wrong");
            clickInCanvas(*canvas_, QStringLiteral("staff-pin-close"));
            drainEvents();

            auto menu = StaffMenu::choose(*canvas_->routes(), kiosk());
            drainEvents();
            shoot("staff-menu");
            clickInCanvas(*canvas_, QStringLiteral("kiosk-staff-cancel"));
            drainEvents();

            app_->kiosk().update({.kioskKey = key});
            canvas_.reset();
            drainEvents();
        }
    }
}

} // namespace
} // namespace lumivare::testing
