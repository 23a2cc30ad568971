/* Helpers for the tests of the list, tab view, button matrix and message box. */
#ifndef CONTAINER_WIDGETS_H
#define CONTAINER_WIDGETS_H

#include "orvane_test/gfx_harness.h"

#include <vector>

namespace widgets_test {

/* A short tap: press, one more sample at the same place, release. */
void tap(gfx_test::Harness & h, lv_point_t p);
lv_point_t centre_of(const lv_obj_t * obj);
/* The centre of a key of a button matrix on the screen. */
lv_point_t key_centre(const lv_obj_t * btnm, uint16_t id);

/* Records every event of one code sent to an object (bubbled ones included). */
struct EventLog {
    struct Entry {
        lv_obj_t * target;
        uint32_t param; /* *(uint32_t *)param when there is one, else 0xFFFFFFFF */
        uint16_t selected; /* the button matrix's selected key at that moment, when target is one */
    };
    std::vector<Entry> entries;
    void attach(lv_obj_t * obj, lv_event_code_t code);
    size_t count() const { return entries.size(); }
};

} // namespace widgets_test

#endif
