#pragma once
// The export trace: one line per stage of an export, appended to a text file the caller names
// and flushed at once, so the file tells how far an export got even when the process dies.

#include <QString>

#include <functional>
#include <optional>

namespace lumivare {

class ExportTrace {
public:
    // Without a path nothing is traced.
    explicit ExportTrace(std::optional<QString> path) : path_(std::move(path)) {}

    bool enabled() const { return path_.has_value(); }

    // Appends the stage, " · free ?" and a line break. The free-memory field is always "?". A
    // trace that cannot be written is skipped: it never fails the export.
    void line(const QString &stage) const;

    // line as a stage callback for the render pipeline; empty when not tracing.
    std::function<void(const QString &stage)> writer() const;

    // "?" for none, else whole mebibytes and " MB" (36,000,000 gives "34 MB").
    static QString mb(std::optional<qint64> bytes);

private:
    std::optional<QString> path_;
};

} // namespace lumivare
