// Lightroom presets and .cube files into user presets with new look files.
#include "presets/preset_store.h"

#include "base/off_thread.h"
#include "engine/lightroom/look_conversion.h"
#include "presets/presets_exchange.h"
#include "presets/presets_log.h"
#include "presets/store_support.h"

#include <QDebug>
#include <QPointer>

namespace lumivare {

namespace {

// The largest file read for its preset or look: a camera's DNG, or a .cube of 65 points.
constexpr qint64 kMaxImportBytes = 64 << 20;

struct ConvertedFile {
    LookConversion look;
    QString lookPath;
};

} // namespace

QCoro::Task<LookImport> PresetStore::importLightroom(QStringList paths)
{
    LookImport report;
    if (paths.isEmpty())
        co_return report;
    QPointer<PresetStore> self(this);
    QCoro::Task<QString> makingFolder = looksDir();
    const QString folder = co_await makingFolder;
    const qint64 stamp = presets::uniqueMicrosNow();

    QList<Preset> made;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        const QString id = QStringLiteral("mine-%1-%2").arg(stamp).arg(i);
        // One file's reading, conversion and writing, off the UI thread; the task is named
        // because temporaries inside a co_await expression are not safe with g++ 12.
        QCoro::Task<ConvertedFile> converting = runOffThread([path, folder, id] {
            ConvertedFile result;
            // A DNG carries its preset inside; the preset itself is held to 4 MB by the reader.
            result.look = convertLook(presets::readWholeFile(path, kMaxImportBytes), path);
            result.lookPath = folder + QLatin1Char('/') + id + QStringLiteral(".qxlut");
            presets::writeNewFile(result.lookPath, result.look.lookBytes);
            return result;
        });
        try {
            const ConvertedFile converted = co_await converting;
            const LookConversion &look = converted.look;
            made.append(Preset(id, look.name, PresetCategory::mine,
                               Adjustments{.grain = look.grain,
                                           .vignette = look.vignette,
                                           .lut = converted.lookPath,
                                           .lutAmount = 1,
                                           .clarity = look.clarity}));
            for (const QString &name : look.ignored)
                if (!report.ignored.contains(name))
                    report.ignored.append(name);
        } catch (const std::exception &error) {
            qCDebug(lcLooks).noquote() << QStringLiteral("cannot import %1: %2").arg(path, errorText(error));
            report.failed.append(lookFileName(path));
        }
        if (!self)
            co_return report;
    }
    report.looks = made;
    if (!made.isEmpty()) {
        userLooks_.append(made);
        save();
    }
    co_return report;
}

} // namespace lumivare
