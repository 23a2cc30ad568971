/* An object's styles read as if it were in another state, for one scope: the real state is back
 * at every way out. Transitions are skipped while another state is looked at, unless asked for,
 * since a running transition belongs to the real state. */
#ifndef LV_OBJ_STATE_SCOPE_H
#define LV_OBJ_STATE_SCOPE_H

#ifndef __cplusplus
#error "lv_obj_state_scope.h is for the library's C++ units"
#endif

#include "lv_obj.h"

class lv_obj_state_scope {
public:
    enum class transitions { skipped, seen };

    lv_obj_state_scope(lv_obj_t * obj, lv_state_t state, transitions t = transitions::skipped)
        : obj_(obj), saved_state_(obj->state), saved_skip_(obj->skip_trans), outer_(inner_)
    {
        obj->state = state;
        if(t == transitions::skipped) obj->skip_trans = 1;
        inner_ = obj;
    }
    ~lv_obj_state_scope()
    {
        obj_->state = saved_state_;
        obj_->skip_trans = saved_skip_;
        inner_ = outer_;
    }
    lv_obj_state_scope(const lv_obj_state_scope &) = delete;
    lv_obj_state_scope & operator=(const lv_obj_state_scope &) = delete;

    /* The object of the innermost open scope, or nullptr. Only its own look-ups see the state
     * it is in for now; any other object's may depend on that passing state. */
    static const lv_obj_t * innermost() { return inner_; }
    static bool open() { return inner_ != nullptr; }

private:
    lv_obj_t * obj_;
    lv_state_t saved_state_;
    uint16_t saved_skip_;
    const lv_obj_t * outer_;
    static inline const lv_obj_t * inner_ = nullptr;
};

#endif
