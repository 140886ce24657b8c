/*
 * Works out whether to animate from two optional answers, one for reduced motion and one for
 * GNOME's switch. start subscribes to the portal and reads both keys; answers and later changes go
 * through take, which stores them and lets update combine them. The gsettings read is used only
 * when the portal cannot be followed or neither key brings a value.
 */
#include "platform/desktop_animation.h"

#include "platform/desktop_settings.h"

namespace lumivare {

namespace {

using desktop_settings::kAppearanceGroup;
const QString &kGnomeGroup = desktop_settings::kGnomeInterfaceGroup;
const QString kReducedMotionKey = QStringLiteral("reduced-motion");
const QString kEnableAnimationsKey = QStringLiteral("enable-animations");

} // namespace

DesktopAnimation::DesktopAnimation(QObject *parent) : QObject(parent) {}

std::optional<bool> DesktopAnimation::enabledFromReducedMotion(const QVariant &value)
{
    const QVariant plain = desktop_settings::unwrapPortalValue(value);
    // The type is checked first because QVariant would convert others: a true would become 1 and
    // read as a wish for less motion.
    if (plain.metaType() != QMetaType::fromType<uint>() && plain.metaType() != QMetaType::fromType<int>())
        return std::nullopt;
    switch (plain.toUInt()) {
    case 0:
        return true;
    case 1:
        return false;
    default:
        return std::nullopt;
    }
}

std::optional<bool> DesktopAnimation::enabledFromGnomeValue(const QVariant &value)
{
    const QVariant plain = desktop_settings::unwrapPortalValue(value);
    if (plain.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return plain.toBool();
}

std::optional<bool> DesktopAnimation::enabledFromGnomeSetting(const QString &output)
{
    const QString value = output.trimmed();
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return std::nullopt;
}

void DesktopAnimation::setAnimationsEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    emit changed();
}

void DesktopAnimation::update()
{
    // An empty optional differs from both true and false, so an unknown source never turns
    // animations off. Reduced motion false with GNOME's switch false still gives off.
    setAnimationsEnabled(reducedMotion_ != true && gnomeEnabled_ != false);
}

void DesktopAnimation::start()
{
    if (started_)
        return;
    started_ = true;
    // The slot is named by a string, so renaming it or changing its parameter breaks the
    // connection at run time, not at compile time.
    if (!desktop_settings::followPortal(this, SLOT(portalSettingChanged(QDBusMessage)))) {
        readGnomeSetting();
        return;
    }
    readPortalKey(kAppearanceGroup, kReducedMotionKey);
    readPortalKey(kGnomeGroup, kEnableAnimationsKey);
}

void DesktopAnimation::readPortalKey(const QString &group, const QString &key)
{
    // Counted before the request goes out, so its answer always finds itself in the count.
    ++pendingReads_;
    desktop_settings::readPortalSetting(this, group, key,
                                        [this, key](std::optional<QVariant> value) { portalAnswered(key, value); });
}

void DesktopAnimation::portalAnswered(const QString &key, const std::optional<QVariant> &value)
{
    if (value) {
        portalAnswered_ = true;
        take(key, *value);
    }
    // The last answer decides on the fallback. If the first of two is empty, the count goes from 2
    // to 1; if the second has a value, it reaches 0 with portalAnswered_ set and gsettings is not
    // asked. A value that take cannot interpret still counts as an answer.
    if (--pendingReads_ == 0 && !portalAnswered_)
        readGnomeSetting();
}

void DesktopAnimation::take(const QString &key, const QVariant &value)
{
    if (key == kReducedMotionKey) {
        const auto enabled = enabledFromReducedMotion(value);
        // Stored the other way round: enabled true becomes reduced false. An unknown value clears
        // what was known before.
        reducedMotion_ = enabled ? std::optional<bool>(!*enabled) : std::nullopt;
    } else if (key == kEnableAnimationsKey)
        gnomeEnabled_ = enabledFromGnomeValue(value);
    update();
}

void DesktopAnimation::portalSettingChanged(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 3)
        return;
    const QString group = arguments[0].toString();
    const QString key = arguments[1].toString();
    if ((group == kAppearanceGroup && key == kReducedMotionKey) ||
        (group == kGnomeGroup && key == kEnableAnimationsKey))
        take(key, arguments[2]);
}

void DesktopAnimation::readGnomeSetting()
{
    // Without an answer, animate.
    desktop_settings::readGsettings(this, kGnomeGroup, kEnableAnimationsKey, [this](const QString &output) {
        // Any other output leaves the state as it was.
        if (const auto enabled = enabledFromGnomeSetting(output)) {
            gnomeEnabled_ = enabled;
            update();
        }
    });
}

} // namespace lumivare
