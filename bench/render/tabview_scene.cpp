/*
 * Builds a fixed widget tree under the given screen in a single pass. The widgets belong to their
 * parents, so deleting the screen frees them, and nothing is returned or kept here.
 */
#include "tabview_scene.h"

#include <initializer_list>

void build_tabview_scene(lv_obj_t * scr)
{
    lv_obj_t * tv = lv_tabview_create(scr, LV_DIR_TOP, 40);
    lv_obj_t * page = lv_tabview_add_tab(tv, "Settings");
    lv_obj_t * about = lv_tabview_add_tab(tv, "About");
    lv_label_set_text(lv_label_create(about), "Version 1.02");
    // Children are placed in creation order and wrap to a new row when the width runs out. Labels
    // of 23 % fit four across (92 %, the rest going to gaps), so the eight labels need two rows.
    lv_obj_set_flex_flow(page, LV_FLEX_FLOW_ROW_WRAP);

    static const char * facts[] = {"Network: eth0 up\nAddress 10.0.0.2/24",  "Storage 12.3 GB free\nof 32 GB total",
                                   "Temperature 41.5 C\nFan speed 2400 rpm", "Uptime 3 days 4 h\nLoad 0.42 0.37 0.30",
                                   "Firmware 1.2.3-rc4\nBuilt 2024-01-01",   "Brightness 80 %\nVolume 35 %",
                                   "Last sync 12:34:56\nNext sync in 5 min", "Mode: continuous\nOutput: A, B"};
    for(int i = 0; i < 8; i++) {
        lv_obj_t * l = lv_label_create(page);
        lv_label_set_text_fmt(l, "Label %d\n%s", i + 1, facts[i]);
        lv_obj_set_width(l, LV_PCT(23));
    }
    for(const char * t : {"Apply", "Cancel", LV_SYMBOL_REFRESH " Reset"})
        lv_label_set_text(lv_label_create(lv_btn_create(page)), t);
    for(int i = 0; i < 3; i++) {
        lv_obj_t * sw = lv_switch_create(page);
        if(i != 1) lv_obj_add_state(sw, LV_STATE_CHECKED);
    }
    lv_obj_t * dd = lv_dropdown_create(page);
    lv_dropdown_set_options(dd, "Option one\nOption two\nOption three");

    // "\n" starts a new button row and the empty string ends the map. The array is static because
    // the button matrix keeps the pointer instead of copying.
    static const char * keys[] = {"1", "2", "3", "A", "\n", "4", "5", "6", "B", "\n",
                                  "7", "8", "9", "C", "\n", "*", "0", "#", "D", ""};
    lv_obj_t * kp = lv_btnmatrix_create(page);
    lv_btnmatrix_set_map(kp, keys);
    lv_obj_set_size(kp, 200, 150);
}
