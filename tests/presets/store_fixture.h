#pragma once
// A temporary folder holding the preference file and the looks folder of a store under test.

#include "base/preferences.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {

class StoreFixture : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir_.filePath(name); }
    QString looksFolder() const { return dir_.filePath("support/looks"); }

    // The preference file opened anew, as after a restart.
    Preferences &reopenPreferences()
    {
        prefs_.reset();
        prefs_ = std::make_unique<Preferences>(path("prefs.json"));
        return *prefs_;
    }
    Preferences &prefs() { return *prefs_; }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Counts the changed() signals of a store.
    template <typename Store>
    std::shared_ptr<int> countChanges(Store &store)
    {
        auto count = std::make_shared<int>(0);
        QObject::connect(&store, &Store::changed, [count] { ++*count; });
        return count;
    }

    QTemporaryDir dir_;
    std::unique_ptr<Preferences> prefs_ = std::make_unique<Preferences>(dir_.filePath("prefs.json"));
};

} // namespace lumivare::testing
