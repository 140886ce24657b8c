// Fourth table: the screens that came after the third table was full.
#include "l10n/vi_table.h"

namespace lumivare::l10n {

const TextPair kViTable4[] = {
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
