// Writes the artwork of every built-in frame style into the given folder (assets/frames):
// <id>/<layout>.png for each strip layout that has a frame image of its own, photo.png,
// preview.png and photo_preview.png.
#include "booth/core/frame_styles.h"
#include "frame_art.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

// A failure is reported on stderr and returned instead of ending the program, so one unwritable
// picture does not keep the remaining ones from being tried.
bool save(const QImage &image, const QString &path)
{
    QImageWriter writer(path, "png");
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before the argument check because Qt removes the options it knows itself, such as
    // -platform, from argc and argv. Fonts also need this object before any text can be drawn into
    // an image.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-frames OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (const lumivare::BoothFrameStyle &style : lumivare::builtInFrameStyles()) {
        // mkpath creates missing parents and also succeeds when the folder is already there, so a
        // rerun writes into the same folders.
        if (!out.mkpath(style.id)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(out.filePath(style.id)));
            return 1;
        }
        const QString folder = out.filePath(style.id) + QLatin1Char('/');
        for (const lumivare::StripLayout layout : lumivare::kStripLayouts) {
            // A layout that maps to another one borrows that one's image and gets no file.
            if (lumivare::frameLayoutOf(layout) != layout)
                continue;
            // The &= operator does not short-circuit: each save runs even after a failure, and a
            // single false keeps ok false for the exit status.
            ok &= save(make_frames::overlay(style.id, make_frames::stripGeometry(layout)),
                       folder + lumivare::stripLayoutName(layout) + QStringLiteral(".png"));
        }
        ok &= save(make_frames::overlay(style.id, make_frames::photoGeometry()), folder + QStringLiteral("photo.png"));
        ok &= save(make_frames::preview(style.id, style.background,
                                        make_frames::stripGeometry(lumivare::StripLayout::strip2x6x4), 200),
                   folder + QStringLiteral("preview.png"));
        ok &= save(make_frames::preview(style.id, style.background, make_frames::photoGeometry(), 300),
                   folder + QStringLiteral("photo_preview.png"));
    }
    return ok ? 0 : 1;
}
