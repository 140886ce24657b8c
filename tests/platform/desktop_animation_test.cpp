/*
 * Checks how desktop settings become one answer: may the app animate? Static readers turn raw
 * values into true, false or no answer, and portalSettingChanged applies them to a live object.
 * That object remembers two settings separately, and animations run only while neither forbids
 * them. No bus is needed, because the messages are built here and handed straight to the object.
 */
#include "platform/desktop_animation.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumivare;

namespace {

QDBusMessage settingChanged(const QString &group, const QString &key, const QVariant &value)
{
    // The arguments follow the portal signal's layout: group, key, then the value inside a D-Bus
    // variant.
    QDBusMessage message = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                      "org.freedesktop.portal.Settings", "SettingChanged");
    message << group << key << QVariant::fromValue(QDBusVariant(value));
    return message;
}

TEST(DesktopAnimation, ReadsThePortalAndGnomeValues)
{
    const auto wrapped = [](const QVariant &value) { return QVariant::fromValue(QDBusVariant(value)); };
    // The sense is reversed: 0 asks for no reduction, so animations stay on, and 1 turns them off.
    // Another number or another type gives no answer instead of a guess.
    EXPECT_EQ(DesktopAnimation::enabledFromReducedMotion(wrapped(0u)), true);
    EXPECT_EQ(DesktopAnimation::enabledFromReducedMotion(wrapped(1u)), false);
    EXPECT_EQ(DesktopAnimation::enabledFromReducedMotion(wrapped(5u)), std::nullopt);
    EXPECT_EQ(DesktopAnimation::enabledFromReducedMotion(wrapped(QString("1"))), std::nullopt);
    // The value may sit inside one variant or two, and both must unwrap to the same bool.
    EXPECT_EQ(DesktopAnimation::enabledFromGnomeValue(wrapped(wrapped(false))), false);
    EXPECT_EQ(DesktopAnimation::enabledFromGnomeValue(wrapped(true)), true);
    EXPECT_EQ(DesktopAnimation::enabledFromGnomeValue(wrapped(1u)), std::nullopt);

    // The text form comes with a line end, and an error message in its place must not count as
    // false.
    EXPECT_EQ(DesktopAnimation::enabledFromGnomeSetting("false\n"), false);
    EXPECT_EQ(DesktopAnimation::enabledFromGnomeSetting("true\n"), true);
    EXPECT_EQ(DesktopAnimation::enabledFromGnomeSetting("No such key \"enable-animations\""), std::nullopt);
}

// Either source asking for no animation turns animations off; both must allow them again.
TEST(DesktopAnimation, FollowsBothPortalKeys)
{
    DesktopAnimation desktop;
    QSignalSpy changed(&desktop, &DesktopAnimation::changed);
    EXPECT_TRUE(desktop.animationsEnabled()) << "animate until told otherwise";

    desktop.portalSettingChanged(settingChanged("org.gnome.desktop.interface", "enable-animations", false));
    EXPECT_FALSE(desktop.animationsEnabled());
    desktop.portalSettingChanged(settingChanged("org.freedesktop.appearance", "reduced-motion", 1u));
    desktop.portalSettingChanged(settingChanged("org.gnome.desktop.interface", "enable-animations", true));
    EXPECT_FALSE(desktop.animationsEnabled()) << "reduced motion still asked for";
    desktop.portalSettingChanged(settingChanged("org.freedesktop.appearance", "reduced-motion", 0u));
    EXPECT_TRUE(desktop.animationsEnabled());

    desktop.portalSettingChanged(settingChanged("org.freedesktop.appearance", "color-scheme", 1u));
    desktop.portalSettingChanged(settingChanged("org.gnome.desktop.a11y", "enable-animations", false));
    EXPECT_TRUE(desktop.animationsEnabled()) << "other keys are not ours";
    // Six messages arrived but the answer flipped only twice: off at the first, on again at the
    // fourth.
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
