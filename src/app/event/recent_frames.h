#pragma once

#include <QStringList>

namespace lumivare {

class Preferences;

// The keys of the most recently printed frames, newest first, so the print screen lists them first.
class RecentFrames {
public:
    static constexpr int kMaxKeys = 20;

    explicit RecentFrames(Preferences &preferences) : preferences_(preferences) {}

    QStringList load() const;
    // Puts the key first without repeating it, keeps the newest kMaxKeys, stores the list.
    QStringList used(const QString &key);

private:
    Preferences &preferences_;
};

} // namespace lumivare
