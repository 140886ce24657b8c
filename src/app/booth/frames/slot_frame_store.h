#pragma once
// The slot frames kept on this computer, in the folder "frames" of the application-support folder:
// local frames (added by staff, listed in "local/index.json", newest first, each image named by its
// id) and the downloaded images of studio frames ("studio/<id>-<address hash>.png").
// File and pixel work runs on worker threads; the store itself lives on the UI thread.

#include "booth/slot_frame.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace lumivare {

class OnlineOrders;

// What framePixels found in an image: its size and its windows in reading order.
struct FramePixels {
    int width = 0;
    int height = 0;
    QList<QRectF> slotRects;
};

// Decodes the image (first frame) and finds its windows off the UI thread. Throws
// SlotFrameException "This file is not an image the app can read. Choose a PNG." when it cannot.
QCoro::Task<FramePixels> framePixels(QByteArray bytes);

class SlotFrameStore : public QObject {
    Q_OBJECT
public:
    // The backend client's download of an absolute address, giving the bytes.
    using Download = std::function<QCoro::Task<QByteArray>(QString url)>;
    static Download downloadThrough(OnlineOrders &orders);

    // folder: the store's "frames" folder; by default the one in the application-support folder.
    // Nothing is read or written before the first call.
    explicit SlotFrameStore(QString folder = {}, QObject *parent = nullptr);

    const QString &folder() const { return folder_; }
    QString localFolder() const;
    QString studioFolder() const;

    // The local frames whose image file exists, in index order; an unreadable index gives none.
    QCoro::Task<QList<SlotFrame>> local();
    // Copies the image in as a new local frame at the front of the index. Throws
    // SlotFrameException when the file is no readable image or has no windows.
    QCoro::Task<SlotFrame> addLocal(QString imagePath);
    // Drops the frame from the index and deletes its image, but only an image that lies in the
    // store's own "local" folder: a record never makes the store delete anything else.
    QCoro::Task<> removeLocal(SlotFrame frame);
    // The frame with a usable local path: a local frame as it is (its file must exist), a studio
    // frame with its image downloaded once into the "studio" folder. Throws SlotFrameException;
    // download errors pass through unchanged.
    QCoro::Task<SlotFrame> ready(SlotFrame frame, Download download);

signals:
    void changed();

private:
    using IndexChange = std::function<QList<SlotFrame>(QList<SlotFrame>)>;
    // Reads the index, changes it and writes it back, one update after another: two updates that
    // both read before either wrote would lose an entry.
    QCoro::Task<> updateIndex(IndexChange change);

    QString folder_;
    QFuture<void> lastUpdate_;
};

// The file name of a downloaded studio frame image: id, "-", a 32-bit hash of the address in base
// 36, ".png".
QString studioFrameFileName(const QString &id, const QString &imageUrl);

} // namespace lumivare
