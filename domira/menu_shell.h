/* The full-screen menu: sidebar with the four entries and the version box, the empty pages. */
#pragma once

#include "lvgl.h"

/* Needs set_content_size first; leaves the Dashboard page shown. */
void create_menu_shell();
/* Widens a collapsed sidebar and collapses a wide one; the pages keep their size. */
void sidebar_toggle_event_cb(lv_event_t * event);
