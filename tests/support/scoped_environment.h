#pragma once
// Environment variables changed for the life of one object: each is put back as it was (set to
// its old value, or unset) when the object goes.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace lumivare::testing {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const char *name, const std::optional<QString> &value) { set(name, value); }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;
    ~ScopedEnvironment()
    {
        for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }

    // Sets the variable (none: unsets it); the value before the first change is what comes back.
    void set(const char *name, const std::optional<QString> &value)
    {
        saved_.append(
            {QByteArray(name), qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        if (value)
            qputenv(name, QFile::encodeName(*value));
        else
            qunsetenv(name);
    }

private:
    QList<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

} // namespace lumivare::testing
