#pragma once
// The user's colour references, kept in the preference "colorRefs.mine".

#include "presets/color_ref.h"

#include <QList>
#include <QObject>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

class Preferences;

class ColorRefStore : public QObject {
    Q_OBJECT
public:
    explicit ColorRefStore(QObject *parent = nullptr);

    // Keeps the store for later saves and reads the stored references. A stored list that does not
    // read is logged and left out; it is kept under "colorRefs.mine.bad" before anything overwrites
    // it. Notifies at the end, also when nothing was stored.
    QCoro::Task<> load(Preferences &preferences);

    // In insertion order.
    const QList<ColorRef> &references() const { return references_; }

    // A reference "mine-<microseconds>" appended at the end.
    ColorRef add(const QString &name, const LabStats &stats);
    // Keeps every reference with another id; saves even when none matched.
    void remove(const QString &id);

signals:
    void changed();

private:
    void save();

    QList<ColorRef> references_;
    Preferences *preferences_ = nullptr;
    std::optional<QString> unreadableStored_;
};

} // namespace lumivare
