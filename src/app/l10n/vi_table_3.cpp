// Third table: the screens, the kiosk and the cloud services.
#include "l10n/vi_table.h"

namespace lumivare::l10n {

// Neighbouring string literals without a comma join into one text, as in the keyring row, where
// both sides run over two literals; the space that ends the first literal keeps the words apart.
// The \n, the curly apostrophe and the single-character ellipsis are part of the key, so "..."
// does not match "…". An argument's value is inserted without a lookup of its own: a lower-case
// fragment such as "no internet" is shown in Vietnamese inside another message only if it went
// through tr before it was passed as {error}.
const TextPair kViTable3[] = {
    // cloud
    {"Upload of {file} failed: {error}", "Tải lên {file} thất bại: {error}"},
    // print
    {"Paper", "Khổ giấy"},
    // kiosk
    {"Shoot it yourself,\ntake your photos home.", "Tự chụp,\nlấy ảnh liền tay."},
    // kiosk looks
    {"Classic", "Cổ điển"},
    {"Mirelo", "Mirelo"},
    {"White and black, the photos are the colour. For every studio.",
     "Trắng và đen, màu sắc là của những bức ảnh. Hợp với mọi studio."},
    {"Dusty pink and cocoa, cream cards, a serif wordmark. Mirelo’s own design.",
     "Hồng phấn và nâu cacao, thẻ màu kem, chữ thương hiệu có chân. Thiết kế riêng của Mirelo."},
    {"Pine green with falling snow, gift tags, baubles and polaroids. For the holidays.",
     "Xanh lá thông với tuyết rơi, thẻ quà, quả châu và ảnh polaroid. Dành cho mùa lễ hội."},
    {"Merry Christmas", "Giáng Sinh An Lành"},
    {"Mirelo:", "Mirelo:"},
    {"SELFBOOTH & SELF STUDIO", "BUỒNG TỰ CHỤP & STUDIO TỰ CHỤP"},
    {"SELF STUDIO", "STUDIO TỰ CHỤP"},
    {"© MIRELO SELF STUDIO · ENTER YOUR CODE TO START", "© MIRELO SELF STUDIO · NHẬP MÃ CỦA BẠN ĐỂ BẮT ĐẦU"},
    {"THANK YOU FOR SHOOTING WITH MIRELO", "CẢM ƠN BẠN ĐÃ CHỤP CÙNG MIRELO"},
    // cloud: studio backend client, browser, kiosk settings' credential store
    {"No connection to the studio server. Check the internet or ask the staff.",
     "Không kết nối được với máy chủ của studio. Hãy kiểm tra mạng internet hoặc hỏi nhân viên."},
    {"This kiosk is not signed in to the studio yet.", "Máy kiosk này chưa đăng nhập vào studio."},
    {"Could not connect securely to the studio server ({error}). Check the computer’s date and time.",
     "Không kết nối an toàn được với máy chủ của studio ({error}). Hãy kiểm tra ngày giờ của máy tính."},
    {"The studio web address in the kiosk settings is not valid.",
     "Địa chỉ web của studio trong cài đặt kiosk không hợp lệ."},
    {"The studio server answered {code}. Please ask the staff.",
     "Máy chủ của studio trả lời {code}. Vui lòng hỏi nhân viên."},
    {"The studio server sent an order the booth cannot use.",
     "Máy chủ của studio gửi một đơn hàng mà máy chụp không dùng được."},
    {"The studio server sent no Drive folder for the event.",
     "Máy chủ của studio không gửi thư mục Drive cho sự kiện."},
    {"Could not download the frame ({code}).", "Không tải được khung ảnh ({code})."},
    {"Could not open the browser ({error})", "Không mở được trình duyệt ({error})"},
    {"only web addresses starting with http or https open",
     "chỉ mở được các địa chỉ web bắt đầu bằng http hoặc https"},
    {"no browser answered", "không có trình duyệt nào phản hồi"},
    {"The system keyring is locked or not available, so the staff PIN and the kiosk key are kept only until "
     "Lumivare closes. Unlock the keyring (or install one, such as GNOME Keyring) and start Lumivare again.",
     "Kho khóa (keyring) của hệ thống đang bị khóa hoặc không có, nên mã PIN nhân viên và khóa kiosk chỉ được giữ "
     "đến khi Lumivare đóng lại. Hãy mở khóa keyring (hoặc cài một keyring, ví dụ GNOME Keyring) rồi mở lại Lumivare."},
    // editing: ID photo tool (tabs, backgrounds, preview)
    {"Photo size", "Kích thước ảnh"},
    {"Beautify", "Làm đẹp"},
    {"Print layout", "Bố cục in"},
    {"White", "Trắng"},
    {"Light blue", "Xanh nhạt"},
    {"Light grey", "Xám nhạt"},
    {"Could not read the ID photo preview", "Không đọc được bản xem trước ảnh thẻ"},
    // cloud: kiosk account, device link
    {"This kiosk is not signed in. Staff: sign in with a manager account in the kiosk settings.",
     "Máy kiosk này chưa đăng nhập. Nhân viên: hãy đăng nhập bằng tài khoản quản lý trong cài đặt kiosk."},
    {"The studio’s Google Drive is not connected, so photos cannot upload. Staff: connect it in the kiosk settings.",
     "Google Drive của studio chưa được kết nối nên không tải ảnh lên được. Nhân viên: hãy kết nối trong cài đặt "
     "kiosk."},
    {"The sign-in code ran out. Try again.", "Mã đăng nhập đã hết hạn. Hãy thử lại."},
    {"Could not sign in: {error}", "Không đăng nhập được: {error}"},
    // cloud: Drive upload queue and desktop Google sign-in
    {"Original shots", "Ảnh gốc"},
    {"Edited copies", "Ảnh đã chỉnh"},
    {"Both", "Cả hai"},
    {"Tap \"Allow Drive access\" to start uploading", "Chạm \"Cho phép truy cập Drive\" để bắt đầu tải lên"},
    {"no access to Drive", "không có quyền truy cập Drive"},
    {"no internet", "không có mạng internet"},
    {"Google sign-in: {error}", "Đăng nhập Google: {error}"},
    {"Google sent no access token", "Google không gửi mã truy cập"},
    {"Drive kept dropping the upload", "Drive liên tục ngắt kết nối khi tải lên"},
    {"The order has no folder for small copies", "Đơn hàng không có thư mục cho bản nhỏ"},
    {"Drive gave no upload address", "Drive không trả về địa chỉ tải lên"},
    {"Drive sent a broken answer", "Drive gửi câu trả lời bị lỗi"},
    {"Drive sent no folder id", "Drive không gửi mã thư mục"},
    // controller: photo operations, booth prints
    {"Liquify", "Hóa lỏng"},
    {"Mirror", "Lật gương"},
    {"Matched to {name}", "Khớp màu theo {name}"},
    {"No folder is open", "Chưa mở thư mục nào"},
    {"The frame is not on this computer", "Khung này chưa có trên máy tính này"},
    // customer screen
    {"Latest shot", "Ảnh mới nhất"},
    {"Selected photo", "Ảnh đang chọn"},
    {"Live view", "Xem trực tiếp"},
    {"Could not start the customer screen: {error}", "Không mở được màn hình cho khách: {error}"},
    {"Waiting for the first photo…", "Đang chờ ảnh đầu tiên…"},
    {"{n} photos", "{n} ảnh"},
    {"Scan to get your photos", "Quét mã để nhận ảnh của bạn"},
    // studio shell: start gate and mode picker
    {"How do you use Lumivare?", "Bạn dùng Lumivare như thế nào?"},
    {"Pick one now. You can change it in Settings.", "Hãy chọn một chế độ. Bạn có thể đổi lại trong Cài đặt."},
    {"Selfbooth", "Selfbooth"},
    {"Customers enter the PIN on their receipt and shoot by themselves. The app opens into the selfbooth.",
     "Khách nhập mã PIN trên hóa đơn và tự chụp. Ứng dụng mở thẳng vào selfbooth."},
    {"Needs the studio account, Google Drive and a camera", "Cần tài khoản studio, Google Drive và máy ảnh"},
    {"Staff leave the selfbooth with their PIN", "Nhân viên thoát selfbooth bằng mã PIN của mình"},
    {"Photo editing", "Chỉnh sửa ảnh"},
    {"A photographer shoots. The app opens into the photo editor, as before.",
     "Thợ ảnh chụp. Ứng dụng mở vào trình chỉnh sửa ảnh như trước đây."},
    {"Tethered shooting, presets and export", "Chụp nối máy, preset và xuất ảnh"},
    {"The selfbooth still opens from the top bar", "Vẫn mở được selfbooth từ thanh trên cùng"},
    {"Continue", "Tiếp tục"},
    {"This screen is not built yet.", "Màn hình này chưa được làm."},
    // kiosk: session logic
    {"The booth could not open a folder for your photos. Please try again or ask the staff.",
     "Máy chụp không mở được thư mục để lưu ảnh của bạn. Vui lòng thử lại hoặc nhờ nhân viên hỗ trợ."},
    {"Photo video {code}", "Video ảnh {code}"},
    // cloud: addresses from the studio server and Drive
    {"The studio server sent an address that is not a web address: {address}",
     "Máy chủ của studio gửi một địa chỉ không phải là địa chỉ web: {address}"},
    {"Drive gave an upload address that is not a web address",
     "Drive trả về địa chỉ tải lên không phải là địa chỉ web"},
    // live view display and its buttons
    {"Waiting for the camera picture…", "Đang chờ hình ảnh từ máy ảnh…"},
    {"LIVE", "TRỰC TIẾP"},
    {"Mirror the live view", "Lật ngang hình xem trực tiếp"},
    {"Grid", "Lưới"},
    {"Stop live view", "Dừng xem trực tiếp"},
    // engine: files that cannot be read
    {"The image is too large ({w} x {h})", "Ảnh quá lớn ({w} x {h})"},
    {"The file is damaged or incomplete: {name}", "Tệp bị hỏng hoặc chưa đầy đủ: {name}"},
    {"The look file is too large", "Tệp look quá lớn"},
    {"{name} is larger than {size} MB", "{name} lớn hơn {size} MB"},
    {"The preset is larger than 4 MB", "Preset lớn hơn 4 MB"},
    // end of the third table
};
// Whole array size divided by the size of one row: three rows of two 8-byte pointers would give 48
// / 16 = 3. mergeTables stops at this count, so the array needs no end marker, and a closing row
// of empty texts would add an entry for the empty key. The array and the count are both constants
// fixed before any code runs, so viTable can read them even while static objects of other files
// are still being constructed.
const size_t kViTable3Size = sizeof(kViTable3) / sizeof(kViTable3[0]);

} // namespace lumivare::l10n
