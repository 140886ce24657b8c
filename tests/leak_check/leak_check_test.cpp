// The test run's leak checking sees our own objects: a program that leaks one QObject fails
// under the suppressions every test runs with, and the same program without the leak passes.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct ChildRun {
    int exitCode = -1;
    QString errors;
};

ChildRun runChild(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString source = environment.value(QStringLiteral("LUMIVARE_SOURCE_DIR"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=1:abort_on_error=0"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("suppressions=") + QDir(source).filePath(QStringLiteral("tests/lsan.supp")));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(LUMIVARE_LEAKY_OBJECT), arguments);
    if (!child.waitForFinished(60000))
        return {};
    return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1,
            QString::fromLocal8Bit(child.readAllStandardError())};
}

} // namespace

TEST(LeakCheck, ALeakedQObjectOfOursFailsDespiteTheSuppressions)
{
    if (!LUMIVARE_SANITIZED)
        GTEST_SKIP() << "only the sanitizer build checks for leaks";
    ASSERT_FALSE(qEnvironmentVariable("LUMIVARE_SOURCE_DIR").isEmpty());

    const ChildRun leaky = runChild({});
    EXPECT_NE(leaky.exitCode, 0) << leaky.errors.toStdString();
    EXPECT_TRUE(leaky.errors.contains("LeakSanitizer: detected memory leaks")) << leaky.errors.toStdString();

    const ChildRun tidy = runChild({QStringLiteral("--tidy")});
    EXPECT_EQ(tidy.exitCode, 0) << tidy.errors.toStdString();
}
