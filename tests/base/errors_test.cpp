// The one text of a failure that users and the log see.
#include "base/errors.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace lumivare;

namespace {

// A kind of error that names itself in front of its message.
class NamedError : public Error {
public:
    using Error::Error;
    // Overriding this is enough to change what errorText gives for the type: the message "order
    // A1: 404" comes out with "NamedError: " in front.
    QString toString() const override { return QStringLiteral("NamedError: ") + message(); }
};

struct FailureCase {
    const char *name;
    std::exception_ptr failure;
    QString text;
};

TEST(ErrorText, IsTheErrorsTextTheExceptionsWhatOrTheFallback)
{
    const QString fallback = QStringLiteral("Printing failed.");
    // Each failure is wrapped with the exact type written here. An int has no message to read and
    // a null pointer holds no exception, so both have to give the fallback.
    const QList<FailureCase> cases{
        {"own error", std::make_exception_ptr(FileSystemError(QString::fromUtf8("Cannot read ảnh.jpg"))),
         QString::fromUtf8("Cannot read ảnh.jpg")},
        {"backend error: its message, not its user text",
         std::make_exception_ptr(BackendError("HTTP 500", "The studio server failed", 500)), "HTTP 500"},
        {"a kind that names itself", std::make_exception_ptr(NamedError("order A1: 404")), "NamedError: order A1: 404"},
        {"standard exception", std::make_exception_ptr(std::out_of_range("position 9 is outside 0..8")),
         "position 9 is outside 0..8"},
        {"not an exception", std::make_exception_ptr(42), fallback},
        {"no failure", std::exception_ptr(), fallback},
    };
    for (const FailureCase &c : cases)
        EXPECT_EQ(errorText(c.failure, fallback), c.text) << c.name;

    const NamedError named("gone");
    // std::exception has no toString(), so the prefix can appear only if the object's real type is
    // found at run time.
    const std::exception &asStandard = named;
    EXPECT_EQ(errorText(asStandard), "NamedError: gone");
}

} // namespace
