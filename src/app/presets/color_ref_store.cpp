/*
 * Keeps the user's colour references in memory and writes the whole list back to the preferences
 * after each change. Until load has supplied the preferences, changes live in memory only, though
 * changed() is still emitted.
 */
#include "presets/color_ref_store.h"

#include "base/json_text.h"
#include "base/preferences.h"
#include "presets/store_support.h"

namespace lumivare {

namespace {

const QString kMineKey = QStringLiteral("colorRefs.mine");

} // namespace

ColorRefStore::ColorRefStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> ColorRefStore::load(Preferences &preferences)
{
    // Kept as a plain pointer, so the preferences must outlive the store's last save.
    preferences_ = &preferences;
    if (preferences.contains(kMineKey)) {
        auto stored = presets::readStoredList<ColorRef>(preferences, kMineKey, &ColorRef::fromJson);
        references_ = std::move(stored.items);
        unreadableStored_ = std::move(stored.unreadableText);
    }
    emit changed();
    co_return;
}

ColorRef ColorRefStore::add(const QString &name, const LabStats &stats)
{
    ColorRef reference(QStringLiteral("mine-%1").arg(presets::uniqueMicrosNow()), name, stats);
    references_ = references_ + QList<ColorRef>{reference};
    save();
    return reference;
}

void ColorRefStore::remove(const QString &id)
{
    QList<ColorRef> kept;
    for (const ColorRef &reference : references_)
        if (reference.id() != id)
            kept.append(reference);
    references_ = kept;
    save();
}

void ColorRefStore::save()
{
    if (preferences_) {
        // Must come before setText, which overwrites the key that still holds the unreadable text.
        presets::keepUnreadable(*preferences_, kMineKey, unreadableStored_);
        json::Array list;
        for (const ColorRef &reference : references_)
            list.add(reference.toJson());
        preferences_->setText(kMineKey, QString::fromUtf8(json::write(list)));
    }
    emit changed();
}

} // namespace lumivare
