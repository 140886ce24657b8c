#include "engine/render_io/export_trace.h"

#include <QFile>

namespace lumivare {

void ExportTrace::line(const QString &stage) const
{
    if (!path_)
        return;
    QFile file(*path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write((stage + QStringLiteral(" · free ?\n")).toUtf8());
    file.close(); // flushes
}

std::function<void(const QString &stage)> ExportTrace::writer() const
{
    if (!path_)
        return {};
    return [trace = *this](const QString &stage) { trace.line(stage); };
}

QString ExportTrace::mb(std::optional<qint64> bytes)
{
    if (!bytes)
        return QStringLiteral("?");
    return QString::number(*bytes / 1048576) + QStringLiteral(" MB");
}

} // namespace lumivare
