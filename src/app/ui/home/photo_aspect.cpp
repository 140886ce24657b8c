#include "ui/home/photo_aspect.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "l10n/tr.h"

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace lumivare::ui {

namespace {

constexpr int kDecodeWidth = 64;

} // namespace

QCoro::Task<double> photoAspect(QString path)
{
    auto decode = [path]() -> double {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        // Scaled before the file's orientation turns it, which keeps the ratio.
        if (full.isValid() && full.width() > 0)
            reader.setScaledSize(QSize(
                kDecodeWidth, std::max(1, int(std::lround(double(full.height()) * kDecodeWidth / full.width())))));
        const QImage frame = reader.read();
        if (frame.isNull() || frame.height() == 0)
            throw Error(l10n::tr(QStringLiteral("Could not read the photo: {error}"),
                                 {{QStringLiteral("error"), reader.errorString()}}));
        return double(frame.width()) / frame.height();
    };
    // Held in locals: temporaries inside a co_await are not safe with this compiler.
    const double aspect = co_await runOffThread(std::move(decode));
    co_return aspect;
}

} // namespace lumivare::ui
