/*
 * Runs poppler's command line tools on a PDF and turns their output into page sizes and images,
 * which toneAt then reduces to a few named tones. The other half makes the input: twoToneImage
 * encodes a red and blue picture, and withExifOrientation can add a turn to it when it is a JPEG.
 * Failures of the tools come back as an empty optional or a null image, so callers have to check
 * before using a result. No state is kept between calls.
 */
#include "pdf_probe.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace lumivare::testing {

namespace {

std::optional<QByteArray> run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that is not installed ends up here too, since waitForFinished returns false when
    // the start failed. So do a run over 60 seconds, a crash and a non-zero exit code.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

} // namespace

std::optional<std::vector<QSizeF>> pdfPageSizes(const QString &pdfPath)
{
    const std::optional<QByteArray> summary = run("pdfinfo", {pdfPath});
    if (!summary)
        return std::nullopt;
    const QRegularExpressionMatch pages = QRegularExpression(R"(^Pages:\s+(\d+))", QRegularExpression::MultilineOption)
                                              .match(QString::fromUtf8(*summary));
    if (!pages.hasMatch())
        return std::nullopt;
    // Without a range pdfinfo describes the first page alone, so the page count from the first run
    // is passed on as the last page.
    const std::optional<QByteArray> detail = run("pdfinfo", {"-f", "1", "-l", pages.captured(1), pdfPath});
    if (!detail)
        return std::nullopt;
    std::vector<QSizeF> sizes;
    // A line such as "Page 1 size: 288 x 432 pts" gives 288 and 432.
    const QRegularExpression pageSize(R"(^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)",
                                      QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : pageSize.globalMatch(QString::fromUtf8(*detail)))
        sizes.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    // A line that did not match would shift the pages after it, so a partial list counts as a
    // failure.
    if (int(sizes.size()) != pages.captured(1).toInt())
        return std::nullopt;
    return sizes;
}

QImage renderPdfPage(const QString &pdfPath, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath("page");
    const QString number = QString::number(page);
    // With -singlefile the output is exactly prefix.png; otherwise pdftoppm adds a page number to
    // the name.
    if (!run("pdftoppm",
             {"-png", "-r", QString::number(dpi), "-f", number, "-l", number, "-singlefile", pdfPath, prefix}))
        return {};
    // The image is read into memory before dir goes out of scope and deletes the file.
    return QImage(prefix + ".png");
}

const char *toneName(Tone tone)
{
    switch (tone) {
    case Tone::red:
        return "red";
    case Tone::blue:
        return "blue";
    case Tone::white:
        return "white";
    case Tone::other:
        break;
    }
    return "other";
}

Tone toneAt(const QImage &image, double fx, double fy)
{
    // The clamp lets a fraction of 1.0 name the last pixel: 1.0 x 144 = 144 becomes 143.
    const int x = std::clamp(int(fx * image.width()), 0, image.width() - 1);
    const int y = std::clamp(int(fy * image.height()), 0, image.height() - 1);
    const QColor c = image.pixelColor(x, y);
    // The margins allow for JPEG and scaling errors, while an even mix of red and blue (about 128,
    // 0, 128) is still "other".
    if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
        return Tone::red;
    if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
        return Tone::blue;
    if (c.red() > 230 && c.green() > 230 && c.blue() > 230)
        return Tone::white;
    return Tone::other;
}

QByteArray twoToneImage(QSize size, Halves halves, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    if (halves == Halves::leftRight)
        painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    else
        painter.fillRect(0, 0, size.width(), size.height() / 2, Qt::red);
    // Painting has to end before the image is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// The length 34 counts itself but not the marker: 2 + 6 + 8 + 2 + 12 + 4. A SHORT sits at the
// front of its four-byte value field, so the orientation is that field's second byte.
QByteArray withExifOrientation(const QByteArray &jpeg, int orientation)
{
    // APP1 "Exif": a big-endian TIFF header and one IFD with the orientation (tag 0x0112, SHORT).
    const unsigned char app1[] = {
        0xFF, 0xE1, 0x00, 0x22, 'E',  'x',  'i',  'f',  0x00, 0x00, // marker, length 34
        'M',  'M',  0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,             // TIFF header
        0x00, 0x01,                                                 // one entry
        0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, (unsigned char)orientation,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // no next IFD
    };
    // The segment has to follow the two-byte start marker directly, before the rest of the JPEG.
    QByteArray result = jpeg.left(2); // SOI
    result.append(reinterpret_cast<const char *>(app1), sizeof(app1));
    result.append(jpeg.mid(2));
    return result;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace lumivare::testing
