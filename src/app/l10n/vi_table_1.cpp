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
    // printing: paper sizes, printer picker, print errors
    {"4×6 in (10×15 cm)", "Khổ 4×6 in (10×15 cm)"},
    {"2×6 in strip", "Dải ảnh 2×6 in"},
    {"5×7 in (13×18 cm)", "Khổ 5×7 in (13×18 cm)"},
    {"Choose a printer", "Chọn máy in"},
    {"No printers found", "Không tìm thấy máy in nào"},
    {"Choose", "Chọn"},
    {"Cancel", "Hủy"},
    {"Cannot read the file {name}.", "Không đọc được tệp {name}."},
    {"Unsupported or unreadable image", "Ảnh không được hỗ trợ hoặc không đọc được"},
    {"The print document could not be written.", "Không tạo được tài liệu in."},
    {"The printer {name} is not available.", "Máy in {name} hiện không dùng được."},
    {"No print dialog is available.", "Không mở được hộp thoại in."},
    {"Printing failed.", "In không thành công."},
    // event booth
    {"Event {name}", "Sự kiện {name}"},
    {"The print was cancelled.", "Lệnh in đã bị hủy."},
    // folder and file choosers
    {"Open", "Mở"},
    // photo library: view labels and look history
    {"Oldest first", "Cũ nhất trước"},
    {"Name", "Tên"},
    {"All photos", "Tất cả ảnh"},
    {"Rated", "Đã xếp hạng"},
    {"Marked", "Đã đánh dấu"},
    {"Edited", "Đã chỉnh"},
    {"ALL", "TẤT CẢ"},
    {"JPG", "JPG"},
    {"PNG/TIFF", "PNG/TIFF"},
    {"Original look", "Look gốc"},
    // splash
    {"Unknown error", "Lỗi không xác định"},
    // export service
    {"Choose a PNG with a transparent area for the photo", "Hãy chọn một tệp PNG có vùng trong suốt để đặt ảnh"},
    // end of the first table
};
const size_t kViTable1Size = sizeof(kViTable1) / sizeof(kViTable1[0]);

} // namespace lumivare::l10n
