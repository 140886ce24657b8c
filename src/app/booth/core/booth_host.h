#pragma once
// What the booth needs of the application controller that owns it.

#include <QString>

#include <QCoro/QCoroTask>

namespace lumivare {

class Library;

class BoothHost {
public:
    virtual ~BoothHost() = default;

    // The library of the open folder; it outlives the booth.
    virtual Library &library() = 0;
    // Opens the folder in the library (created with its parents), makes it the working folder and
    // the camera's destination. Errors reach the caller.
    virtual QCoro::Task<> openFolder(QString folder) = 0;
    // Where sessions go while no folder is open.
    virtual QString defaultFolder() const = 0;
    // Queues every pending photo of the open folder for Google Drive now.
    virtual QCoro::Task<> uploadAllNow() = 0;
};

} // namespace lumivare
