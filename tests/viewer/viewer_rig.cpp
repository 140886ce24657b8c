/*
 * Stands in for the viewer's renderer and draws the pictures it can answer with. Each request
 * becomes a RenderCall shared between the list in ScriptedRender and a coroutine suspended on that
 * call's gate. Answering or failing a call writes the result first and finishes the gate last,
 * because the resumed coroutine reads the result straight away.
 */
#include "viewer_rig.h"

#include "base/errors.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <QCoro/QCoroFuture>

namespace lumivare::testing {

namespace {

// The pointer is taken by value, so the coroutine frame keeps the call and its gate alive even if
// the ScriptedRender goes first.
QCoro::Task<QByteArray> waitForAnswer(std::shared_ptr<RenderCall> call)
{
    QFuture<void> released = call->gate.future();
    co_await released;
    if (call->error)
        throw Error(*call->error);
    co_return call->bytes;
}

} // namespace

ScriptedRender::~ScriptedRender()
{
    releaseAll();
}

ui::PreviewRender ScriptedRender::function()
{
    // The returned function captures this and appends to calls_, so it must not be called after
    // the ScriptedRender is destroyed.
    return [this](QString path, Adjustments adjustments, int longSide, std::optional<LiquifyField> liquify) {
        auto call = std::make_shared<RenderCall>();
        call->path = std::move(path);
        call->adjustments = std::move(adjustments);
        call->longSide = longSide;
        // Only the presence of a liquify field is kept, not the field itself.
        call->liquify = liquify.has_value();
        call->gate.start();
        calls_.append(call);
        return waitForAnswer(call);
    };
}

void ScriptedRender::releaseAll()
{
    // Answered calls are skipped, so the destructor can repeat what a test's TearDown has already
    // done without finishing a gate twice.
    for (qsizetype i = 0; i < calls_.size(); ++i)
        if (!calls_[i]->answered)
            fail(i, QStringLiteral("The test ended"));
}

int ScriptedRender::unanswered() const
{
    int count = 0;
    for (const auto &call : calls_)
        count += call->answered ? 0 : 1;
    return count;
}

void ScriptedRender::answer(qsizetype index, const QByteArray &bytes)
{
    RenderCall &target = *calls_[index];
    target.bytes = bytes;
    target.answered = true;
    target.gate.finish();
}

void ScriptedRender::fail(qsizetype index, const QString &error)
{
    RenderCall &target = *calls_[index];
    target.error = error;
    target.answered = true;
    target.gate.finish();
}

QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

QByteArray solidJpeg(const QColor &colour, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return jpegOf(image);
}

QImage generatedPhoto(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x3a, 0x7b, 0xd5));
    sky.setColorAt(1, QColor(0xf5, 0xc4, 0x8a));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xe0, 0x66));
    // Both radii come from the height, which keeps the sun round: at 1200 x 900 its centre is
    // (864, 270) and its radius 108.
    painter.drawEllipse(QPointF(size.width() * 0.72, size.height() * 0.3), size.height() * 0.12, size.height() * 0.12);
    QPainterPath hills(QPointF(0, size.height()));
    hills.cubicTo(size.width() * 0.3, size.height() * 0.45, size.width() * 0.6, size.height() * 0.9, size.width(),
                  size.height() * 0.55);
    hills.lineTo(size.width(), size.height());
    hills.closeSubpath();
    painter.setBrush(QColor(0x2f, 0x8f, 0x4e));
    painter.drawPath(hills);
    painter.setBrush(QColor(0xc0, 0x39, 0x2b));
    painter.drawRect(QRectF(size.width() * 0.15, size.height() * 0.55, size.width() * 0.12, size.height() * 0.2));
    return image;
}

} // namespace lumivare::testing
