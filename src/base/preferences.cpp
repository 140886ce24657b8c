/*
 * Stores typed settings through QSettings with a custom JSON format. A setter passes a QVariant to
 * QSettings, and writeJson() turns the map into one JSON object when the file is written;
 * readJson() rebuilds the map with the value types restored. The getters rely on those types and
 * check them before converting. The default store first settles its file's location, moving an
 * earlier file in if needed, before QSettings opens it.
 */
#include "base/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <cmath>

namespace lumivare {

namespace {

// Values keep their type in the file: numbers written as integers carry the tag "int" so that
// they never come back as reals, everything else is plain JSON.
QJsonValue toJson(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
        // The digits are text because a JSON number comes back as a double, which cannot hold
        // every 64-bit integer. So 5 is stored as {"int": "5"}, while the real 5.0 stays a plain
        // number.
        return QJsonObject{{"int", QString::number(value.toLongLong())}};
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QStringList:
        return QJsonArray::fromStringList(value.toStringList());
    default:
        return value.toString();
    }
}

QVariant fromJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QStringList list;
        for (const QJsonValue &item : value.toArray()) {
            // One item that is not a string rejects the whole array; an empty array is still a
            // valid, empty list.
            if (!item.isString())
                return {};
            list << item.toString();
        }
        return list;
    }
    case QJsonValue::Object: {
        bool ok = false;
        // An object without "int", or whose "int" is not a string of digits in range, leaves ok
        // false and gives an invalid value.
        const qint64 number = value.toObject().value("int").toString().toLongLong(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    default:
        return {};
    }
}

bool readJson(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray bytes = device.readAll();
    // An empty or blank file counts as a store without keys, not as a format error.
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QVariant value = fromJson(it.value());
        // Values of unsupported shape, such as null, are skipped, so their keys read as absent
        // while the other keys still load.
        if (value.isValid())
            map.insert(it.key(), value);
    }
    return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), toJson(it.value()));
    return device.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format jsonFormat()
{
    // Registered once per process, on first use; later stores reuse the same format.
    static const QSettings::Format format = QSettings::registerFormat("json", readJson, writeJson);
    return format;
}

QString configHome()
{
    const QString value = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + QStringLiteral("/.config");
}

// The store's file, with the file of the earlier place moved in when there is none yet. A move
// that fails leaves the earlier file where it is (nothing is lost; it is tried again next time).
QString userStore()
{
    const QString path = Preferences::userFilePath();
    const QString legacy = Preferences::legacyUserFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The order matters: the move is tried only when the new file is missing and the earlier one
    // is a regular file, so an existing store is never replaced. The folder is removed only after
    // a successful move.
    if (!QFileInfo::exists(path) && QFileInfo(legacy).isFile() && QFile::rename(legacy, path))
        QDir().rmdir(QFileInfo(legacy).absolutePath()); // only when nothing else is left in it
    return path;
}

} // namespace

Preferences::Preferences() : Preferences(userStore()) {}

QString Preferences::userFilePath()
{
    return configHome() + QStringLiteral("/Lumivare/Lumivare.json");
}

QString Preferences::legacyUserFilePath()
{
    return configHome() + QStringLiteral("/Unknown Organization/Lumivare.json");
}

Preferences::Preferences(const QString &filePath) : settings_(std::make_unique<QSettings>(filePath, jsonFormat())) {}

Preferences::~Preferences() = default;

QVariant Preferences::raw(const QString &key) const
{
    // An absent key gives an invalid QVariant, whose type matches none that the getters accept, so
    // they answer nothing without a separate check.
    return settings_->value(key);
}

std::optional<QString> Preferences::text(const QString &key) const
{
    const QVariant value = raw(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<bool> Preferences::truth(const QString &key) const
{
    const QVariant value = raw(key);
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<qint64> Preferences::integer(const QString &key) const
{
    const QVariant value = raw(key);
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toLongLong();
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // A real is accepted only if it is a whole number: 3.0 gives 3, 3.5 gives nothing. The
        // limit lies just below 2^53 (about 9.007e15), up to which a double holds whole numbers
        // exactly, and it keeps the cast within range.
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.0e15)
            return static_cast<qint64>(number);
    }
    return std::nullopt;
}

std::optional<double> Preferences::real(const QString &key) const
{
    const QVariant value = raw(key);
    // Integers are accepted as reals, so a stored 2 reads as 2.0; beyond 2^53 the conversion may
    // round.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong ||
        value.typeId() == QMetaType::Int)
        return value.toDouble();
    return std::nullopt;
}

std::optional<QStringList> Preferences::texts(const QString &key) const
{
    const QVariant value = raw(key);
    // No conversion from a single string: a text stored under the key is not taken for a list of
    // one.
    if (value.typeId() != QMetaType::QStringList)
        return std::nullopt;
    return value.toStringList();
}

void Preferences::write(const QString &key, const QVariant &value)
{
    settings_->setValue(key, value);
}

void Preferences::setText(const QString &key, const QString &value)
{
    write(key, value);
}
void Preferences::setTruth(const QString &key, bool value)
{
    write(key, value);
}
void Preferences::setInteger(const QString &key, qint64 value)
{
    // The QVariant holds a 64-bit integer, which toJson() recognises and writes in the tagged
    // form.
    write(key, QVariant(value));
}
void Preferences::setReal(const QString &key, double value)
{
    write(key, value);
}
void Preferences::setTexts(const QString &key, const QStringList &value)
{
    write(key, value);
}

bool Preferences::contains(const QString &key) const
{
    return settings_->contains(key);
}

void Preferences::remove(const QString &key)
{
    settings_->remove(key);
}

void Preferences::sync()
{
    settings_->sync();
}

QString Preferences::filePath() const
{
    return settings_->fileName();
}

} // namespace lumivare
