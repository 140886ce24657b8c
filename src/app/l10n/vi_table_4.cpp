// Fourth table: the screens, continued (the third had grown past a comfortable size).
#include "l10n/vi_table.h"

namespace lumivare::l10n {

const TextPair kViTable4[] = {
    // eraser and clothing panels
    {"Paint over people, objects or blemishes on the photo, then press Erase. The original file is never changed.",
     "Tô lên người, vật thể hoặc khuyết điểm trên ảnh rồi nhấn Tẩy. Tệp gốc không bao giờ bị thay đổi."},
    {"Brush size", "Cỡ cọ"},
    {"Erase", "Tẩy"},
    {"Undo last stroke", "Hoàn tác nét vừa tô"},
    {"Restore original pixels", "Khôi phục điểm ảnh gốc"},
    {"The photo is shown uncropped while this tool is open.", "Ảnh được hiển thị không cắt khi công cụ này đang mở."},
    {"Could not erase: {error}", "Không tẩy được: {error}"},
    {"Clothing wrinkle removal", "Xoá nếp nhăn trang phục"},
    {"Remove clothing wrinkles", "Xoá nếp nhăn quần áo"},
    {"Clothing smoothing", "Làm mịn trang phục"},
    {"Remove spots & lint", "Xoá vết bẩn & xơ vải"},
    // end of the eraser and clothing panels
    // liquify
    {"Density", "Độ cứng"},
    {"Pressure", "Lực ấn"},
    {"Rate", "Tốc độ"},
    {"Show frozen area", "Hiện vùng đóng băng"},
    {"Paint with Freeze to protect parts of the photo", "Tô bằng Đóng băng để bảo vệ các phần của ảnh"},
    {"Done", "Xong"},
    {"Could not save the liquify: {error}", "Không lưu được hóa lỏng: {error}"},
    {"Could not open liquify: {error}", "Không mở được hóa lỏng: {error}"},
    // end of the fourth table
};
const size_t kViTable4Size = sizeof(kViTable4) / sizeof(kViTable4[0]);

} // namespace lumivare::l10n
