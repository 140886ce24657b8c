/*
 * Keeps the tether choices in memory and copies them to a preferences store. load remembers the
 * store and fills the fields; afterwards each setter changes its field and calls save, which
 * writes the whole set and signals the change. nameFor belongs to that path too, because in
 * sequence mode it uses up a number and saves the next one. Before load there is no store, and
 * changes live in memory only.
 */
#include "camera/tether_settings.h"

#include "base/preferences.h"
#include "base/safe_name.h"

#include <algorithm>

namespace lumivare {

namespace {

// load and save share these keys. After a change to one of them, a value saved under the old key
// is no longer found.
const QString kFormat = QStringLiteral("tether.format");
const QString kPreview = QStringLiteral("tether.preview");
const QString kNext = QStringLiteral("tether.next");
const QString kNaming = QStringLiteral("tether.naming");
const QString kCustom = QStringLiteral("tether.custom");
const QString kSequence = QStringLiteral("tether.sequence");
const QString kAutoFrame = QStringLiteral("tether.autoFrame");
const QString kMirror = QStringLiteral("tether.mirror");
const QString kCountdown = QStringLiteral("tether.countdown");
const QString kHdmi = QStringLiteral("tether.hdmi");

} // namespace

TetherSettings::TetherSettings(QObject *parent) : QObject(parent) {}

void TetherSettings::load(Preferences &store)
{
    // Only the address is kept, so the store must stay alive for as long as this object may save.
    store_ = &store;
    format_ = store.member(kFormat, tetherFormatFromName, format_);
    preview_ = store.member(kPreview, tetherPreviewFromName, preview_);
    nextEffect_ = store.member(kNext, tetherNextEffectFromName, nextEffect_);
    naming_ = store.member(kNaming, tetherNamingFromName, naming_);
    customName_ = store.text(kCustom, customName_);
    sequence_ = store.integer(kSequence, sequence_);
    // The fallback is an empty text instead of the current style, matching what save writes when
    // no style is chosen.
    autoFrame_ = frameStyleFromName(store.text(kAutoFrame, QString()));
    mirror_ = store.truth(kMirror, mirror_);
    // Taken as stored: a stored countdown is not clamped.
    countdown_ = static_cast<int>(store.integer(kCountdown, countdown_));
    hdmiInput_ = store.text(kHdmi, hdmiInput_);
    emit changed();
}

void TetherSettings::update(const TetherUpdate &changes)
{
    // A field that is not given falls back to the member's own value. The single save at the end
    // means that several changed fields still give one signal.
    format_ = changes.format.value_or(format_);
    preview_ = changes.preview.value_or(preview_);
    nextEffect_ = changes.nextEffect.value_or(nextEffect_);
    naming_ = changes.naming.value_or(naming_);
    customName_ = changes.customName.value_or(customName_);
    save();
}

void TetherSettings::setCountdown(int seconds)
{
    // 45 becomes 30 and -3 becomes 0.
    countdown_ = std::clamp(seconds, 0, kMaxCountdown);
    save();
}

void TetherSettings::setMirror(bool mirror)
{
    mirror_ = mirror;
    save();
}

void TetherSettings::setAutoFrame(std::optional<FrameStyle> style)
{
    autoFrame_ = style;
    save();
}

void TetherSettings::setHdmiInput(const QString &input)
{
    hdmiInput_ = input;
    save();
}

QString TetherSettings::nameFor(const QString &name)
{
    // The custom name is typed by the user: made safe, it can never lead out of the shot's folder.
    QString base = safeName(customName_);
    if (base.isEmpty())
        base = QStringLiteral("Session");
    switch (naming_) {
    case TetherNaming::original:
        return name;
    case TetherNaming::customAndFile:
        return base + QStringLiteral(" - ") + name;
    case TetherNaming::customSequence: {
        // With sequence_ at 7 and the custom name "Session" the result is "Session_0007", and 8 is
        // saved. Four digits is a minimum width, so 12345 is written in full. Each call uses up a
        // number, so call this once per shot and not for a preview.
        const qint64 number = sequence_;
        sequence_ = number + 1;
        save();
        return base + QLatin1Char('_') + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
    }
    }
    return name;
}

void TetherSettings::save()
{
    // Without a store the writing is skipped, but listeners are still told.
    if (store_) {
        store_->setText(kFormat, tetherFormatName(format_));
        store_->setText(kPreview, tetherPreviewName(preview_));
        store_->setText(kNext, tetherNextEffectName(nextEffect_));
        store_->setText(kNaming, tetherNamingName(naming_));
        store_->setText(kCustom, customName_);
        store_->setInteger(kSequence, sequence_);
        store_->setText(kAutoFrame, autoFrame_ ? frameStyleName(*autoFrame_) : QString());
        store_->setTruth(kMirror, mirror_);
        store_->setInteger(kCountdown, countdown_);
        store_->setText(kHdmi, hdmiInput_);
    }
    emit changed();
}

} // namespace lumivare
