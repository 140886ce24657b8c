/*
 * Keeps the kiosk's settings in memory and stores them in two places: plain values as one JSON
 * object in the preferences, the staff PIN and the kiosk key in the credential store. load() reads
 * the object first and then each secret, where a value from the store wins over a legacy copy in
 * the object. update() checks the changes and passes them to save(), which writes to both places.
 * A legacy copy leaves the object only when the store holds the secret or the secret is cleared.
 * If the store fails, the values in memory stay in use.
 */
#include "kiosk/settings/kiosk_settings.h"

#include "base/json_read.h"
#include "base/json_text.h"
#include "base/preferences.h"
#include "kiosk/settings/kiosk_log.h"
#include "l10n/tr.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

namespace lumivare {

namespace {

constexpr qint64 kMinIdleSeconds = 30;
constexpr qint64 kMaxIdleSeconds = 600;

// A missing key and a null both mean "not set", so the caller keeps its value. Any other type
// throws, which ends the reading in readObject().
std::optional<bool> readBool(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isBool())
        throw json::TypeError(QStringLiteral("\"%1\" is not a truth value").arg(key));
    return value.toBool();
}

// One wrong item rejects the whole list: ["a", 1] throws, and the caller keeps the list it had.
std::optional<QStringList> readTexts(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray())
        throw json::TypeError(QStringLiteral("\"%1\" is not a list").arg(key));
    QStringList texts;
    for (const QJsonValue item : value.toArray()) {
        if (!item.isString())
            throw json::TypeError(QStringLiteral("\"%1\" is not a list of texts").arg(key));
        texts.append(item.toString());
    }
    return texts;
}

// A legacy secret of the stored object, read on its own so that damage elsewhere in the
// object never makes it unreadable (and so lost at the next save).
std::optional<QString> legacySecret(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// Tells whether a text can serve as the staff PIN: "0123" passes, "123" and "12a4" do not.
bool isPin(const QString &text)
{
    static const QRegularExpression pin(QStringLiteral("^[0-9]{4,8}$"));
    return pin.match(text).hasMatch();
}

// Brings each amount into 0 to 1: 1.4 becomes 1 and -0.2 becomes 0.
QMap<QString, double> clampedBeauty(const QMap<QString, double> &beauty)
{
    QMap<QString, double> clamped;
    for (auto it = beauty.cbegin(); it != beauty.cend(); ++it)
        clamped.insert(it.key(), std::clamp(it.value(), 0.0, 1.0));
    return clamped;
}

} // namespace

KioskSettings::KioskSettings(Preferences &preferences, CredentialStore &credentials, KioskBuildDefaults defaults,
                             QObject *parent)
    : QObject(parent), preferences_(preferences), defaults_(std::move(defaults)), pinItem_(credentials, kStaffPinItem),
      keyItem_(credentials, kKioskKeyItem)
{
    // These values hold until load() has read the stored ones. They come from the member, since
    // the parameter has been moved from.
    staffPin_ = defaults_.staffPin;
    apiBase_ = defaults_.apiBase;
}

KioskSettings::~KioskSettings() = default;

// Compared as a whole with the stored list in readObject(), so both the ids and their order must
// stay as they are for the migration to work.
QStringList KioskSettings::oldDefaultLookIds()
{
    return {QString(), "film-warm", "bright-airy", "bright-pastel", "bw-classic"};
}

QStringList KioskSettings::currentDefaultLookIds()
{
    return {QString(),       "booth-korean",        "portrait-soft", "booth-peach", "bright-airy",
            "bright-pastel", "natural-crisp",       "booth-cool",    "booth-flash", "film-warm",
            "film-vintage",  "film-classic-chrome", "moody-teal",    "bw-classic",  "bw-dramatic"};
}

std::optional<QString> KioskSettings::credentialProblem() const
{
    if (!credentialsFailed_)
        return std::nullopt;
    return l10n::tr("The system keyring is locked or not available, so the staff PIN and the kiosk key are kept "
                    "only until Lumivare closes. Unlock the keyring (or install one, such as GNOME Keyring) and "
                    "start Lumivare again.");
}

// Takes over what the stored text holds. Values are set one by one, so a value of the wrong type
// keeps those read before it and leaves the later ones as they were. Text that is not a JSON
// object changes nothing.
void KioskSettings::readObject(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return;
    const QJsonObject object = document.object();
    legacyPin_ = legacySecret(object, u"staffPin");
    legacyKey_ = legacySecret(object, u"kioskKey");
    try {
        if (const auto pin = json::readText(object, u"staffPin"))
            staffPin_ = *pin;
        if (const auto idle = json::readInteger(object, u"idleSeconds"))
            idleSeconds_ = *idle;
        if (const auto looks = readTexts(object, u"lookIds"))
            lookIds_ = *looks;
        // A stored address that was once a default moves on to the current default; any other
        // address is kept.
        if (const auto base = json::readText(object, u"apiBase"))
            apiBase_ = defaults_.retiredApiBases.contains(*base) ? defaults_.apiBase : *base;
        if (const auto key = json::readText(object, u"kioskKey"))
            kioskKey_ = key->trimmed();
        if (const auto mode = json::readText(object, u"startMode"))
            startMode_ = *mode;
        if (const auto open = readBool(object, u"autoOpen"))
            autoOpen_ = *open;
        if (const auto video = readBool(object, u"recordVideo"))
            recordVideo_ = *video;
        if (const auto remote = readBool(object, u"remoteShutter"))
            remoteShutter_ = *remote;
        if (const auto look = json::readText(object, u"defaultLookId"))
            defaultLookId_ = *look;
        if (const auto theme = json::readText(object, u"themeId"))
            themeId_ = *theme;
        if (const auto beauty = json::readObject(object, u"defaultBeauty")) {
            QMap<QString, double> amounts;
            // An entry that is not a number is skipped, so it costs neither the other amounts nor
            // the settings after it.
            for (auto it = beauty->begin(); it != beauty->end(); ++it)
                if (it.value().isDouble())
                    amounts.insert(it.key(), it.value().toDouble());
            defaultBeauty_ = clampedBeauty(amounts);
        }
    } catch (const json::TypeError &) {
        return; // read as far as it is sound; the look list is not migrated
    }
    // Only a list equal to the old default is replaced. One that differs by a single id, or just
    // in order, counts as chosen and stays.
    if (lookIds_ == oldDefaultLookIds())
        lookIds_ = currentDefaultLookIds();
}

QCoro::Task<> KioskSettings::load()
{
    QPointer<KioskSettings> self(this);
    // Must be set before the secrets are read, because loadSecret() may call writeObject(), which
    // does nothing until then.
    loaded_ = true;
    readObject(preferences_.text(kKioskSettingsKey).value_or(QStringLiteral("{}")));
    // Applied once more because readObject() may have stopped early: an "idleSeconds" of the wrong
    // type, for example, ends the reading before the kiosk key's turn.
    if (legacyKey_)
        kioskKey_ = legacyKey_->trimmed();
    if (legacyPin_)
        staffPin_ = *legacyPin_;

    co_await loadSecret(pinItem_, staffPin_, legacyPin_);
    if (!self)
        co_return;
    // The PIN pad enters only digits: a damaged PIN would lock the staff out for good.
    if (!isPin(staffPin_)) {
        qCWarning(lcKiosk) << "the stored staff PIN is not 4 to 8 digits; the build's default PIN is in force";
        // This changes only the value in memory; the store gets it with the next save().
        staffPin_ = defaults_.staffPin;
    }
    co_await loadSecret(keyItem_, kioskKey_, legacyKey_);
    if (!self)
        co_return;
    emit changed();
}

// Settles one secret. A value in the store wins; with none there, the value in hand is stored. If
// the store cannot be read, both the value and the legacy copy stay. Both references lead to
// members of this object, so they may be used after the wait only once self has been checked.
QCoro::Task<> KioskSettings::loadSecret(SecretItem &item, QString &value, std::optional<QString> &legacy)
{
    QPointer<KioskSettings> self(this);
    std::optional<QString> stored;
    try {
        stored = co_await item.read();
    } catch (const CredentialStoreError &e) {
        if (self)
            credentialsFailed(e.message());
        co_return;
    }
    if (!self)
        co_return;
    if (stored) {
        // Comparing addresses tells which of the two secrets this is; the PIN is taken as stored.
        value = &value == &kioskKey_ ? stored->trimmed() : *stored; // the key is always kept trimmed
        if (legacy) {
            legacy.reset(); // the store holds the item: the copy in the preferences is spent
            writeObject();
        }
        co_return;
    }
    // Nothing in the store yet: the legacy value, or the built-in PIN, goes there now.
    if (!value.isEmpty())
        storeSecret(item, value, legacy);
}

void KioskSettings::storeSecret(SecretItem &item, const QString &value, std::optional<QString> &legacy)
{
    // A cleared secret does not wait for the store: a legacy copy left in the preferences would
    // bring it back at the next load.
    if (value.isEmpty() && legacy) {
        legacy.reset(); // a cleared secret is gone everywhere at once
        writeObject();
    }
    QPointer<KioskSettings> self(this);
    // Points to legacyPin_ or legacyKey_ of this object, so the callback may follow it only after
    // checking self.
    std::optional<QString> *legacySlot = &legacy;
    item.store(value, [self, legacySlot](const std::optional<QString> &error) {
        if (!self)
            return;
        // After an error the legacy copy stays, so that the secret is still in the preferences at
        // the next start.
        if (error) {
            self->credentialsFailed(*error);
        } else if (*legacySlot) {
            legacySlot->reset(); // confirmed by the store: now it may leave the preferences
            self->writeObject();
        }
    });
}

void KioskSettings::credentialsFailed(const QString &error)
{
    // Only the first failure is logged and announced; changed() lets listeners pick up
    // credentialProblem().
    if (credentialsFailed_)
        return;
    credentialsFailed_ = true;
    QStringList kept;
    // Collects the names of the secrets still held in the preferences; the log shows these names,
    // not the values.
    if (legacyPin_)
        kept << QStringLiteral("staff PIN");
    if (legacyKey_)
        kept << QStringLiteral("kiosk key");
    if (kept.isEmpty())
        qCDebug(lcKiosk).noquote() << "credential store unavailable:" << error;
    else
        qCDebug(lcKiosk).noquote() << "credential store unavailable:" << error
                                   << "- left in the preferences until it works:" << kept.join(", ");
    emit changed();
}

// Takes over the fields that are set and then saves. A PIN or a start mode that does not pass its
// check is dropped without a message, while the other changes still apply.
void KioskSettings::update(const KioskSettingsUpdate &changes)
{
    if (changes.staffPin && isPin(*changes.staffPin))
        staffPin_ = *changes.staffPin;
    // Runs even when the idle time is not among the changes. readObject() does not limit the
    // value, so a stored 10 becomes 30 at the next update, and 900 becomes 600.
    idleSeconds_ = std::clamp(changes.idleSeconds.value_or(idleSeconds_), kMinIdleSeconds, kMaxIdleSeconds);
    if (changes.lookIds)
        lookIds_ = *changes.lookIds;
    if (changes.kioskKey)
        kioskKey_ = changes.kioskKey->trimmed();
    if (changes.startMode && (*changes.startMode == u"selfbooth" || *changes.startMode == u"editor"))
        startMode_ = *changes.startMode;
    if (changes.autoOpen)
        autoOpen_ = *changes.autoOpen;
    if (changes.recordVideo)
        recordVideo_ = *changes.recordVideo;
    if (changes.remoteShutter)
        remoteShutter_ = *changes.remoteShutter;
    if (changes.defaultLookId)
        defaultLookId_ = *changes.defaultLookId;
    if (changes.themeId)
        themeId_ = *changes.themeId;
    if (changes.defaultBeauty)
        defaultBeauty_ = clampedBeauty(*changes.defaultBeauty);
    save();
}

void KioskSettings::save()
{
    // Before load() the members hold defaults, and writing them would replace the stored settings.
    // A change made that early stays in memory but is still announced.
    if (loaded_) {
        writeObject();
        // The credential store answers through a callback, so a legacy copy may still be in the
        // object just written; storeSecret() writes it again once the copy can go.
        storeSecret(pinItem_, staffPin_, legacyPin_);
        storeSecret(keyItem_, kioskKey_, legacyKey_);
    }
    emit changed();
}

void KioskSettings::writeObject()
{
    if (!loaded_)
        return;
    json::Array looks;
    for (const QString &id : lookIds_)
        looks.add(id);
    json::Object beauty;
    for (auto it = defaultBeauty_.cbegin(); it != defaultBeauty_.cend(); ++it)
        beauty.add(it.key(), it.value());
    // The object is built anew from the members and replaces the stored text. A new setting must
    // therefore be added here as well as in readObject(), or it is lost at the next write.
    json::Object object;
    object.add("idleSeconds", idleSeconds_)
        .add("lookIds", std::move(looks))
        .add("apiBase", apiBase_)
        .add("startMode", startMode_)
        .add("autoOpen", autoOpen_)
        .add("recordVideo", recordVideo_)
        .add("remoteShutter", remoteShutter_)
        .add("defaultLookId", defaultLookId_)
        .add("defaultBeauty", std::move(beauty))
        .add("themeId", themeId_);
    // Secrets of an earlier version stay where they were until the credential store holds them.
    if (legacyPin_)
        object.add("staffPin", *legacyPin_);
    if (legacyKey_)
        object.add("kioskKey", *legacyKey_);
    preferences_.setText(kKioskSettingsKey, QString::fromUtf8(json::write(object)));
}

} // namespace lumivare
