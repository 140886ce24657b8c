#include "engine/model/adjustments.h"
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
