// First table: the application core (start-up, library, history, export, print, settings).
#include "l10n/vi_table.h"

namespace lumivare::l10n {

const TextPair kViTable1[] = {
    // start-up
    {"Lumivare could not start:\n{error}", "Lumivare không khởi động được:\n{error}"},
    {"Cannot open photo:\n{error}", "Không mở được ảnh:\n{error}"},
    {"System", "Theo hệ thống"},
    // library and history
    {"Original", "Gốc"},
    {"Last saved", "Lần lưu gần nhất"},
    {"Newest first", "Mới nhất trước"},
    {"Not edited", "Chưa chỉnh"},
    {"Synced from {name}", "Đồng bộ từ {name}"},
    {"Look: {name}", "Look: {name}"},
    {"Auto color", "Màu tự động"},
    // end of the first table
};
const size_t kViTable1Size = sizeof(kViTable1) / sizeof(kViTable1[0]);

} // namespace lumivare::l10n
