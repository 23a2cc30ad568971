#ifndef LVGL_H
#define LVGL_H

/* The graphics API the programs are written against. */


#include "lv_conf.h"

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_color.h"
#include "misc/lv_mem.h"
#include "misc/lv_math.h"
#include "misc/lv_log.h"
#include "misc/lv_ll.h"
#include "misc/lv_printf.h"
#include "misc/lv_utils.h"
#include "misc/lv_timer.h"
#include "misc/lv_anim.h"
#include "misc/lv_async.h"

#include "fs/lv_fs.h"
#include "fs/lv_fs_stdio.h"

#include "font/lv_font.h"
#include "font/lv_font_fmt_txt.h"
#include "font/lv_symbol_def.h"
#include "font/lv_txt.h"

#include "draw/lv_img_buf.h"
#include "draw/lv_draw.h"
#include "draw/lv_draw_rect.h"
#include "draw/lv_draw_label.h"
#include "draw/lv_draw_img.h"
#include "draw/lv_draw_line.h"
#include "draw/lv_draw_arc.h"
#include "draw/lv_draw_mask.h"
#include "draw/lv_draw_sw.h"

#include "draw/lv_img_decoder.h"
#include "draw/lv_img_cache.h"
#include "decoders/lv_png.h"
#include "decoders/lv_sjpg.h"

#include "misc/lv_style.h"
#include "core/lv_obj_class.h"
#include "core/lv_event.h"
#include "core/lv_obj.h"
#include "core/lv_obj_tree.h"
#include "core/lv_obj_pos.h"
#include "core/lv_obj_style.h"
#include "core/lv_obj_scroll.h"
#include "core/lv_obj_draw.h"
#include "core/lv_flex.h"
#include "core/lv_group.h"
#include "misc/lv_hal_tick.h"
#include "core/lv_hal_disp.h"
#include "core/lv_hal_indev.h"
#include "core/lv_disp.h"
#include "core/lv_indev.h"
#include "core/lv_refr.h"
#include "core/lv_theme.h"
#include "core/lv_init.h"

#include "theme/lv_theme_default.h"

#include "widgets/lv_label.h"
#include "widgets/lv_img.h"
#include "widgets/lv_btn.h"
#include "widgets/lv_bar.h"
#include "widgets/lv_slider.h"
#include "widgets/lv_dropdown.h"
#include "widgets/lv_chart.h"
#include "widgets/lv_switch.h"
#include "widgets/lv_arc.h"
#include "widgets/lv_meter.h"
#include "widgets/lv_btnmatrix.h"
#include "widgets/lv_list.h"
#include "widgets/lv_tabview.h"
#include "widgets/lv_msgbox.h"
#include "widgets/lv_menu.h"
#include "widgets/lv_textarea.h"

#endif
