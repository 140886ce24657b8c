// Third table: the screens, the kiosk and the cloud services.
#include "l10n/vi_table.h"

namespace lumivare::l10n {

const TextPair kViTable3[] = {
    // cloud
    {"Upload of {file} failed: {error}", "Tải lên {file} thất bại: {error}"},
    // print
    {"Paper", "Khổ giấy"},
    // kiosk
    {"Shoot it yourself,\ntake your photos home.", "Tự chụp,\nlấy ảnh liền tay."},
    // editing: ID photo tool (tabs, backgrounds, preview)
    {"Photo size", "Kích thước ảnh"},
    {"Beautify", "Làm đẹp"},
    {"Print layout", "Bố cục in"},
    {"White", "Trắng"},
    {"Light blue", "Xanh nhạt"},
    {"Light grey", "Xám nhạt"},
    {"Could not read the ID photo preview", "Không đọc được bản xem trước ảnh thẻ"},
    // end of the third table
};
const size_t kViTable3Size = sizeof(kViTable3) / sizeof(kViTable3[0]);

} // namespace lumivare::l10n
