#pragma once
// The files that reached the disk while a test ran, as the durable commits report them (on the
// thread that committed each one).

#include "base/durable_file.h"

#include <QString>
#include <QStringList>

#include <mutex>

namespace lumivare::testing {

class DurableFiles {
public:
    DurableFiles()
    {
        setDurableFileObserver([this](const QString &path) {
            const std::lock_guard<std::mutex> hold(lock_);
            paths_ << path;
        });
    }
    ~DurableFiles() { setDurableFileObserver({}); }
    DurableFiles(const DurableFiles &) = delete;
    DurableFiles &operator=(const DurableFiles &) = delete;

    bool contains(const QString &path) const
    {
        const std::lock_guard<std::mutex> hold(lock_);
        return paths_.contains(path);
    }
    QStringList paths() const
    {
        const std::lock_guard<std::mutex> hold(lock_);
        return paths_;
    }

private:
    mutable std::mutex lock_;
    QStringList paths_;
};

} // namespace lumivare::testing
