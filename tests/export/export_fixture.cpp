/*
 * Gives export tests a photo library and an export service that live entirely under one temporary
 * folder. Construction redirects the data and state folders there before opening the library, and
 * the photo makers write files into it and add them.
 */
#include "export_fixture.h"

#include "support/event_loop.h"

#include <QDir>
#include <QFile>

#include <opencv2/imgcodecs.hpp>

namespace lumivare::testing {

namespace {

// The application-support and log folders must exist before anything reads them.
QString pointFoldersAt(const QTemporaryDir &root)
{
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_STATE_HOME", root.filePath(QStringLiteral("state")).toUtf8());
    return root.filePath(QStringLiteral("prefs.json"));
}

} // namespace

// The folder redirection hides in the first initializer, so root_ must be constructed before
// preferences_.
ExportFixture::ExportFixture() : preferences_(pointFoldersAt(root_)), library_(clock_), service_(preferences_, clock_)
{
    await(library_.openFolder(root_.filePath(QStringLiteral("photos"))));
}

ExportFixture::~ExportFixture()
{
    // Saves still running would write into the temporary folder while it is being deleted.
    await(library_.waitForSaves());
}

PhotoPtr ExportFixture::photo(const QString &name)
{
    const QString path = QDir(*library_.root()).filePath(name);
    // OpenCV takes rows first: 64 wide, 48 high.
    const cv::Mat image(48, 64, CV_8UC3, cv::Scalar(40, 120, 200));
    EXPECT_TRUE(cv::imwrite(path.toStdString(), image));
    return library_.add(path);
}

PhotoPtr ExportFixture::brokenPhoto(const QString &name)
{
    const QString path = QDir(*library_.root()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    return library_.add(path);
}

void ExportFixture::load()
{
    await(service_.load());
}

QStringList ExportFixture::filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace lumivare::testing
