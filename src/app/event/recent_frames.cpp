/*
 * Each use reads the stored list, changes a copy and writes it back whole, so no list is held in
 * memory between calls.
 */
#include "event/recent_frames.h"

#include "base/preferences.h"

namespace lumivare {
namespace {

const QString kRecentFramesKey = QStringLiteral("event.recentFrames");

} // namespace

QStringList RecentFrames::load() const
{
    return preferences_.texts(kRecentFramesKey).value_or(QStringList());
}

QStringList RecentFrames::used(const QString &key)
{
    QStringList keys = load();
    // Removing before prepending moves a known key: using c on a, b, c gives c, a, b.
    keys.removeAll(key);
    keys.prepend(key);
    if (keys.size() > kMaxKeys)
        keys.resize(kMaxKeys);
    preferences_.setTexts(kRecentFramesKey, keys);
    return keys;
}

} // namespace lumivare
