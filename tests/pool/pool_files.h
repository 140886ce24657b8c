#pragma once
// Photo files for the pool tests, written into a temporary folder.

#include <QString>
#include <QTemporaryDir>

namespace lumivare::testing {

class PhotoFolder {
public:
    // A smooth colourful photo of the size, as a JPEG (or in the format of the name's extension).
    QString photo(const QString &name, int width, int height) const;
    // A file of the name with the text in it.
    QString textFile(const QString &name, const QByteArray &text) const;
    QString path(const QString &name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
};

} // namespace lumivare::testing
