#pragma once
// The style views over a real kiosk controller (kiosk_rig.h: the whole application on fakes) in
// its style step, inside the kiosk's design canvas, with renders the test answers itself: every
// request of the small cache, the large cache and the live renders is held until released.

#include "engine/thumbnails/thumbnail_cache.h"
#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/style/style_views_host.h"
#include "kiosk_session/kiosk_rig.h"

#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>

#include <memory>

namespace lumivare::testing {

// A render held until the test answers it.
struct HeldRender {
    QString path;
    Adjustments adjustments;
    int size = 0;
    std::shared_ptr<QPromise<QByteArray>> answer;
};

// Hands out renderers whose requests wait in `held` until released.
class HeldRenders {
public:
    StyleRenderer renderer(int *counter = nullptr);
    // A plain JPEG of that colour.
    static QByteArray jpeg(QColor colour);
    // Answers the request with a JPEG (or fails it).
    static void release(HeldRender &render, const QByteArray &bytes);
    static void fail(HeldRender &render);

    QList<HeldRender> held;
};

class StyleViewsRig : public KioskRig {
protected:
    void SetUp() override;
    void TearDown() override;

    // Takes a new session into the style step, its sample still being taken.
    void enterStyleStep(const QString &pin = QStringLiteral("2468"));
    // The camera delivers the sample.
    void sampleArrives();
    // The canvas at the window size with the widget at its root.
    void showOnCanvas(QWidget *root, QSize window = {1280, 800}, const QString &look = QStringLiteral("classic"));

    QWidget *keyed(const QString &key) const;
    template <typename T>
    T *keyedAs(const QString &key) const
    {
        return qobject_cast<T *>(keyed(key));
    }
    void click(const QString &key);

    StyleCaches caches() { return {*small_, *large_, live_.renderer()}; }
    QList<HeldRender> liveRenders() const { return live_.held; }

    HeldRenders smallRenders_;
    HeldRenders largeRenders_;
    HeldRenders live_;
    std::unique_ptr<ThumbnailCache> small_;
    std::unique_ptr<ThumbnailCache> large_;
    std::unique_ptr<KioskCanvas> canvas_;
};

} // namespace lumivare::testing
