/*
 * Turns the running event into one JSON text under a single preference key and back again. Saving
 * writes three members and loading looks for the same three names, so a name changed on one side
 * must change on the other.
 */
#include "event/saved_event.h"

#include "base/json_read.h"
#include "base/json_text.h"
#include "base/preferences.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace lumivare {
namespace {

const QString kCurrentEventKey = QStringLiteral("event.current");

} // namespace

std::optional<SavedEvent> SavedEvent::load(const Preferences &preferences)
{
    const std::optional<QString> text = preferences.text(kCurrentEventKey);
    if (!text)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    // Text that does not parse gives a null document, which is no object either, so both cases end
    // here.
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    try {
        const std::optional<QJsonObject> event = json::readObject(object, u"event");
        const std::optional<QJsonObject> setup = json::readObject(object, u"setup");
        // Both parts are required, while a missing print count merely reads as 0.
        if (!event || !setup)
            return std::nullopt;
        SavedEvent saved{StudioEvent::fromJson(*event), EventSetup::fromJson(*setup),
                         json::readInteger(object, u"prints").value_or(0)};
        // A stored count of -3 becomes 0.
        saved.prints = qMax<qint64>(saved.prints, 0);
        return saved;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void SavedEvent::save(Preferences &preferences) const
{
    json::Object object;
    object.add(QStringLiteral("event"), event.toJson());
    object.add(QStringLiteral("setup"), setup.toJson());
    object.add(QStringLiteral("prints"), prints);
    // The whole record replaces the previous one in a single write.
    preferences.setText(kCurrentEventKey, QString::fromUtf8(json::write(object)));
}

void SavedEvent::forget(Preferences &preferences)
{
    preferences.remove(kCurrentEventKey);
}

} // namespace lumivare
