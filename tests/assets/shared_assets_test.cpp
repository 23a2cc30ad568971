/* Assets more than one program shows are built once in common/assets; a copy in a program's own
 * folder would be a second definition of the same descriptor that could drift from the first. */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(SharedAssets, EachSharedAssetExistsOnceAndNoProgramCarriesACopy)
{
    const fs::path root(ORVANE_SOURCE_DIR);
    int shared = 0;
    for(const auto & entry : fs::directory_iterator(root / "common/assets")) {
        if(entry.path().extension() != ".c") continue;
        shared++;
        for(const char * program : {"sorvik", "domira", "trevant"}) {
            EXPECT_FALSE(fs::exists(root / program / "assets" / entry.path().filename()))
                << program << "/assets/" << entry.path().filename().string() << " copies a shared asset";
        }
    }
    for(const char * name : {"img_mouse_cursor.c", "font_mono_24.c", "font_mono_28.c"}) {
        EXPECT_TRUE(fs::exists(root / "common/assets" / name)) << name;
    }
    EXPECT_GE(shared, 3);
}
