#pragma once
// The ID photo panel and preview on the real controller and library, with an ID photo job the
// test scripts: it notes every call, answers with a real JPEG (one grey box per copy) once the
// test releases it, or fails with the test's message; the save dialog answers the test's path.

#include "panels_rig.h"

#include "base/errors.h"
#include "editing/id_photo_controller.h"
#include "support/event_loop.h"
#include "ui/panels/id_photo_panel.h"
#include "ui/panels/id_photo_preview.h"

#include <QFile>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QPromise>
#include <QTest>

#include <QCoro/QCoroFuture>

#include <memory>

namespace lumivare::testing {

struct IdRender {
    QString spec;
    int count = 0;
    double angle = 0;
    quint32 background = 0;
};

struct ScriptedIdJob {
    QList<IdRender> renders;
    bool hold = false;              // renders wait for release()
    std::optional<QString> failure; // renders fail with it
    std::optional<QString> saveAt;  // the save dialog's answer
    QStringList suggested;
    QList<std::shared_ptr<QPromise<void>>> waiting;

    void release()
    {
        const auto held = std::exchange(waiting, {});
        for (const auto &promise : held)
            promise->finish();
    }
};

inline QImage idSheet(int count, quint32 background)
{
    QImage image(count > 1 ? QSize(400, 600) : QSize(350, 450), QImage::Format_RGB32);
    image.fill(count > 1 ? QColor(Qt::white) : QColor::fromRgba(background));
    QPainter painter(&image);
    for (int i = 0; i < count && count > 1; ++i) {
        painter.fillRect(QRect(20 + (i % 2) * 190, 20 + (i / 2) * 190, 170, 170), QColor::fromRgba(background));
        painter.fillRect(QRect(70 + (i % 2) * 190, 60 + (i / 2) * 190, 70, 110), QColor(120, 100, 90));
    }
    if (count == 1)
        painter.fillRect(QRect(110, 90, 130, 250), QColor(120, 100, 90));
    return image;
}

// Coroutines of their own: a lambda coroutine would keep only a pointer to its captures.
inline QCoro::Task<QString> scriptedRender(std::shared_ptr<ScriptedIdJob> job, IdRender call, QString outputPath)
{
    job->renders.append(call);
    if (job->hold) {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        job->waiting.append(promise);
        QFuture<void> released = promise->future();
        co_await released;
    }
    if (job->failure)
        throw Error(*job->failure);
    if (!idSheet(call.count, call.background).save(outputPath, "JPEG"))
        throw Error("could not write " + outputPath);
    co_return outputPath;
}

inline QCoro::Task<std::optional<QString>> scriptedPick(std::shared_ptr<ScriptedIdJob> job, QString suggestedName)
{
    job->suggested.append(suggestedName);
    std::optional<QString> answer = job->saveAt; // co_return moves from what it is given
    co_return answer;
}

inline IdPhotoJobs scriptedIdJobs(std::shared_ptr<ScriptedIdJob> job)
{
    IdPhotoJobs jobs;
    jobs.render = [job](PhotoPtr, IdPhotoSpec spec, quint32 background, QString outputPath, int count, double angle) {
        return scriptedRender(job, IdRender{spec.name, count, angle, background}, std::move(outputPath));
    };
    jobs.pickSaveLocation = [job](QString suggestedName, std::vector<FileTypeGroup>) {
        return scriptedPick(job, std::move(suggestedName));
    };
    return jobs;
}

class IdPhotoRig : public PanelsRig {
protected:
    void SetUp() override
    {
        start();
        photo_ = addPhoto(QStringLiteral("anna.jpg"));
        tool_ = std::make_unique<IdPhotoController>(scriptedIdJobs(job_), clock_);
    }
    void TearDown() override
    {
        closeWindow();
        job_->release();
        tool_.reset();
    }

    ui::IdPhotoPanel &showPanel(ui::Brightness brightness = ui::Brightness::light, QSize size = QSize(340, 1000))
    {
        QWidget &window = openWindow(brightness, size);
        auto *panel = new ui::IdPhotoPanel(*controller_, *tool_, photo_);
        window.layout()->addWidget(panel);
        drainEvents();
        return *panel;
    }

    // The widget of the key shown now (a rebuilt one stays hidden until deleted).
    template <typename T = QWidget>
    T *shown(const QString &key) const
    {
        if (window_)
            for (T *widget : window_->findChildren<T *>(key))
                if (widget->isVisibleTo(window_.get()))
                    return widget;
        return nullptr;
    }

    void click(const QString &key)
    {
        QWidget *widget = shown(key);
        ASSERT_NE(widget, nullptr) << key.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        drainEvents();
    }

    // Lets the debounce run out and the render and its file reading finish.
    void settle()
    {
        clock_.advance(IdPhotoController::kPreviewDelay);
        processEventsUntil([this] { return !tool_->preview() || !tool_->preview()->running; });
        drainEvents();
    }

    std::shared_ptr<ScriptedIdJob> job_ = std::make_shared<ScriptedIdJob>();
    std::unique_ptr<IdPhotoController> tool_;
    PhotoPtr photo_;
};

} // namespace lumivare::testing
