/*
 * Checks the Domira images against the header values, transparency and key colours they are meant
 * to have. The first test takes each image through expect_image; the later ones look at the pixels
 * themselves, using the shared helpers that read BGRA data directly. Those helpers trust the
 * header's width and height, so a wrong header can also upset the pixel tests. The tests share no
 * state of their own and can run in any order.
 */
#include "asset_checks.h"
#include "domira/assets/domira_assets.h"

using namespace asset_checks;

TEST(DomiraAssets, ImagesHaveTheirSizeFormatAndDataSize)
{
    constexpr lv_img_cf_t alpha = LV_IMG_CF_TRUE_COLOR_ALPHA;
    // The last column marks the two pictures that fill their whole rectangle; the others may have
    // transparent pixels.
    const image_case cases[] = {
        {"img_gallery_picture", &img_gallery_picture, 320, 320, alpha, false},
        {"img_home_illustration", &img_home_illustration, 394, 316, alpha, true},
        {"img_weather_card", &img_weather_card, 517, 276, alpha, true},
        {"img_menu_dashboard", &img_menu_dashboard, 35, 35, alpha, false},
        {"img_menu_gallery", &img_menu_gallery, 35, 35, alpha, false},
        {"img_menu_home_automation", &img_menu_home_automation, 35, 35, alpha, false},
        {"img_menu_weather_history", &img_menu_weather_history, 35, 35, alpha, false},
        {"img_bulb_on", &img_bulb_on, 35, 35, alpha, false},
        {"img_bulb_off", &img_bulb_off, 35, 35, alpha, false},
        {"img_wifi_on", &img_wifi_on, 35, 35, alpha, false},
        {"img_wifi_off", &img_wifi_off, 35, 35, alpha, false},
        {"img_tv_on", &img_tv_on, 35, 35, alpha, false},
        {"img_tv_off", &img_tv_off, 35, 35, alpha, false},
        {"img_mouse_cursor", &img_mouse_cursor, 16, 20, alpha, false},
    };
    for(const image_case & c : cases) expect_image(c);
    // Literal byte counts back up the computed ones, so a mistake in a table row's dimensions
    // shows as well: 320 * 320 * 4 = 409600.
    EXPECT_EQ(img_gallery_picture.data_size, 409600u);
    EXPECT_EQ(img_home_illustration.data_size, 498016u);
    EXPECT_EQ(img_weather_card.data_size, 570768u);
    EXPECT_EQ(img_menu_dashboard.data_size, 4900u);
}

TEST(DomiraAssets, IconsAreDrawnOnTransparentGround)
{
    // Holds the images whose table row is not marked opaque; the two opaque pictures would fail
    // for want of clear pixels.
    for(const lv_img_dsc_t * icon : {&img_gallery_picture, &img_menu_dashboard, &img_menu_gallery,
                                     &img_menu_home_automation, &img_menu_weather_history, &img_bulb_on, &img_bulb_off,
                                     &img_wifi_on, &img_wifi_off, &img_tv_on, &img_tv_off, &img_mouse_cursor}) {
        // Packs the size into one number as a label: 35 by 35 reads 350035 and the 16 by 20 cursor
        // reads 160020. Icons of equal size share a label.
        SCOPED_TRACE(icon->header.w * 10000 + icon->header.h);
        expect_shape_on_transparent_ground(icon);
    }
    // The gallery picture and the mouse cursor are left out, so their artwork may touch the edge.
    const struct {
        const char * name;
        const lv_img_dsc_t * image;
    } icons[] = {
        {"img_menu_dashboard", &img_menu_dashboard},
        {"img_menu_gallery", &img_menu_gallery},
        {"img_menu_home_automation", &img_menu_home_automation},
        {"img_menu_weather_history", &img_menu_weather_history},
        {"img_bulb_on", &img_bulb_on},
        {"img_bulb_off", &img_bulb_off},
        {"img_wifi_on", &img_wifi_on},
        {"img_wifi_off", &img_wifi_off},
        {"img_tv_on", &img_tv_on},
        {"img_tv_off", &img_tv_off},
    };
    for(const auto & icon : icons) {
        SCOPED_TRACE(icon.name);
        expect_clear_border(icon.image);
    }
}

TEST(DomiraAssets, OnAndOffIconsDifferInColour)
{
    const struct {
        const lv_img_dsc_t * on;
        const lv_img_dsc_t * off;
    } pairs[] = {{&img_bulb_on, &img_bulb_off}, {&img_wifi_on, &img_wifi_off}, {&img_tv_on, &img_tv_off}};
    // Each colour is required in one icon and ruled out in the other, so a swapped pair fails.
    // White is matched exactly, while yellow may be off by 16 per channel.
    for(const auto & p : pairs) {
        EXPECT_TRUE(contains_colour(p.off, 0xFFFFFF, 0));
        EXPECT_FALSE(contains_colour(p.off, 0xFFD23F, 16));
        EXPECT_TRUE(contains_colour(p.on, 0xFFD23F, 16));
        EXPECT_FALSE(contains_colour(p.on, 0xFFFFFF, 0));
    }
    for(const lv_img_dsc_t * menu :
        {&img_menu_dashboard, &img_menu_gallery, &img_menu_home_automation, &img_menu_weather_history})
        EXPECT_TRUE(contains_colour(menu, 0xFFFFFF, 0));
}

TEST(DomiraAssets, PicturesShowTheirGrounds)
{
    // A point a few pixels in from the corner samples the background, with a tolerance of 4 for
    // small colour shifts.
    EXPECT_TRUE(near(pixel(&img_home_illustration, 5, 5), 0xE4DDF6, 4)) << "lavender ground";
    EXPECT_TRUE(contains_colour(&img_home_illustration, 0xF7D154, 4)) << "yellow walls";
    EXPECT_TRUE(near(pixel(&img_weather_card, 5, 5), 0xEEEEF2, 4)) << "light grey ground";
    EXPECT_TRUE(contains_colour(&img_weather_card, 0x3B3486, 4)) << "indigo text";
    // Only alpha is compared, since the colour stored under a transparent pixel does not show.
    EXPECT_EQ(pixel(&img_gallery_picture, 0, 0).a, 0) << "transparent corner";
    // Column 160 is the middle of the 320 pixel width and row 10 is near the top, so the disc must
    // reach almost to the upper edge.
    EXPECT_TRUE(near(pixel(&img_gallery_picture, 160, 10), 0xF5A623, 4)) << "orange disc";
}
