#pragma once

#include "base/errors.h"

#include <QString>

namespace lumivare {

// The browser could not be asked to show a page; the message is a user text.
class BrowserError : public Error {
public:
    using Error::Error;
};

// Shows a web address in the user's default browser. Addresses come from the backend, so only
// http and https addresses with a host are opened, and through the desktop's URL handler
// (QDesktopServices), never a shell. Throws BrowserError.
void openInBrowser(const QString &address);

} // namespace lumivare
