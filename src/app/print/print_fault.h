#pragma once

#include "base/errors.h"

#include <QString>

#include <exception>

namespace lumivare {

// What went wrong in the print work of a worker thread. The work throws it without user text
// (the language is read on the UI thread only); the service turns it into an Error there.
struct PrintFault : std::exception {
    enum class Kind {
        fileUnreadable,  // subject: the file's path
        imageUnreadable, // the bytes are no image we can decode
        fileDamaged,     // subject: the file's path; its image stops short of its end
        documentFailed,  // the PDF writer or the printer refused to start or take a page
    };

    PrintFault(Kind what, QString about = {}) : kind(what), subject(std::move(about)) {}
    const char *what() const noexcept override { return "print fault"; }

    Kind kind;
    QString subject;
};

// Throws the error callers see (a FileSystemError for an unreadable file), with its user text.
[[noreturn]] void throwAsError(const PrintFault &fault);

} // namespace lumivare
