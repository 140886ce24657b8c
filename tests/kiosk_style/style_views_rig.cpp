/*
 * Lets a test decide when and how each render ends. SetUp gives both caches renderers that park
 * their requests in a list, and release or fail later completes the promise on which the renderer
 * is waiting. The session helpers bring the kiosk to the style step and deliver its sample, and
 * showOnCanvas puts a view on screen for keyed and click to reach.
 */
#include "style_views_rig.h"

#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/looks/kiosk_theme.h"
#include "support/canvas_clicks.h"
#include "ui/widgets/route_stack.h"

#include <QBuffer>
#include <QImage>

#include <QCoro/QCoroFuture>

namespace lumivare::testing {

StyleRenderer HeldRenders::renderer(int *counter)
{
    return [this, counter](QString path, Adjustments adjustments, int size) -> QCoro::Task<QByteArray> {
        if (counter)
            ++*counter;
        // The promise is shared because it cannot be copied, while the HeldRender entries are, for
        // example by liveRenders.
        auto answer = std::make_shared<QPromise<QByteArray>>();
        answer->start();
        QFuture<QByteArray> future = answer->future();
        held.append({std::move(path), std::move(adjustments), size, answer});
        co_return co_await future;
    };
}

QByteArray HeldRenders::jpeg(QColor colour)
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

void HeldRenders::release(HeldRender &render, const QByteArray &bytes)
{
    // The result must be added before finish, as a finished promise takes no more results.
    render.answer->addResult(bytes);
    render.answer->finish();
}

void HeldRenders::fail(HeldRender &render)
{
    // The waiting renderer gets this exception thrown out of its co_await.
    render.answer->setException(std::make_exception_ptr(std::runtime_error("render failed")));
    render.answer->finish();
}

void StyleViewsRig::SetUp()
{
    KioskRig::SetUp();
    small_ = std::make_unique<ThumbnailCache>(ThumbnailCacheOptions{},
                                              [this](QString path, Adjustments adjustments, int size) {
                                                  // The renderer made here is gone once the call
                                                  // returns, with the request still waiting. That
                                                  // works because the coroutine has its own copies of
                                                  // the arguments and uses no capture after its
                                                  // co_await.
                                                  return smallRenders_.renderer()(path, adjustments, size);
                                              });
    large_ = std::make_unique<ThumbnailCache>(ThumbnailCacheOptions::largeImages(),
                                              [this](QString path, Adjustments adjustments, int size) {
                                                  return largeRenders_.renderer()(path, adjustments, size);
                                              });
}

void StyleViewsRig::TearDown()
{
    // The views go before the caches they draw from.
    canvas_.reset();
    // Renders still held end now, so that nothing waits on them; failing one may start the next.
    for (bool held = true; held;) {
        // Passes repeat until one finds nothing unfinished. Answered entries stay in the lists, so
        // the future tells which ones still wait.
        held = false;
        for (HeldRenders *renders : {&smallRenders_, &largeRenders_, &live_})
            for (qsizetype i = 0; i < renders->held.size(); ++i)
                if (!renders->held[i].answer->future().isFinished()) {
                    HeldRenders::fail(renders->held[i]);
                    held = true;
                }
        drainEvents();
    }
    small_.reset();
    large_.reset();
    drainEvents();
    KioskRig::TearDown();
}

void StyleViewsRig::enterStyleStep(const QString &pin)
{
    // The order has to exist before its pin is entered; pin 2468 goes with "LV-2468".
    addOrder(pin, QStringLiteral("LV-") + pin);
    ASSERT_EQ(await(kiosk().enterPin(pin)), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::order);
    await(kiosk().startOnlineSession());
    ASSERT_EQ(kiosk().step(), KioskStep::style);
    ASSERT_TRUE(processEventsUntil([&] { return kiosk().sampling(); }));
}

void StyleViewsRig::sampleArrives()
{
    // The shot is sent only once a capture has been asked for, so that it answers that request.
    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") >= 1; }));
    host_.sendShot(writeJpeg(home_.filePath(QStringLiteral("DSC_9000.jpg"))));
    ASSERT_TRUE(processEventsUntil([&] { return kiosk().sample() != nullptr && !kiosk().sampling(); }));
}

void StyleViewsRig::showOnCanvas(QWidget *root, QSize window, const QString &look)
{
    canvas_.reset();
    canvas_ = std::make_unique<KioskCanvas>();
    // An id that matches no built-in theme sets no look, and the canvas keeps the one it starts
    // with.
    for (const KioskTheme &theme : KioskTheme::builtIn())
        if (theme.id == look)
            canvas_->setLook(screens(theme));
    canvas_->routes()->setRoot(root, {QStringLiteral("kiosk"), RouteKind::page});
    canvas_->resize(window);
    canvas_->show();
    drainEvents();
}

QWidget *StyleViewsRig::keyed(const QString &key) const
{
    // Before showOnCanvas the answer is null, which keyedAs passes on.
    return canvas_ ? findKeyed(*canvas_, key) : nullptr;
}

void StyleViewsRig::click(const QString &key)
{
    clickInCanvas(*canvas_, key);
    drainEvents();
}

} // namespace lumivare::testing
