#pragma once

#include <QObject>
#include <QPointer>

namespace lumivare {

// Sets a flow's "open" flag for as long as it lives and clears it on every way out, an error
// included, unless the flow's owner is gone by then.
class OpenFlag {
public:
    OpenFlag(QObject *owner, bool &flag) : owner_(owner), flag_(flag) { flag_ = true; }
    ~OpenFlag()
    {
        if (owner_)
            flag_ = false;
    }
    OpenFlag(const OpenFlag &) = delete;
    OpenFlag &operator=(const OpenFlag &) = delete;

private:
    QPointer<QObject> owner_;
    bool &flag_;
};

} // namespace lumivare
