#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

namespace lumivare {

// The platform key-value store: one JSON file of dotted keys in the user's configuration folder
// ($XDG_CONFIG_HOME/Lumivare/Lumivare.json, by default ~/.config/Lumivare/Lumivare.json). Unlike QSettings' INI text it
// keeps each value's type across a restart, so a truth value, a number and a one-element list read back as what was
// written. A getter answers nothing when the key is absent or holds a value of another type.
class Preferences {
public:
    // The store of the signed-in user, in userFilePath(). A file that earlier versions kept at
    // legacyUserFilePath() is moved there once, when the new place holds none yet.
    Preferences();
    // A store kept in the given file (tests point it at a temporary folder).
    explicit Preferences(const QString &filePath);
    ~Preferences();
    Preferences(const Preferences &) = delete;
    Preferences &operator=(const Preferences &) = delete;

    std::optional<QString> text(const QString &key) const;
    std::optional<bool> truth(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    std::optional<double> real(const QString &key) const;
    std::optional<QStringList> texts(const QString &key) const;

    QString text(const QString &key, const QString &fallback) const { return text(key).value_or(fallback); }
    bool truth(const QString &key, bool fallback) const { return truth(key).value_or(fallback); }
    qint64 integer(const QString &key, qint64 fallback) const { return integer(key).value_or(fallback); }
    double real(const QString &key, double fallback) const { return real(key).value_or(fallback); }
    // The member of an enumeration stored by its name, read with the parser (the family's
    // fromName); the fallback when nothing is stored or the text names no member.
    template <typename Enum, typename Parse>
    Enum member(const QString &key, Parse parse, Enum fallback) const
    {
        if (const std::optional<QString> name = text(key))
            if (const std::optional<Enum> value = parse(*name))
                return *value;
        return fallback;
    }

    void setText(const QString &key, const QString &value);
    void setTruth(const QString &key, bool value);
    void setInteger(const QString &key, qint64 value);
    void setReal(const QString &key, double value);
    void setTexts(const QString &key, const QStringList &value);

    bool contains(const QString &key) const;
    void remove(const QString &key);

    // Writes pending changes to the file now (also done on destruction and by Qt's own timer).
    void sync();

    QString filePath() const;

    // $XDG_CONFIG_HOME/Lumivare/Lumivare.json (the variable unset or relative: ~/.config).
    static QString userFilePath();
    // Where the store was before it had a folder of its own: Qt's place for a program without an
    // organisation name, $XDG_CONFIG_HOME/Unknown Organization/Lumivare.json.
    static QString legacyUserFilePath();

private:
    QVariant raw(const QString &key) const;
    void write(const QString &key, const QVariant &value);

    std::unique_ptr<QSettings> settings_;
};

} // namespace lumivare
