/*
 * Compares versions number by number: versionParts() cuts off the suffix and turns the rest into
 * integers, and compareVersions() walks both lists up to the first difference.
 */
#include "cloud/installer/version_order.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace lumivare {

namespace {

QList<qint64> versionParts(const QString &version)
{
    QString text = version;
    const qsizetype cut = text.indexOf(QRegularExpression(QStringLiteral("[+-]")));
    if (cut >= 0)
        text.truncate(cut);
    QList<qint64> parts;
    for (const QString &piece : text.trimmed().split(u'.')) {
        bool ok = false;
        const qint64 value = piece.toLongLong(&ok);
        parts.append(ok ? value : 0);
    }
    return parts;
}

} // namespace

int compareVersions(const QString &a, const QString &b)
{
    const QList<qint64> left = versionParts(a);
    const QList<qint64> right = versionParts(b);
    // Runs to the end of the longer list: 1.10 against 1.9.5 is decided at the second piece, 10
    // over 9, and gives 1.
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qint64 x = left.value(i, 0);
        const qint64 y = right.value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace lumivare
