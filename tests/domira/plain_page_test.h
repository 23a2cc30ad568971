/* A page of the showcase built on plain objects in place of the menu's page and entries, so its
 * wiring can be checked without the menu around it. */
#pragma once

#include "orvane_test/gfx_harness.h"
#include "shell_state.h"

#include <gtest/gtest.h>

class PlainPageTest : public ::testing::Test {
protected:
    gfx_test::Harness h{1920, 1080};

    void SetUp() override { set_content_size(1920, 1080); }

    /* Where the menu shows a page: beside the sidebar, the content's size, no padding or border. */
    lv_obj_t * plain_page()
    {
        lv_obj_t * page = lv_obj_create(h.scr());
        lv_obj_set_size(page, shell.content_width, shell.content_height);
        lv_obj_set_pos(page, 57, 0);
        lv_obj_set_style_pad_all(page, 0, 0);
        lv_obj_set_style_border_width(page, 0, 0);
        return page;
    }
};
