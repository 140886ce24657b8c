#pragma once

namespace lumivare {

// The Drive upload state of one file, in this order; screens pick their icon by it.
enum class UploadState {
    none,      // not queued
    waiting,   // queued, not sent yet
    uploading, // its bytes are on the way
    failed,    // the last try failed
    done,      // on Drive
};

} // namespace lumivare
