#pragma once

#include "engine/model/adjustments.h"
#include "kiosk/style/style_views_host.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace lumivare {

namespace ui {
class BusySpinner;
}

// The big photo of the style editor. Settled, it is the large cache's 1600-pixel render under
// "big:" and the adjustments' text; while a slider moves (live) it renders at 900 pixels itself,
// one render at a time, every change made during one folded into a single further render with
// the latest values. An answer is shown only while it is still wanted: a cached one while its
// key is the current one, a live one while the view is still live. A ring shows until the
// first image; after that each image replaces the last without a blank frame.
class StyleBigPhoto : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLiveSide = 900;

    StyleBigPhoto(Clock &clock, ThumbnailCache &large, StyleRenderer live, QWidget *parent = nullptr);

    // Loads again when the path, the adjustments or the live flag differ from before.
    void setInputs(const QString &path, const Adjustments &adjustments, bool live);

    // The JPEG bytes of the image shown; empty until the first one.
    const QByteArray &shownBytes() const { return shownBytes_; }
    bool rendering() const { return rendering_; }
    bool live() const { return live_; }

signals:
    // A new image is shown.
    void shown();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void loadCached();
    static QCoro::Task<> renderLive(QPointer<StyleBigPhoto> self);
    // Decodes off the UI thread and shows the bytes unless a later image was asked for meanwhile
    // or wanted() says no.
    static QCoro::Task<> take(QPointer<StyleBigPhoto> self, QByteArray bytes, std::function<bool()> wanted);

    QPointer<ThumbnailCache> large_;
    StyleRenderer live_renderer_;
    QString path_;
    Adjustments adjustments_;
    bool live_ = false;
    bool shownOnce_ = false;
    std::optional<QString> currentKey_;
    bool rendering_ = false;
    bool again_ = false;
    quint64 takes_ = 0;
    QByteArray shownBytes_;
    QImage image_;
    ui::BusySpinner *ring_;
};

} // namespace lumivare
