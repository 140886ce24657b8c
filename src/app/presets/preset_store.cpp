/*
 * Holds the user's presets and the automatic look, and saves both to the preferences after every
 * change. Lookups search the user's presets together with the built-in ones, while only the user's
 * are saved and exported. Export and import run their file work off the thread on copies of what
 * they need, and the store's own members are changed only after the import has been awaited.
 * Changes made before load are not written at that moment, since load is what supplies the
 * preferences.
 */
#include "presets/preset_store.h"

#include "base/json_text.h"
#include "base/off_thread.h"
#include "base/paths.h"
#include "base/preferences.h"
#include "l10n/tr.h"
#include "presets/presets_exchange.h"
#include "presets/presets_log.h"
#include "presets/store_support.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>

namespace lumivare {

namespace {

const QString kMineKey = QStringLiteral("presets.mine");
const QString kAutoLookKey = QStringLiteral("autoApply.look");
const QString kAutoIntensityKey = QStringLiteral("autoApply.intensity");
const QString kAutoEnabledKey = QStringLiteral("autoApply.enabled");

// An empty override selects the program's own looks folder; both export and import resolve the
// folder here, so they agree on it.
QString resolvedLooksFolder(const QString &override)
{
    return override.isEmpty() ? paths::looksFolder() : override;
}

// The look files of the presets that live inside the looks folder, by file name; a later preset's
// file of the same name replaces the earlier entry. Anything outside the folder is never read.
QList<EmbeddedLook> embeddedLooks(const QList<Preset> &presets, const QString &looksFolder)
{
    QList<EmbeddedLook> looks;
    // canonicalPath gives an empty text when the folder does not exist, and then no look can be
    // inside it.
    const QString root = QDir(looksFolder).canonicalPath();
    if (root.isEmpty())
        return looks;
    for (const Preset &preset : presets) {
        const QString lut = preset.adjustments().lut;
        if (lut.isEmpty())
            continue;
        const QFileInfo file(lut);
        if (!file.isFile())
            continue;
        // Canonical paths have links and ".." resolved, so a link in the folder that leads
        // elsewhere is refused. The added slash keeps a sibling out: with the root /data/looks,
        // the file /data/looks-old/a does not match.
        if (!file.canonicalFilePath().startsWith(root + QLatin1Char('/'))) {
            qCWarning(lcPresets).noquote()
                << QStringLiteral("not exporting the look %1: it is not in the looks folder").arg(lut);
            continue;
        }
        const QByteArray bytes = presets::readWholeFile(lut);
        const QString name = file.fileName();
        const auto same =
            std::find_if(looks.begin(), looks.end(), [&name](const EmbeddedLook &l) { return l.first == name; });
        if (same != looks.end())
            same->second = bytes;
        else
            looks.append({name, bytes});
    }
    return looks;
}

// Reads an exchange file and writes its embedded looks as new files of the looks folder; the
// presets come back pointing at those files.
QList<PresetsExchange::Entry> importExchangeFile(const QString &path, qint64 stamp, const QString &folder)
{
    PresetsExchange exchange = decodePresetsExchange(presets::readWholeFile(path));
    // Each embedded look becomes a new file; the presets refer to it by its new path.
    QHash<QString, QString> newPaths;
    if (!exchange.looks.isEmpty()) {
        const QString looks = resolvedLooksFolder(folder);
        presets::makeFolder(looks);
        for (qsizetype t = 0; t < exchange.looks.size(); ++t) {
            // The index keeps the names of one import apart: with the stamp 1700, two looks become
            // mine-1700-t0.qxlut and mine-1700-t1.qxlut. The arg call with several texts fills all
            // places in one pass, so a "%2" inside the folder path is left as it is.
            const QString target =
                QStringLiteral("%1/mine-%2-t%3.qxlut").arg(looks, QString::number(stamp), QString::number(t));
            presets::writeNewFile(target, exchange.looks[t].second);
            newPaths.insert(exchange.looks[t].first, target);
        }
    }
    // A look path that names none of the embedded looks would point at whatever file
    // has that path here: the preset comes without its look.
    for (PresetsExchange::Entry &entry : exchange.presets) {
        const QString lut = entry.adjustments.lut;
        if (lut.isEmpty())
            continue;
        // Matches by file name alone, because the folder part of the path belongs to the place
        // where the file was exported.
        const auto found = newPaths.constFind(lookFileName(lut));
        if (found != newPaths.cend())
            entry.adjustments = entry.adjustments.copyWith({.lut = *found});
        else
            entry.adjustments = entry.adjustments.copyWith({.lut = QString(), .lutAmount = 0.0});
    }
    return exchange.presets;
}

} // namespace

PresetStore::PresetStore(QString looksFolder, QObject *parent) : QObject(parent), looksFolder_(std::move(looksFolder))
{
}

QCoro::Task<> PresetStore::load(Preferences &preferences)
{
    // Every later save goes through this pointer, so the preferences must outlive the store's use
    // of it.
    preferences_ = &preferences;
    if (preferences.contains(kMineKey)) {
        auto stored = presets::readStoredList<Preset>(preferences, kMineKey, &Preset::fromJson);
        userLooks_ = std::move(stored.items);
        unreadableStored_ = std::move(stored.unreadableText);
    }
    autoLookId_ = preferences.text(kAutoLookKey);
    // With nothing stored, the automatic look is off and its intensity is 1.0.
    autoIntensity_ = preferences.real(kAutoIntensityKey, 1.0);
    autoEnabled_ = preferences.truth(kAutoEnabledKey, false);
    emit changed();
    co_return;
}

QList<Preset> PresetStore::all() const
{
    return userLooks_ + Preset::builtIns();
}

std::optional<Preset> PresetStore::byId(const QString &id) const
{
    if (id.isEmpty())
        return std::nullopt;
    // Goes through pointers so that neither list is copied, and the user's presets come first:
    // they win if an id occurs in both lists.
    for (const QList<Preset> *list : {&userLooks_, &Preset::builtIns()})
        for (const Preset &preset : *list)
            if (preset.id() == id)
                return preset;
    return std::nullopt;
}

QList<PresetCategory> PresetStore::categories() const
{
    QList<PresetCategory> result;
    // "My looks" depends on the list being non-empty and not on the categories inside it, as a
    // stored user preset may carry another one, such as film. That preset then also counts for
    // film below.
    if (!userLooks_.isEmpty())
        result.append(PresetCategory::mine);
    const QList<Preset> presets = all();
    for (PresetCategory category : {PresetCategory::natural, PresetCategory::portrait, PresetCategory::bright,
                                    PresetCategory::film, PresetCategory::moody, PresetCategory::bw}) {
        if (std::any_of(presets.cbegin(), presets.cend(),
                        [category](const Preset &p) { return p.category() == category; }))
            result.append(category);
    }
    return result;
}

Preset PresetStore::create(const QString &name, const Adjustments &adjustments)
{
    Preset preset(QStringLiteral("mine-%1").arg(presets::uniqueMicrosNow()), name, PresetCategory::mine, adjustments);
    userLooks_.append(preset);
    save();
    return preset;
}

void PresetStore::remove(const QString &id)
{
    userLooks_.removeIf([&id](const Preset &preset) { return preset.id() == id; });
    // This also applies to a built-in id: remove("film-warm") deletes no preset, but it clears the
    // automatic choice if that was the one. Without the reset, the saved id of a deleted preset
    // would stay behind.
    if (autoLookId_ == id) {
        autoLookId_.reset();
        autoEnabled_ = false;
    }
    save();
}

// An intensity or id that is not given leaves the current value in place, so automatic use can be
// switched off and on again without losing the choice.
void PresetStore::setAuto(bool enabled, std::optional<double> intensity, std::optional<QString> lookId)
{
    autoEnabled_ = enabled;
    if (intensity)
        autoIntensity_ = *intensity;
    if (lookId)
        autoLookId_ = std::move(lookId);
    save();
}

std::optional<Preset> PresetStore::autoLook() const
{
    return autoLookId_ ? byId(*autoLookId_) : std::nullopt;
}

// Gives nothing when automatic use is off, when no look is chosen, or when the chosen id no longer
// belongs to a preset.
std::optional<Adjustments> PresetStore::autoAdjustments() const
{
    if (!autoEnabled_)
        return std::nullopt;
    const auto look = autoLook();
    if (!look)
        return std::nullopt;
    return look->adjustments().scaled(autoIntensity_);
}

void PresetStore::save()
{
    if (preferences_) {
        // The unreadable text is set aside first, because the next setText replaces what the key
        // holds.
        presets::keepUnreadable(*preferences_, kMineKey, unreadableStored_);
        json::Array list;
        for (const Preset &preset : userLooks_)
            list.add(preset.toJson());
        preferences_->setText(kMineKey, QString::fromUtf8(json::write(list)));
        // No choice is stored as an absent key, so an old id does not come back at the next load.
        if (autoLookId_)
            preferences_->setText(kAutoLookKey, *autoLookId_);
        else
            preferences_->remove(kAutoLookKey);
        preferences_->setReal(kAutoIntensityKey, autoIntensity_);
        preferences_->setTruth(kAutoEnabledKey, autoEnabled_);
    }
    emit changed();
}

QCoro::Task<QString> PresetStore::looksDir() const
{
    // Captures a copy of the folder name and not the store, which may be destroyed while the work
    // runs.
    return runOffThread([folder = looksFolder_] {
        const QString path = resolvedLooksFolder(folder);
        presets::makeFolder(path);
        return path;
    });
}

QCoro::Task<int> PresetStore::exportMine(QString path)
{
    // Named tasks and lambdas: temporaries inside a co_await expression are not safe with g++ 12.
    QCoro::Task<int> writing = runOffThread([mine = userLooks_, path, folder = looksFolder_] {
        const QList<EmbeddedLook> looks = embeddedLooks(mine, resolvedLooksFolder(folder));
        presets::replaceFile(path, encodePresetsExchange(mine, looks));
        return int(mine.size());
    });
    const int written = co_await writing;
    co_return written;
}

QCoro::Task<int> PresetStore::importFrom(QString path)
{
    // Becomes null if the store is destroyed during the wait.
    QPointer<PresetStore> self(this);
    // One stamp serves both the look files and the preset ids of this import.
    const qint64 stamp = presets::uniqueMicrosNow();
    QCoro::Task<QList<PresetsExchange::Entry>> reading =
        runOffThread([path, stamp, folder = looksFolder_] { return importExchangeFile(path, stamp, folder); });
    QList<PresetsExchange::Entry> entries;
    std::optional<QString> notPresetsFile;
    try {
        entries = co_await reading;
    } catch (const PresetsFileError &error) {
        notPresetsFile = error.message();
    }
    // The same error is thrown again with its message translated; other exceptions pass through
    // the await unchanged.
    if (notPresetsFile)
        throw PresetsFileError(l10n::tr(*notPresetsFile));
    // Must stand before any use of a member, which would be gone along with the store.
    if (!self)
        co_return 0;
    // The index keeps the ids unique under the shared stamp: two entries at 1700 become
    // mine-1700-0 and mine-1700-1. Saving after the loop writes the list once and emits changed()
    // once for the whole import.
    for (qsizetype i = 0; i < entries.size(); ++i)
        userLooks_.append(Preset(QStringLiteral("mine-%1-%2").arg(stamp).arg(i), entries[i].name, PresetCategory::mine,
                                 entries[i].adjustments));
    save();
    co_return int(entries.size());
}

} // namespace lumivare
