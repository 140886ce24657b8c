#pragma once
// Connects the REST client to the upload queue that owns the destinations' state.

#include "cloud/drive/drive_uploader.h"
#include "cloud/drive_rest/drive_queue_hooks.h"

#include <QPointer>

namespace lumivare {

// The queue's folder cache, active folder, relocation and linker as the client's hooks. The queue
// is held weakly: after it is gone the hooks answer as if there were none.
DriveQueueHooks queueHooks(DriveUploader &uploader);

} // namespace lumivare
