/*
 * Turns widgets into screen points a test can tap and logs the events that follow. Both point
 * helpers force a layout first, because coordinates are stale until then. attach hands the log
 * itself to record as user data, so the log must stay at its address while the callback can still
 * fire.
 */
#include "container_widgets.h"

namespace widgets_test {

void tap(gfx_test::Harness & h, lv_point_t p)
{
    h.press(p.x, p.y);
    fake_clock::advance(20);
    h.press(p.x, p.y);
    h.release();
}

lv_point_t centre_of(const lv_obj_t * obj)
{
    lv_obj_update_layout(obj);
    return {(lv_coord_t)((obj->coords.x1 + obj->coords.x2) / 2), (lv_coord_t)((obj->coords.y1 + obj->coords.y2) / 2)};
}

lv_point_t key_centre(const lv_obj_t * btnm, uint16_t id)
{
    lv_obj_update_layout(btnm);
    const auto * m = reinterpret_cast<const lv_btnmatrix_t *>(btnm);
    const lv_area_t & a = m->button_areas[id];
    // Key areas are relative to the matrix: a key spanning x 10 to 50 in a matrix at x 100 gives
    // 130.
    return {(lv_coord_t)(btnm->coords.x1 + (a.x1 + a.x2) / 2), (lv_coord_t)(btnm->coords.y1 + (a.y1 + a.y2) / 2)};
}

namespace {

void record(lv_event_t * e)
{
    auto * log = static_cast<EventLog *>(lv_event_get_user_data(e));
    EventLog::Entry entry{};
    entry.target = lv_event_get_target(e);
    const void * param = lv_event_get_param(e);
    entry.param = param ? *static_cast<const uint32_t *>(param) : 0xFFFFFFFFu;
    entry.selected = lv_obj_check_type(entry.target, &lv_btnmatrix_class) ? lv_btnmatrix_get_selected_btn(entry.target)
                                                                          : (uint16_t)LV_BTNMATRIX_BTN_NONE;
    log->entries.push_back(entry);
}

} // namespace

void EventLog::attach(lv_obj_t * obj, lv_event_code_t code)
{
    lv_obj_add_event_cb(obj, record, code, this);
}

} // namespace widgets_test
