/*
 * Builds the kinds of usage event and writes a batch of them as one JSON object. The builders fill
 * the fields by position, so their order must match the declaration of UsageEvent.
 */
#include "platform/usage_event.h"

#include "base/json_text.h"

namespace lumivare {

UsageEvent UsageEvent::action(const QString &screen, const QString &label)
{
    return {"action", screen, label, std::nullopt};
}

UsageEvent UsageEvent::view(const QString &screen)
{
    return {"view", screen, std::nullopt, std::nullopt};
}

UsageEvent UsageEvent::leave(const QString &screen, qint64 ms)
{
    return {"leave", screen, std::nullopt, ms};
}

UsageEvent UsageEvent::state(const QString &area, const QString &step, qint64 ms)
{
    return {"state", area, step, ms};
}

QByteArray usageBatchBody(const std::vector<UsageEvent> &events)
{
    json::Array list;
    for (const UsageEvent &event : events) {
        json::Object object;
        object.add("t", event.type).add("p", event.page);
        // An absent field is left out and not written as null: a view of "library" has only "t"
        // and "p", and a leave adds "ms" but no "k".
        if (event.key)
            object.add("k", *event.key);
        if (event.ms)
            object.add("ms", *event.ms);
        list.add(std::move(object));
    }
    json::Object body;
    body.add("s", "app").add("pf", "linux").add("e", std::move(list));
    return json::write(body);
}

} // namespace lumivare
