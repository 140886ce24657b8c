#include "adjustments_support.h"

#include "engine/model/edited_key.h"

#include <gtest/gtest.h>

using namespace lumivare;

TEST(EditedKey, IsTheFileNameAndTheFnv1aHashOfTheText)
{
    EXPECT_EQ(editedKey("/home/u/Pictures/IMG_0001.JPG", "foobar"), "e:IMG_0001.JPG|bf9cf968");
    EXPECT_EQ(editedKey("shot.jpg", ""), "e:shot.jpg|811c9dc5");
    // Written without leading zeros.
    EXPECT_EQ(editedKey("/a/b.jpg", "cfx"), "e:b.jpg|76912c");
    // Keys stored in earlier runs must still match: the default record's text is fixed.
    EXPECT_EQ(editedKey("/x/Ảnh 1.jpg", Adjustments{}.toJsonText()), "e:Ảnh 1.jpg|ac8da5e9");
    EXPECT_NE(editedKey("/x/a.jpg", Adjustments{.exposure = 0.1}.toJsonText()),
              editedKey("/x/a.jpg", Adjustments{}.toJsonText()));
}

TEST(EditedKey, KeysOfStoredEditsKeepTheirValue)
{
    // Made by earlier runs and stored with the uploads: each pins the canonical text of a record.
    const struct {
        const char *name;
        Adjustments record;
        const char *key;
    } cases[] = {
        {"every field", everyFieldChanged(), "e:IMG_7.JPG|a423919c"},
        {"faces and clarity", {.faceTargets = {0.4, 0.3}, .clarity = -0.2}, "e:IMG_7.JPG|426e1713"},
        {"band, ratio and look table",
         {.hsl = {{HslBand::purple, {0, 0.1, 0}}}, .crop = CropRatio::r4x5, .lut = "/l.cube", .lutAmount = 0.7},
         "e:IMG_7.JPG|938e977a"},
        {"at half intensity", everyFieldChanged().scaled(0.5), "e:IMG_7.JPG|58829693"},
        {"geometry only", everyFieldChanged().geometryOnly(), "e:IMG_7.JPG|be849a48"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(editedKey("/x/IMG_7.JPG", c.record.toJsonText()), c.key) << c.name;
}
