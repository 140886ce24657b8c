#include "booth/panel/png_picker.h"

#include "platform_ui/dialog_file_picker.h"

namespace lumivare::ui {

QCoro::Task<std::optional<QString>> pickPng(QWidget *window)
{
    // The picker lives in this frame, so it outlives its dialog whatever happens to the caller.
    DialogFilePicker picker(window);
    auto choosing = pickFile(picker, FileTypeGroup{QStringLiteral("PNG"), {QStringLiteral("png")}});
    co_return co_await choosing;
}

} // namespace lumivare::ui
