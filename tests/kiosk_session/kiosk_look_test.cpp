// The look in force decides the steps of a session: a look the studio set at the backend beats
// the booth's own setting as soon as the account has been refreshed.

#include "kiosk_rig.h"

#include "cloud/account/kiosk_account.h"

#include <QJsonObject>

namespace lumivare::testing {
namespace {

class KioskLookTest : public KioskRig {};

TEST_F(KioskLookTest, TheStudiosLookChoosesWhichStepsFollowAFoundPin)
{
    struct Case {
        const char *setting;
        const char *studioLook; // nullptr: the studio has chosen none
        KioskStep after;
    };
    const Case cases[] = {
        {"classic", "mirelo", KioskStep::shooting}, // no order step, no style step
        {"mirelo", "classic", KioskStep::order},    {"christmas", nullptr, KioskStep::style}, // no order step
        {"mirelo", nullptr, KioskStep::shooting},   {"classic", "no-such-look", KioskStep::order},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " / " + (c.studioLook ? c.studioLook : "none"));
        app_->kiosk().update({.recordVideo = false, .themeId = QString::fromLatin1(c.setting)});
        ASSERT_TRUE(processEventsUntil([&] { return !app_->account().refreshing(); }));
        if (c.studioLook)
            backend_.account.insert(u"themeInUse", QJsonObject{{"kiosk", c.studioLook}, {"guest", "classic"}});
        else
            backend_.account.remove(u"themeInUse");
        await(app_->account().refresh());
        ASSERT_TRUE(app_->account().account());
        ASSERT_EQ(app_->account().account()->themeInUse.has_value(), c.studioLook != nullptr);

        const QString pin = QStringLiteral("%1").arg(4100 + n++);
        addOrder(pin, QStringLiteral("LV-%1").arg(n));
        EXPECT_EQ(await(kiosk().enterPin(pin)), std::nullopt);
        EXPECT_EQ(kiosk().step(), c.after);
        EXPECT_EQ(kiosk().customerStyle(), c.after != KioskStep::shooting);
        kiosk_.reset();
        advance(1min);
    }
}

} // namespace
} // namespace lumivare::testing
