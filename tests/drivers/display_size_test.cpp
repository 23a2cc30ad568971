/*
 * Pins what parse_display_size() takes: two plain numbers from 1 to 4096 joined by an x, while
 * signs, spaces, missing or extra parts and larger numbers give no value.
 */
#include "display_size.h"

#include <gtest/gtest.h>

using lvdrv::parse_display_size;

TEST(DisplaySize, AcceptsWidthByHeight)
{
    const auto s = parse_display_size("800x480");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 800u);
    EXPECT_EQ(s->height, 480u);
    EXPECT_TRUE(parse_display_size("1x4096"));
}

TEST(DisplaySize, RejectsEverythingElse)
{
    for(const char * bad : {"", "800", "x480", "800x", "0x480", "800x0", "-800x480", "800 x480", "800x480 ", "4097x10",
                            "99999999999x1", "800x480x2", "axb"}) {
        EXPECT_FALSE(parse_display_size(bad)) << '"' << bad << '"';
    }
}
