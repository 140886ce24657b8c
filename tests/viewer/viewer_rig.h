#pragma once
// A preview render that answers only when the test says so, and small pictures to answer with.

#include "engine/model/adjustments.h"
#include "ui/viewer/preview_render.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPromise>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace lumivare::testing {

struct RenderCall {
    QString path;
    Adjustments adjustments;
    int longSide = 0;
    bool liquify = false;
    QPromise<void> gate;
    QByteArray bytes;
    std::optional<QString> error;
    bool answered = false;
};

class ScriptedRender {
public:
    ~ScriptedRender();

    ui::PreviewRender function();

    qsizetype count() const { return calls_.size(); }
    int unanswered() const;
    RenderCall &call(qsizetype index) { return *calls_[index]; }
    // Releases the call with the bytes, or with a failure of that text.
    void answer(qsizetype index, const QByteArray &bytes);
    void fail(qsizetype index, const QString &error);
    // Fails every call not answered yet, so that no render waits past the test.
    void releaseAll();

private:
    QList<std::shared_ptr<RenderCall>> calls_;
};

// A JPEG of one colour.
QByteArray solidJpeg(const QColor &colour, QSize size = QSize(40, 30));
QByteArray jpegOf(const QImage &image);
// A made-up photo: sky, hills and a sun, so a person can tell the pieces of the screen apart.
QImage generatedPhoto(QSize size);

} // namespace lumivare::testing
