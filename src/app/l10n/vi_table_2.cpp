// Second table: the engine, vision, camera and booth services.
#include "l10n/vi_table.h"

namespace lumivare::l10n {

// The English side is the exact lookup key, so a changed letter, full stop or space there must be
// changed in the text given to tr as well, or the lookup misses and the English text is shown. A
// placeholder such as {style} needs the same name on both sides, because it is filled in after the
// lookup; a translated name would stay on screen as it is. Repeated keys follow the merge order:
// "Auto color" here replaces the first table's "Màu tự động", while "Paper" gives way to the third
// table's "Khổ giấy".
const TextPair kViTable2[] = {
    // engine and vision
    {"Auto color", "Tự chỉnh màu"},
    {"Auto frame: {style}", "Tự căn khung: {style}"},
    // print
    {"Paper", "Giấy"},
    // engine pixels: look files
    {"Not a Lumivare look file", "Không phải tệp look của Lumivare"},
    {"The look file is incomplete", "Tệp look không đầy đủ"},
    {"Not a 3D .cube file", "Không phải tệp .cube 3D"},
    {"The .cube file is incomplete", "Tệp .cube không đầy đủ"},
    {"A 1D .cube is not a colour look", "Tệp .cube 1D không phải là look màu"},
    {"The .cube file holds a value that is not a number", "Tệp .cube chứa một giá trị không phải là số"},
    {"Could not read the look file", "Không đọc được tệp look"},
    // engine model: colour bands
    {"Red", "Đỏ"},
    {"Orange", "Cam"},
    {"Yellow", "Vàng"},
    {"Green", "Xanh lục"},
    {"Aqua", "Xanh ngọc"},
    {"Blue", "Xanh lam"},
    {"Purple", "Tím"},
    {"Magenta", "Đỏ tía"},
    // camera: camera service, shutter, tether settings; frame styles
    {"Remote capture is not supported on Linux", "Chụp từ xa không được hỗ trợ trên Linux"},
    {"Live view is not supported on Linux", "Xem trực tiếp không được hỗ trợ trên Linux"},
    {"HDMI live view is not supported on Linux", "Xem trực tiếp qua HDMI không được hỗ trợ trên Linux"},
    {"Live view was stopped", "Đã dừng xem trực tiếp"},
    {"The camera plug-in gave an answer that is not a text", "Phần bổ trợ máy ảnh trả về một câu trả lời không phải văn bản"},
    {"The camera could not focus. Step back a little, or move the camera further away.",
     "Máy ảnh không lấy nét được. Hãy lùi lại một chút, hoặc đặt máy ảnh ra xa hơn."},
    {"The camera could not focus. Step back a little; if it keeps happening, turn the camera off and on again.",
     "Máy ảnh không lấy nét được. Hãy lùi lại một chút; nếu vẫn bị, hãy tắt máy ảnh rồi bật lại."},
    {"The camera is busy. Turn the camera off and on again.", "Máy ảnh đang bận. Hãy tắt máy ảnh rồi bật lại."},
    {"Could not shoot: {error}", "Không chụp được: {error}"},
    {"JPEG", "JPEG"},
    {"RAW and JPEG", "RAW và JPEG"},
    {"Locate latest", "Chuyển đến ảnh mới nhất"},
    {"Stay on current photo", "Giữ nguyên ảnh đang xem"},
    {"None", "Không"},
    {"Sync previous", "Đồng bộ theo ảnh trước"},
    {"Auto look", "Phong cách tự động"},
    {"Camera file name", "Tên tệp của máy ảnh"},
    {"Custom name - file name", "Tên tự đặt - tên tệp"},
    {"Custom name + number", "Tên tự đặt + số thứ tự"},
    {"ID photo 3×4", "Ảnh thẻ 3×4"},
    {"ID photo 4×6", "Ảnh thẻ 4×6"},
    {"Yearbook", "Kỷ yếu"},
    {"Yearbook square", "Kỷ yếu vuông"},
    // vision: models, analysis and the shot quality check
    {"AI models are not available", "Không có sẵn các mô hình AI"},
    {"The segmentation model gave an unexpected output", "Mô hình phân vùng trả về kết quả không như mong đợi"},
    {"Blurry", "Bị mờ"},
    {"Out of focus or soft", "Lệch nét hoặc không sắc nét"},
    {"Shaky", "Bị rung"},
    {"Camera shake or the subject moved", "Máy ảnh bị rung hoặc chủ thể cử động"},
    {"Eyes closed", "Nhắm mắt"},
    {"Someone blinked", "Có người chớp mắt"},
    {"Too bright", "Quá sáng"},
    {"Blown-out highlights on the subject", "Vùng sáng trên chủ thể bị cháy"},
    {"Too dark", "Quá tối"},
    {"The subject is underexposed", "Chủ thể bị thiếu sáng"},
    // end of the second table
};
// Worked out by the compiler, so rows can be added or removed without a count to keep up. It has
// to stand here beside the array, since the header declares kViTable2 without a length and sizeof
// would not compile elsewhere. The header's extern declarations also matter: without that include,
// const at namespace level would keep both names local to this file, and viTable could not link to
// them.
const size_t kViTable2Size = sizeof(kViTable2) / sizeof(kViTable2[0]);

} // namespace lumivare::l10n
