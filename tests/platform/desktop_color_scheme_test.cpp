#include "fake_settings_portal.h"
#include "platform/desktop_color_scheme.h"
#include "support/event_loop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumivare;
using lumivare::testing::processEventsUntil;

namespace {

TEST(DesktopColorScheme, ReadsThePortalAndGnomeValues)
{
    EXPECT_EQ(DesktopColorScheme::darkFromPortal(0), false);
    EXPECT_EQ(DesktopColorScheme::darkFromPortal(1), true);
    EXPECT_EQ(DesktopColorScheme::darkFromPortal(2), false);
    EXPECT_EQ(DesktopColorScheme::darkFromPortal(7), std::nullopt);

    EXPECT_EQ(DesktopColorScheme::darkFromGnomeSetting("'prefer-dark'\n"), true);
    EXPECT_EQ(DesktopColorScheme::darkFromGnomeSetting("'prefer-light'\n"), false);
    EXPECT_EQ(DesktopColorScheme::darkFromGnomeSetting("'default'"), false);
    EXPECT_EQ(DesktopColorScheme::darkFromGnomeSetting("No such key \"color-scheme\""), std::nullopt);
}

// Against a settings portal of our own on the session bus (the test script's private bus).
TEST(DesktopColorScheme, FollowsTheSettingsPortal)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        GTEST_SKIP() << "no session bus";
    lumivare::testing::FakeSettingsPortal portal;
    portal.colorScheme = 1;
    if (!bus.registerObject("/org/freedesktop/portal/desktop", &portal,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerService("org.freedesktop.portal.Desktop"))
        GTEST_SKIP() << "a settings portal runs on this bus already";

    DesktopColorScheme desktop;
    QSignalSpy changed(&desktop, &DesktopColorScheme::changed);
    desktop.start();
    ASSERT_TRUE(processEventsUntil([&] { return desktop.prefersDark(); }));
    EXPECT_EQ(portal.reads, 1);
    EXPECT_EQ(changed.count(), 1);

    // Our own portal answers without a trip through the bus daemon; one call to the daemon makes
    // sure it has taken the reader's subscription (sent before) before the signal goes out.
    ASSERT_TRUE(bus.interface()->isServiceRegistered("org.freedesktop.portal.Desktop").value());
    emit portal.SettingChanged("org.freedesktop.appearance", "color-scheme", QDBusVariant(QVariant(2u)));
    ASSERT_TRUE(processEventsUntil([&] { return !desktop.prefersDark(); }));
    emit portal.SettingChanged("org.gnome.desktop.interface", "color-scheme", QDBusVariant(QVariant(1u)));
    lumivare::testing::drainEvents();
    EXPECT_FALSE(desktop.prefersDark());

    bus.unregisterService("org.freedesktop.portal.Desktop");
    bus.unregisterObject("/org/freedesktop/portal/desktop");
}

} // namespace
