#pragma once
// The looks panel and the crop tool on the real library and preset store: thumbnails rendered
// at once by the test (every render is written down), the file choosers answered by the test.

#include "panels_rig.h"

#include "library/library.h"
#include "platform/file_picker.h"
#include "support/event_loop.h"
#include "ui/panels/crop_panel.h"
#include "ui/panels/looks_panel.h"

#include <QBuffer>
#include <QPromise>

#include <QCoro/QCoroFuture>
#include <QImage>
#include <QLayout>
#include <QStringList>

#include <optional>

namespace lumivare::testing {

class AnsweringPicker final : public FilePicker {
public:
    std::optional<QString> file;   // chooseFile
    QStringList files;             // chooseFiles
    std::optional<QString> saveAt; // chooseSaveLocation
    QStringList asked;             // "<kind>:<label>:<extensions>" and "save:<suggested name>"
    // When started, chooseFiles answers only once the test finishes it.
    QPromise<QStringList> later;

    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFile(FileTypeGroup group, QString) override
    {
        asked.append(QStringLiteral("file:%1:%2").arg(group.label, group.extensions.join(QLatin1Char(','))));
        co_return file;
    }
    QCoro::Task<QStringList> chooseFiles(FileTypeGroup group, QString) override
    {
        asked.append(QStringLiteral("files:%1:%2").arg(group.label, group.extensions.join(QLatin1Char(','))));
        if (later.future().isStarted()) {
            QFuture<QStringList> answer = later.future();
            co_return co_await answer;
        }
        co_return files;
    }
    QCoro::Task<std::optional<QString>> chooseSaveLocation(QString suggestedName, std::vector<FileTypeGroup>) override
    {
        asked.append(QStringLiteral("save:") + suggestedName);
        co_return saveAt;
    }
};

class LooksRig : public PanelsRig {
protected:
    void SetUp() override
    {
        start();
        photo_ = addPhoto(QStringLiteral("shot.jpg"));
    }

    void selectPhoto() { controller_->library().select(photo_->path); }

    // The renderer of the panel's cache: a small grey JPEG at once, and a note of what it drew.
    ThumbnailCache::Renderer renderer()
    {
        return [this](QString, Adjustments adjustments, int) -> QCoro::Task<QByteArray> {
            renders_.append(adjustments);
            QImage image(36, 32, QImage::Format_RGB32);
            image.fill(QColor(90, 110, 130));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPEG");
            co_return bytes;
        };
    }

    ui::LooksPanel &showLooks(ui::Brightness brightness = ui::Brightness::light)
    {
        QWidget &window = openWindow(brightness, QSize(340, 1400));
        auto *panel = new ui::LooksPanel(*controller_, picker_, clock_, renderer());
        window.layout()->addWidget(panel);
        drainEvents();
        return *panel;
    }

    // The widget of the key that is on the panel now (a rebuilt one leaves its old self hidden
    // until the event loop deletes it).
    template <typename T = QWidget>
    T *shown(const QString &key) const
    {
        if (window_)
            for (T *widget : window_->findChildren<T *>(key))
                if (widget->isVisibleTo(window_.get()))
                    return widget;
        return nullptr;
    }

    QStringList cardIds() const
    {
        QStringList ids;
        if (window_)
            for (const auto *card : window_->findChildren<QWidget *>())
                if (card->objectName().startsWith(QLatin1String("look-card-")) && card->isVisibleTo(window_.get()))
                    ids.append(card->objectName().mid(10));
        return ids;
    }

    PhotoPtr photo_;
    AnsweringPicker picker_;
    QList<Adjustments> renders_;
};

} // namespace lumivare::testing
