// The photo tiles of the kiosk: the camera file decoded off the UI thread and mirrored on screen
// only, a plain box for a file that cannot be read, and the rendered tile that never shows an
// answer for a key it no longer asks for.
#include "control_page.h"
#include "engine/thumbnails/thumbnail_cache.h"
#include "kiosk/controls/kiosk_photo.h"
#include "kiosk/controls/kiosk_rendered_photo.h"
#include "library/photo.h"
#include "ui/theme/studio_theme.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QPromise>
#include <QTemporaryDir>

#include <QCoro/QCoroFuture>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Left half red, right half blue.
QImage halves(QSize size = {200, 100})
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), Qt::blue);
    return image;
}

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

QByteArray jpegOf(QColor colour)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    return jpeg(image);
}

Photo photoAt(const QString &path, bool flipped = false)
{
    Photo photo;
    photo.path = path;
    photo.adjustments.flipHorizontal = flipped;
    return photo;
}

// Near enough for a JPEG round trip.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

class KioskPhotos : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder_;
    ControlPage page_;
};

TEST_F(KioskPhotos, TheCameraFileIsMirroredOnScreenOnlyAndAnUnreadableOneIsALineBox)
{
    const QString path = write(QStringLiteral("shot.jpg"), jpeg(halves()));
    const auto digest = [&] {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray before = digest();
    const struct {
        bool flipped;
        QColor left;
    } cases[] = {{false, Qt::red}, {true, Qt::blue}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flipped);
        auto *tile = new KioskPhoto(photoAt(path, c.flipped), KioskFit::fill, 100, page_.page);
        tile->setGeometry(0, 0, 200, 100);
        tile->show();
        ASSERT_TRUE(processEventsUntil([&] { return !tile->loading(); }));
        EXPECT_EQ(tile->image().width(), 100) << "decoded at decodeWidth";
        const QImage shown = page_.picture(*tile);
        EXPECT_TRUE(near(shown.pixel(20, 50), c.left));
        EXPECT_FALSE(near(shown.pixel(180, 50), c.left));
        delete tile;
    }
    EXPECT_EQ(digest(), before) << "the camera file itself is never mirrored";

    // The next file: the previous picture stays until it has loaded; a file that is no image
    // gives a plain box in the line colour.
    auto *tile = new KioskPhoto(photoAt(path), KioskFit::cover, 100, page_.page);
    tile->setGeometry(0, 0, 120, 120);
    tile->show();
    ASSERT_TRUE(processEventsUntil([&] { return !tile->loading(); }));
    tile->setPhoto(photoAt(write(QStringLiteral("broken.jpg"), "not a picture")));
    EXPECT_FALSE(tile->image().isNull());
    ASSERT_TRUE(processEventsUntil([&] { return !tile->loading(); }));
    EXPECT_TRUE(tile->unreadable());
    EXPECT_EQ(QColor(page_.picture(*tile).pixel(60, 60)), ui::StudioTheme::colors(page_.page).line);
}

// Renders that the test answers, one promise per render in the order they were asked for.
struct Render {
    Adjustments adjustments;
    std::shared_ptr<QPromise<QByteArray>> promise;

    void answer(const QByteArray &bytes) const
    {
        promise->addResult(bytes);
        promise->finish();
    }
    void fail() const
    {
        promise->setException(std::make_exception_ptr(std::runtime_error("render failed")));
        promise->finish();
    }
};
std::vector<Render> renders;

QCoro::Task<QByteArray> answeredByTest(QString, Adjustments adjustments, int)
{
    auto promise = std::make_shared<QPromise<QByteArray>>();
    promise->start();
    QFuture<QByteArray> result = promise->future();
    renders.push_back({adjustments, promise});
    co_return co_await result;
}

TEST_F(KioskPhotos, ARenderedTileKeepsItsPictureUntilTheAnswerForItsCurrentKeyArrives)
{
    renders.clear();
    ThumbnailCache cache(ThumbnailCacheOptions{}, answeredByTest);
    const QString path = write(QStringLiteral("shot.jpg"), jpegOf(Qt::darkGray));
    const auto edit = [](double exposure) { return Adjustments{.exposure = exposure}; };
    auto *tile =
        new KioskRenderedPhoto(photoAt(path), cache, QStringLiteral("a"), edit(0.1), KioskFit::cover, page_.page);
    tile->setGeometry(0, 0, 100, 100);
    EXPECT_TRUE(renders.empty()) << "nothing is asked for before the tile is shown";
    tile->show();
    ASSERT_TRUE(processEventsUntil([] { return renders.size() == 1; }));
    ASSERT_TRUE(tile->cameraFile()) << "the camera file shows until the first rendering";

    const auto centre = [&] { return QColor(page_.picture(*tile).pixel(50, 50)); };
    renders[0].answer(jpegOf(Qt::red));
    ASSERT_TRUE(processEventsUntil([&] { return tile->shownKey() == QStringLiteral("a"); }));
    EXPECT_FALSE(tile->cameraFile());
    EXPECT_TRUE(near(centre(), Qt::red));

    // Another edit under the same key asks for nothing.
    tile->setInputs(photoAt(path), QStringLiteral("a"), edit(0.5), KioskFit::cover);
    drainEvents();
    EXPECT_EQ(renders.size(), 1u);

    // Two new keys while the first is still rendering: the late answer for "b" is dropped.
    tile->setInputs(photoAt(path), QStringLiteral("b"), edit(0.2), KioskFit::cover);
    tile->setInputs(photoAt(path), QStringLiteral("c"), edit(0.3), KioskFit::cover);
    ASSERT_TRUE(processEventsUntil([] { return renders.size() == 3; }));
    EXPECT_EQ(renders[1].adjustments, edit(0.2));
    renders[1].answer(jpegOf(Qt::blue));
    drainEvents(20);
    EXPECT_EQ(tile->shownKey(), QStringLiteral("a"));
    EXPECT_TRUE(near(centre(), Qt::red));

    // A failed rendering leaves the picture; the answer for the current key replaces it.
    tile->setInputs(photoAt(path), QStringLiteral("d"), edit(0.4), KioskFit::cover);
    ASSERT_TRUE(processEventsUntil([] { return renders.size() == 4; }));
    renders[3].fail();
    drainEvents(20);
    EXPECT_TRUE(near(centre(), Qt::red));
    tile->setInputs(photoAt(path), QStringLiteral("c"), edit(0.3), KioskFit::cover);
    renders[2].answer(jpegOf(Qt::green));
    ASSERT_TRUE(processEventsUntil([&] { return tile->shownKey() == QStringLiteral("c"); }));
    EXPECT_TRUE(near(centre(), Qt::green));

    // An answer after the tile is gone touches nothing.
    tile->setInputs(photoAt(path), QStringLiteral("e"), edit(0.6), KioskFit::cover);
    ASSERT_TRUE(processEventsUntil([] { return renders.size() == 5; }));
    delete tile;
    renders[4].answer(jpegOf(Qt::yellow));
    drainEvents(20);
}

} // namespace
