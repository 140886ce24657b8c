#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace lumivare {

// One usage event. Written with its keys in this order: "t", "p", then "k" and "ms" when present.
//   action: t "action", p the current screen, k the label
//   view:   t "view",   p the screen
//   leave:  t "leave",  p the screen left, ms the whole milliseconds spent on it
//   state:  t "state",  p the area ("kiosk", "event"), k the step that ended, ms its duration
// Events carry no time stamp and no user or machine identity.
struct UsageEvent {
    QString type;
    QString page;
    std::optional<QString> key;
    std::optional<qint64> ms;

    static UsageEvent action(const QString &screen, const QString &label);
    static UsageEvent view(const QString &screen);
    static UsageEvent leave(const QString &screen, qint64 ms);
    static UsageEvent state(const QString &area, const QString &step, qint64 ms);

    bool operator==(const UsageEvent &) const = default;
};

// The body of one batch request: {"s":"app","pf":"linux","e":[events, oldest first]}.
QByteArray usageBatchBody(const std::vector<UsageEvent> &events);

} // namespace lumivare
