#include "lv_core_internal.h"
#include "lv_obj_state_scope.h"
#include "misc/lv_mem.h"
#include "misc/lv_style_epoch.h"
#include "misc/lv_anim.h"
#include "misc/lv_mem_allocator.h"

#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace {

// Shared by all objects: while false, lv_obj_refresh_style and lv_obj_report_style_change return
// at once.
bool style_refresh_enabled = true;

/* Styles whose selector matches, tested from the highest priority (index 0). */
lv_style_res_t get_prop_core(const lv_obj_t * obj, lv_part_t part, lv_style_prop_t prop, lv_style_value_t * v)
{
    int32_t weight = -1;
    const uint8_t group = lv_style_prop_group_bit(prop);
    lv_state_t state = obj->state;
    lv_state_t state_inv = (lv_state_t)~state;
    lv_style_value_t tmp;
    uint32_t i = 0;
    /* A running transition shows its in-between value whatever the state. */
    for(; i < obj->style_cnt && obj->styles[i].is_trans; i++) {
        if(obj->skip_trans) continue;
        if(lv_obj_style_get_selector_part(obj->styles[i].selector) != part) continue;
        if(lv_style_get_prop(obj->styles[i].style, prop, &tmp) == LV_STYLE_RES_FOUND) {
            *v = tmp;
            return LV_STYLE_RES_FOUND;
        }
    }
    for(; i < obj->style_cnt; i++) {
        const _lv_obj_style_t * os = &obj->styles[i];
        lv_part_t part_act = lv_obj_style_get_selector_part(os->selector);
        lv_state_t state_act = lv_obj_style_get_selector_state(os->selector);
        if(part_act != part) continue;
        if(state_act & state_inv) continue;
        if((int32_t)state_act <= weight) continue;
        /* checked here too: most styles of an object set nothing of the property's group */
        if((os->style->has_group & group) == 0) continue;
        if(lv_style_get_prop(os->style, prop, &tmp) == LV_STYLE_RES_FOUND) {
            if(state_act == state) {
                *v = tmp;
                return LV_STYLE_RES_FOUND;
            }
            weight = state_act;
            *v = tmp;
        }
    }
    return weight >= 0 ? LV_STYLE_RES_FOUND : LV_STYLE_RES_NOT_FOUND;
}

/* The value of prop for part of obj: its styles, then its ancestors' for inherited properties, then the default. */
lv_style_value_t resolve_style_prop(const lv_obj_t * obj, uint32_t part, lv_style_prop_t prop)
{
    lv_style_value_t value;
    value.ptr = nullptr;
    bool inherit = lv_style_prop_is_inherited(prop);
    lv_style_res_t found = LV_STYLE_RES_NOT_FOUND;
    const lv_obj_t * act = obj;
    while(act) {
        found = get_prop_core(act, part, prop, &value);
        if(found == LV_STYLE_RES_FOUND) break;
        if(!inherit) break;
        if(part != LV_PART_MAIN) {
            part = LV_PART_MAIN;
            continue;
        }
        act = act->parent;
    }
    if(found == LV_STYLE_RES_FOUND) return value;

    if(part == LV_PART_MAIN && (prop == LV_STYLE_WIDTH || prop == LV_STYLE_HEIGHT)) {
        for(const lv_obj_class_t * c = obj->class_p; c; c = c->base_class) {
            lv_coord_t def = prop == LV_STYLE_WIDTH ? c->width_def : c->height_def;
            if(def != 0) {
                value.num = def;
                return value;
            }
        }
        value.num = 0;
        return value;
    }
    return lv_style_prop_get_default(prop);
}

/* Every redraw reads the same few dozen properties of each object again, through style lists
 * of a dozen entries and up the tree for inherited ones. Resolved values are remembered, two per
 * slot, until the style epoch moves on. */
class StyleMemo {
public:
    struct Entry {
        const lv_obj_t * obj;
        uint32_t epoch; /* 0: empty */
        uint32_t key; /* property and part */
        uint32_t state; /* the object's state, and whether it skips transitions */
        lv_style_value_t value;
    };

    /* What a look-up of obj is filed under: a property (or another number of the same range)
     * with the part in the top half, and the object's state with whether it skips transitions. */
    static uint32_t key_of(uint32_t prop, uint32_t part) { return prop | (part & 0xFFFF0000u); }
    static uint32_t state_of(const lv_obj_t * obj) { return obj->state | (obj->skip_trans ? 0x10000u : 0u); }

    /* The entry that holds (obj, key, state), or an empty one to fill with it. */
    Entry * find(const lv_obj_t * obj, uint32_t key, uint32_t state)
    {
        const auto h = static_cast<uint32_t>((reinterpret_cast<uintptr_t>(obj) >> 3) * 0x9E3779B1u) ^
                       (key * 0x85EBCA6Bu) ^ (state * 0xC2B2AE35u);
        Entry * set = &entries_[(h >> 7) % sets * 2];
        for(int i = 0; i < 2; i++) {
            if(set[i].obj == obj && set[i].key == key && set[i].state == state) return &set[i];
        }
        /* the slot's first entry was filled last: keep it, one place down */
        set[1] = set[0];
        set[0] = Entry{};
        return &set[0];
    }

private:
    static constexpr uint32_t sets = 4096;
    Entry entries_[sets * 2]{};
};

StyleMemo & style_memo()
{
    static StyleMemo memo;
    return memo;
}

/* The object's opacity times its ancestors', walked afresh. */
lv_opa_t opa_through_ancestors(const lv_obj_t * obj, uint32_t part)
{
    lv_opa_t opa_obj = lv_obj_get_style_opa(obj, part);
    if(opa_obj <= LV_OPA_MIN) return LV_OPA_TRANSP;
    uint32_t opa_final = opa_obj;
    if(part != LV_PART_MAIN) opa_final = opa_final * lv_obj_get_style_opa(obj, LV_PART_MAIN) / 255;
    for(const lv_obj_t * p = obj->parent; p; p = p->parent) {
        lv_opa_t o = lv_obj_get_style_opa(p, LV_PART_MAIN);
        if(o <= LV_OPA_MIN) return LV_OPA_TRANSP;
        if(o < LV_OPA_MAX) opa_final = opa_final * o / 255;
    }
    if(opa_final <= LV_OPA_MIN) return LV_OPA_TRANSP;
    if(opa_final >= LV_OPA_MAX) return LV_OPA_COVER;
    return (lv_opa_t)opa_final;
}

/* Out of line, so that a look-up the memo answers (most of them) saves and restores nothing. */
[[gnu::noinline]] lv_style_value_t resolve_and_remember(StyleMemo::Entry * e, const lv_obj_t * obj, uint32_t part,
                                                        lv_style_prop_t prop, uint32_t key, uint32_t state)
{
    const lv_style_value_t value = resolve_style_prop(obj, part, prop);
    /* resolving only reads, so the epoch is still the one to file the value under */
    *e = {obj, lv_style_epoch::now(), key, state, value};
    return value;
}

// LV_STYLE_PROP_ANY counts as carrying each flag, because a change of unknown extent has to
// trigger every kind of refresh.
bool has_flag(lv_style_prop_t prop, uint8_t flag)
{
    if(prop == LV_STYLE_PROP_ANY) return true;
    return (lv_style_prop_get_flags(prop) & flag) != 0;
}

// Walks the whole subtree depth first, so that a value inherited over several levels reaches every
// descendant.
void refresh_children_style(lv_obj_t * obj)
{
    uint32_t cnt = lv_obj_get_child_cnt(obj);
    for(uint32_t i = 0; i < cnt; i++) {
        lv_obj_t * child = obj->spec_attr->children[i];
        lv_obj_invalidate(child);
        lv_event_send(child, LV_EVENT_STYLE_CHANGED, nullptr);
        // The event handler may have changed the child's area, so the new area is invalidated as
        // well as the one from before the event.
        lv_obj_invalidate(child);
        refresh_children_style(child);
    }
}

lv_style_t * get_local_style(lv_obj_t * obj, lv_style_selector_t selector)
{
    for(uint32_t i = 0; i < obj->style_cnt; i++) {
        if(obj->styles[i].is_local && obj->styles[i].selector == selector) return obj->styles[i].style;
    }
    auto * grown =
        static_cast<_lv_obj_style_t *>(lv_mem_realloc(obj->styles, (obj->style_cnt + 1) * sizeof(_lv_obj_style_t)));
    if(grown == nullptr) return nullptr;
    obj->styles = grown;
    auto * style = static_cast<lv_style_t *>(lv_mem_alloc(sizeof(lv_style_t)));
    if(style == nullptr) return nullptr;
    lv_style_init(style);
    lv_style_epoch::advance();
    /* Local styles go first: they win over every added style. */
    std::memmove(&obj->styles[1], &obj->styles[0], obj->style_cnt * sizeof(_lv_obj_style_t));
    obj->style_cnt++;
    std::memset(&obj->styles[0], 0, sizeof(_lv_obj_style_t));
    obj->styles[0].style = style;
    obj->styles[0].selector = selector;
    obj->styles[0].is_local = 1;
    return style;
}

// Writes into the local style for selector 0, so a fade overwrites an opacity that was set locally
// on the main part.
void fade_anim_cb(void * obj, int32_t v)
{
    lv_obj_set_style_opa(static_cast<lv_obj_t *>(obj), (lv_opa_t)v, 0);
}

// Drops the local opacity once the fade has finished, which lets the opacity from the object's
// other styles apply again.
void fade_in_ready_cb(lv_anim_t * a)
{
    lv_obj_remove_local_style_prop(static_cast<lv_obj_t *>(a->var), LV_STYLE_OPA, 0);
}

/* Which kind of refresh a change of state needs, judged by the properties that state's styles touch. */
_lv_style_state_cmp_t compare_style(const lv_style_t * style)
{
    _lv_style_state_cmp_t res = _LV_STYLE_STATE_CMP_DIFF_REDRAW;
    for(uint32_t i = 0; i < style->prop_cnt; i++) {
        uint8_t flags = lv_style_prop_get_flags(style->props[i].prop);
        if(flags & LV_STYLE_PROP_LAYOUT_REFR) return _LV_STYLE_STATE_CMP_DIFF_LAYOUT;
        if(flags & LV_STYLE_PROP_EXT_DRAW) res = _LV_STYLE_STATE_CMP_DIFF_DRAW_PAD;
    }
    return res;
}

/* One property of one part moving from its old to its new value. */
struct Trans {
    // Not owned. _lv_obj_destruct_style_all ends all transitions of an object so that this pointer
    // does not outlive it.
    lv_obj_t * obj;
    lv_style_prop_t prop;
    lv_part_t part;
    // Set when the transition is created and read again in trans_anim_start_cb, since the shown
    // value can change during the delay.
    lv_style_value_t start_value;
    lv_style_value_t end_value;
};

// Holds the transitions of all objects. An entry stays from create_transition until
// trans_anim_ready_cb or trans_del takes it out, and whichever does so also frees it.
lv_mem_vector<Trans *> & transitions()
{
    static lv_mem_vector<Trans *> list;
    return list;
}

// A transition style carries no state, so its selector equals the bare part. The returned pointer
// goes into obj->styles and becomes invalid as soon as an entry is added or removed.
_lv_obj_style_t * get_trans_style(lv_obj_t * obj, lv_part_t part)
{
    for(uint32_t i = 0; i < obj->style_cnt && obj->styles[i].is_trans; i++) {
        if(obj->styles[i].selector == part) return &obj->styles[i];
    }
    return nullptr;
}

_lv_obj_style_t * add_trans_style(lv_obj_t * obj, lv_part_t part)
{
    _lv_obj_style_t * found = get_trans_style(obj, part);
    if(found) return found;
    if(obj->style_cnt >= 63) return nullptr;
    auto * style = static_cast<lv_style_t *>(lv_mem_alloc(sizeof(lv_style_t)));
    if(style == nullptr) return nullptr;
    auto * grown =
        static_cast<_lv_obj_style_t *>(lv_mem_realloc(obj->styles, (obj->style_cnt + 1) * sizeof(_lv_obj_style_t)));
    if(grown == nullptr) {
        lv_mem_free(style);
        return nullptr;
    }
    lv_style_init(style);
    lv_style_epoch::advance();
    obj->styles = grown;
    std::memmove(&obj->styles[1], &obj->styles[0], obj->style_cnt * sizeof(_lv_obj_style_t));
    obj->style_cnt++;
    std::memset(&obj->styles[0], 0, sizeof(_lv_obj_style_t));
    obj->styles[0].style = style;
    obj->styles[0].selector = part;
    obj->styles[0].is_trans = 1;
    return &obj->styles[0];
}

void remove_style_at(lv_obj_t * obj, uint32_t i)
{
    lv_style_epoch::advance();
    lv_style_reset(obj->styles[i].style);
    lv_mem_free(obj->styles[i].style);
    std::memmove(&obj->styles[i], &obj->styles[i + 1], (obj->style_cnt - i - 1) * sizeof(_lv_obj_style_t));
    obj->style_cnt--;
    if(obj->style_cnt == 0) {
        lv_mem_free(obj->styles);
        obj->styles = nullptr;
    }
}

void trans_anim_cb(void * var, int32_t v);

/* Ends the transitions of obj matching part and prop (LV_PART_ANY / LV_STYLE_PROP_ANY match all), except keep. */
bool trans_del(lv_obj_t * obj, lv_part_t part, lv_style_prop_t prop, Trans * keep)
{
    bool removed = false;
    auto & list = transitions();
    // Going from the back keeps the remaining indices valid while entries are erased.
    for(size_t k = list.size(); k-- > 0;) {
        Trans * tr = list[k];
        if(tr == keep || tr->obj != obj) continue;
        if(part != LV_PART_ANY && tr->part != part) continue;
        if(prop != LV_STYLE_PROP_ANY && tr->prop != prop) continue;
        for(uint32_t i = 0; i < obj->style_cnt && obj->styles[i].is_trans; i++) {
            // Without this the last in-between value would stay in the transition style and go on
            // hiding the value of the current state.
            if(obj->styles[i].selector == tr->part) lv_style_remove_prop(obj->styles[i].style, tr->prop);
        }
        list.erase(list.begin() + (long)k);
        // The animation holds tr as its variable, so it has to be gone before tr is freed;
        // otherwise its next step would use freed memory.
        lv_anim_del(tr, trans_anim_cb);
        lv_mem_delete(tr);
        removed = true;
    }
    // The index advances only if nothing was removed, because a removal moves the next entry into
    // the same place.
    for(uint32_t i = 0; i < obj->style_cnt && obj->styles[i].is_trans;) {
        if(lv_style_is_empty(obj->styles[i].style)) remove_style_at(obj, i);
        else i++;
    }
    return removed;
}

/* A transition that could not start: the property shows its new value at once, and no older
 * transition of it runs on towards a value of an earlier state. */
void show_without_transition(lv_obj_t * obj, lv_part_t part, lv_style_prop_t prop)
{
    trans_del(obj, part, prop, nullptr);
    // Looked up after trans_del, which may have removed the style and shifted the entries. A
    // property can still be left here when create_transition wrote it but no Trans reached the
    // list.
    _lv_obj_style_t * ts = get_trans_style(obj, part);
    if(ts == nullptr) return;
    lv_style_remove_prop(ts->style, prop);
    if(lv_style_is_empty(ts->style)) remove_style_at(obj, (uint32_t)(ts - obj->styles));
}

// Compares every member of the union, so the caller need not know which one the property uses.
// This relies on unused bytes being equal, which is why values are started with ptr = nullptr.
bool same_value(const lv_style_value_t & a, const lv_style_value_t & b)
{
    return a.ptr == b.ptr && a.num == b.num && a.color.full == b.color.full;
}

// Decides how trans_anim_cb blends a property. A colour property absent from this list would be
// interpolated as a plain integer, which mixes up its channels.
bool is_color_prop(lv_style_prop_t p)
{
    switch(p) {
        case LV_STYLE_BG_COLOR:
        case LV_STYLE_BG_GRAD_COLOR:
        case LV_STYLE_BORDER_COLOR:
        case LV_STYLE_SHADOW_COLOR:
        case LV_STYLE_OUTLINE_COLOR:
        case LV_STYLE_IMG_RECOLOR:
        case LV_STYLE_BG_IMG_RECOLOR:
        case LV_STYLE_LINE_COLOR:
        case LV_STYLE_ARC_COLOR:
        case LV_STYLE_TEXT_COLOR:
            return true;
        default:
            return false;
    }
}

// Computes the value for progress v, which runs from 0 to 255, stores it in the part's transition
// style and refreshes the object if it differs from the stored one.
void trans_anim_cb(void * var, int32_t v)
{
    Trans * tr = static_cast<Trans *>(var);
    lv_obj_t * obj = tr->obj;
    lv_style_value_t value;
    // Clears the whole pointer width first, so that same_value does not see leftover bytes when
    // just num or color is written.
    value.ptr = nullptr;
    switch(tr->prop) {
        case LV_STYLE_BORDER_SIDE:
        case LV_STYLE_BORDER_POST:
        case LV_STYLE_BLEND_MODE:
            // Such values have no sensible middle, so the old one is kept until the end and then
            // switched in one step.
            value.num = v < 255 ? tr->start_value.num : tr->end_value.num;
            break;
        case LV_STYLE_TRANSITION:
        case LV_STYLE_TEXT_FONT:
            value.ptr = v < 255 ? tr->start_value.ptr : tr->end_value.ptr;
            break;
        case LV_STYLE_COLOR_FILTER_DSC:
            /* A filter appearing or going away stays in place while its strength moves. */
            if(tr->start_value.ptr == nullptr) value.ptr = tr->end_value.ptr;
            else if(tr->end_value.ptr == nullptr) value.ptr = tr->start_value.ptr;
            else value.ptr = v < 128 ? tr->start_value.ptr : tr->end_value.ptr;
            break;
        default:
            if(is_color_prop(tr->prop)) {
                // An easing path may overshoot 0 to 255. Colours are clamped at both ends because
                // lv_color_mix takes an 8-bit ratio, into which such a value would wrap.
                if(v <= 0) value.color = tr->start_value.color;
                else if(v >= 255) value.color = tr->end_value.color;
                else value.color = lv_color_mix(tr->end_value.color, tr->start_value.color, (uint8_t)v);
            }
            else {
                // The ends are set exactly because the shift divides by 256. From 10 to 110, v =
                // 128 gives 10 + (100 * 128 >> 8) = 60, but v = 255 would give 109 instead of 110.
                // Values beyond the range extrapolate, so overshooting paths work for numbers.
                if(v == 0) value.num = tr->start_value.num;
                else if(v == 255) value.num = tr->end_value.num;
                else value.num = tr->start_value.num + ((tr->end_value.num - tr->start_value.num) * v >> 8);
            }
            break;
    }
    _lv_obj_style_t * ts = get_trans_style(obj, tr->part);
    if(ts == nullptr) return;
    lv_style_value_t old;
    // Small ranges yield the same number for several steps; skipping the refresh then saves
    // needless redraws and layout work.
    bool changed = lv_style_get_prop(ts->style, tr->prop, &old) != LV_STYLE_RES_FOUND || !same_value(old, value);
    lv_style_set_prop(ts->style, tr->prop, value);
    if(changed) lv_obj_refresh_style(obj, tr->part, tr->prop);
}

void trans_anim_start_cb(lv_anim_t * a)
{
    Trans * tr = static_cast<Trans *>(a->var);
    // Read before trans_del below, which removes the property from the transition style. In the
    // reverse order the start value would jump to that of the current state.
    tr->start_value = lv_obj_get_style_prop(tr->obj, tr->part, tr->prop);
    /* An older transition of the same property gives way to this one. */
    trans_del(tr->obj, tr->part, tr->prop, tr);
    // trans_del may have removed the emptied transition style, so it is fetched or created again
    // here.
    _lv_obj_style_t * ts = add_trans_style(tr->obj, tr->part);
    if(ts) lv_style_set_prop(ts->style, tr->prop, tr->start_value);
}

// Runs when the animation has ended. The animated value is taken away so that lookups find the
// value of the current state, and the object is refreshed with it.
void trans_anim_ready_cb(lv_anim_t * a)
{
    Trans * tr = static_cast<Trans *>(a->var);
    lv_obj_t * obj = tr->obj;
    auto & list = transitions();
    list.erase(std::remove(list.begin(), list.end(), tr), list.end());
    bool running = false;
    // If another transition of the same property is still listed, perhaps waiting for its delay,
    // the stored value is left for it.
    for(Trans * other : list) running |= other->obj == obj && other->part == tr->part && other->prop == tr->prop;
    if(!running) {
        _lv_obj_style_t * ts = get_trans_style(obj, tr->part);
        if(ts) {
            lv_style_remove_prop(ts->style, tr->prop);
            if(lv_style_is_empty(ts->style)) remove_style_at(obj, (uint32_t)(ts - obj->styles));
        }
        lv_obj_refresh_style(obj, tr->part, tr->prop);
    }
    lv_mem_delete(tr);
}

lv_style_value_t style_in_state(lv_obj_t * obj, lv_part_t part, lv_style_prop_t prop, lv_state_t state,
                                lv_obj_state_scope::transitions t)
{
    lv_obj_state_scope in_state(obj, state, t);
    return lv_obj_get_style_prop(obj, part, prop);
}

void create_transition(lv_obj_t * obj, lv_part_t part, lv_state_t prev_state, lv_state_t new_state,
                       const lv_style_transition_dsc_t * dsc, lv_style_prop_t prop)
{
    lv_style_value_t v1 = style_in_state(obj, part, prop, prev_state, lv_obj_state_scope::transitions::skipped);
    lv_style_value_t v2 = style_in_state(obj, part, prop, new_state, lv_obj_state_scope::transitions::skipped);
    if(same_value(v1, v2)) return;

    /* Start from what is shown now, which may be mid-way through an earlier transition. */
    v1 = style_in_state(obj, part, prop, prev_state, lv_obj_state_scope::transitions::seen);

    _lv_obj_style_t * ts = add_trans_style(obj, part);
    if(ts == nullptr) return;
    lv_style_set_prop(ts->style, prop, v1);

    Trans * tr = lv_mem_new<Trans>(Trans{obj, prop, part, v1, v2});
    if(tr == nullptr || !lv_mem_try([&] { transitions().push_back(tr); })) {
        lv_mem_delete(tr);
        show_without_transition(obj, part, prop);
        return;
    }

    lv_anim_t a;
    lv_anim_init(&a);
    lv_anim_set_var(&a, tr);
    lv_anim_set_exec_cb(&a, trans_anim_cb);
    lv_anim_set_start_cb(&a, trans_anim_start_cb);
    lv_anim_set_ready_cb(&a, trans_anim_ready_cb);
    lv_anim_set_values(&a, 0x00, 0xFF);
    lv_anim_set_time(&a, dsc->time);
    lv_anim_set_delay(&a, dsc->delay);
    lv_anim_set_path_cb(&a, dsc->path_xcb ? dsc->path_xcb : lv_anim_path_linear);
    lv_anim_set_early_apply(&a, false);
    if(lv_anim_start(&a) == nullptr) show_without_transition(obj, part, prop);
}

} // namespace

namespace lv_core {

// Works in two passes: it first collects the wanted properties, then creates the transitions.
// Creating them adds entries to obj->styles, which would shift the list under the loop that reads
// it.
void start_state_transitions(lv_obj_t * obj, lv_state_t prev_state, lv_state_t new_state)
{
    struct Wanted {
        lv_style_prop_t prop;
        lv_part_t part;
        lv_state_t state;
        const lv_style_transition_dsc_t * dsc;
    };
    lv_mem_vector<Wanted> wanted;
    const bool planned = lv_mem_try([&] {
        for(uint32_t i = 0; i < obj->style_cnt; i++) {
            const _lv_obj_style_t * os = &obj->styles[i];
            if(os->is_trans) continue;
            lv_state_t state_act = lv_obj_style_get_selector_state(os->selector);
            lv_part_t part_act = lv_obj_style_get_selector_part(os->selector);
            // The description comes from styles that apply in the new state, so entering and
            // leaving a state can use different timings.
            if(state_act & ~new_state) continue;
            lv_style_value_t v;
            if(lv_style_get_prop(os->style, LV_STYLE_TRANSITION, &v) != LV_STYLE_RES_FOUND || v.ptr == nullptr)
                continue;
            const auto * dsc = static_cast<const lv_style_transition_dsc_t *>(v.ptr);
            if(dsc->props == nullptr) continue;
            // The property list ends with a 0 entry.
            for(uint32_t j = 0; dsc->props[j] != 0; j++) {
                bool known = false;
                for(const Wanted & w : wanted)
                    known |= w.prop == dsc->props[j] && w.part == part_act && w.state >= state_act;
                if(!known) wanted.push_back({dsc->props[j], part_act, state_act, dsc});
            }
        }
    });
    if(!planned) {
        /* Without a plan the whole change shows at once, older transitions included. */
        trans_del(obj, LV_PART_ANY, LV_STYLE_PROP_ANY, nullptr);
        return;
    }
    for(const Wanted & w : wanted) create_transition(obj, w.part, prev_state, new_state, w.dsc, w.prop);
}

} // namespace lv_core

extern "C" {

void _lv_obj_style_init(void)
{
    style_refresh_enabled = true;
}

void lv_obj_add_style(lv_obj_t * obj, lv_style_t * style, lv_style_selector_t selector)
{
    trans_del(obj, lv_obj_style_get_selector_part(selector), LV_STYLE_PROP_ANY, nullptr);
    if(obj->style_cnt >= 63) return;
    uint32_t i = 0;
    while(i < obj->style_cnt && (obj->styles[i].is_local || obj->styles[i].is_trans)) i++;
    auto * grown =
        static_cast<_lv_obj_style_t *>(lv_mem_realloc(obj->styles, (obj->style_cnt + 1) * sizeof(_lv_obj_style_t)));
    if(grown == nullptr) return;
    lv_style_epoch::advance();
    obj->styles = grown;
    std::memmove(&obj->styles[i + 1], &obj->styles[i], (obj->style_cnt - i) * sizeof(_lv_obj_style_t));
    obj->style_cnt++;
    std::memset(&obj->styles[i], 0, sizeof(_lv_obj_style_t));
    obj->styles[i].style = style;
    obj->styles[i].selector = selector;
    lv_obj_refresh_style(obj, selector, LV_STYLE_PROP_ANY);
}

void lv_obj_remove_style(lv_obj_t * obj, lv_style_t * style, lv_style_selector_t selector)
{
    lv_state_t state = lv_obj_style_get_selector_state(selector);
    lv_part_t part = lv_obj_style_get_selector_part(selector);
    bool deleted = false;
    uint32_t i = 0;
    while(i < obj->style_cnt) {
        _lv_obj_style_t * os = &obj->styles[i];
        lv_state_t state_act = lv_obj_style_get_selector_state(os->selector);
        lv_part_t part_act = lv_obj_style_get_selector_part(os->selector);
        bool match = (state == LV_STATE_ANY || state_act == state) && (part == LV_PART_ANY || part_act == part) &&
                     (style == nullptr || os->style == style);
        if(!match) {
            i++;
            continue;
        }
        lv_style_epoch::advance();
        if(os->is_local || os->is_trans) {
            lv_style_reset(os->style);
            lv_mem_free(os->style);
        }
        std::memmove(&obj->styles[i], &obj->styles[i + 1], (obj->style_cnt - i - 1) * sizeof(_lv_obj_style_t));
        obj->style_cnt--;
        deleted = true;
    }
    if(obj->style_cnt == 0) {
        lv_mem_free(obj->styles);
        obj->styles = nullptr;
    }
    if(deleted) lv_obj_refresh_style(obj, part, LV_STYLE_PROP_ANY);
}

static lv_obj_tree_walk_res_t report_style_cb(lv_obj_t * obj, void * user_data)
{
    lv_style_t * style = static_cast<lv_style_t *>(user_data);
    for(uint32_t i = 0; i < obj->style_cnt; i++) {
        // A null style matches any object with at least one style. One refresh covers all
        // properties, so the loop stops at the first hit.
        if(style == nullptr || obj->styles[i].style == style) {
            lv_obj_refresh_style(obj, LV_PART_ANY, LV_STYLE_PROP_ANY);
            break;
        }
    }
    return LV_OBJ_TREE_WALK_NEXT;
}

// To be called after editing a shared style, because the style does not know its users. It
// therefore searches the screens and both layers of each display.
void lv_obj_report_style_change(lv_style_t * style)
{
    if(!style_refresh_enabled) return;
    for(lv_disp_t * d = lv_disp_get_next(nullptr); d; d = lv_disp_get_next(d)) {
        for(uint32_t i = 0; i < d->screen_cnt; i++) lv_obj_tree_walk(d->screens[i], report_style_cb, style);
        if(d->top_layer) lv_obj_tree_walk(d->top_layer, report_style_cb, style);
        if(d->sys_layer) lv_obj_tree_walk(d->sys_layer, report_style_cb, style);
    }
}

void lv_obj_refresh_style(lv_obj_t * obj, lv_style_selector_t selector, lv_style_prop_t prop)
{
    if(!style_refresh_enabled) return;
    // Marks the old area before size or drawing margin can change; the second call below covers
    // the new one. Without both, remains of the old look could stay on screen.
    lv_obj_invalidate(obj);

    lv_part_t part = lv_obj_style_get_selector_part(selector);
    bool is_layout_refr = has_flag(prop, LV_STYLE_PROP_LAYOUT_REFR);
    bool is_ext_draw = has_flag(prop, LV_STYLE_PROP_EXT_DRAW);
    bool is_inheritable = has_flag(prop, LV_STYLE_PROP_INHERIT);
    bool main_part = part == LV_PART_ANY || part == LV_PART_MAIN;

    if(is_layout_refr) {
        // Another part can alter the object's own size only if that size follows the content, so
        // otherwise its layout is left alone.
        if(main_part || lv_obj_get_style_height(obj, 0) == LV_SIZE_CONTENT ||
           lv_obj_get_style_width(obj, 0) == LV_SIZE_CONTENT) {
            lv_event_send(obj, LV_EVENT_STYLE_CHANGED, nullptr);
            lv_obj_mark_layout_as_dirty(obj);
        }
    }
    if(main_part && (is_layout_refr || has_flag(prop, LV_STYLE_PROP_PARENT_LAYOUT_REFR))) {
        lv_obj_t * parent = lv_obj_get_parent(obj);
        if(parent) lv_obj_mark_layout_as_dirty(parent);
    }
    if(is_ext_draw) lv_obj_refresh_ext_draw_size(obj);
    lv_obj_invalidate(obj);

    // Children are informed if an inherited property affects size or drawing margin. For other
    // inherited properties the redraw above is all that happens.
    if(prop == LV_STYLE_PROP_ANY || (is_inheritable && (is_ext_draw || is_layout_refr))) {
        if(part != LV_PART_SCROLLBAR) refresh_children_style(obj);
    }
}

// Turning refresh off lets many changes be made without a refresh each. Turning it on does not
// catch up, so the caller has to follow with lv_obj_report_style_change or a similar refresh.
void lv_obj_enable_style_refresh(bool en)
{
    style_refresh_enabled = en;
}

lv_style_value_t lv_obj_get_style_prop(const lv_obj_t * obj, uint32_t part, lv_style_prop_t prop)
{
    /* Parts are numbered in the top half; anything else is looked up afresh, as is every other
     * object while one is looked at in a passing state. */
    if(obj == nullptr || (part & 0xFFFFu) != 0 ||
       (lv_obj_state_scope::open() && lv_obj_state_scope::innermost() != obj))
        return resolve_style_prop(obj, part, prop);
    const uint32_t key = StyleMemo::key_of(prop, part);
    const uint32_t state = StyleMemo::state_of(obj);
    StyleMemo::Entry * e = style_memo().find(obj, key, state);
    if(e->epoch == lv_style_epoch::now()) return e->value;
    return resolve_and_remember(e, obj, part, prop, key, state);
}

void lv_obj_set_local_style_prop(lv_obj_t * obj, lv_style_prop_t prop, lv_style_value_t value,
                                 lv_style_selector_t selector)
{
    lv_style_t * style = get_local_style(obj, selector);
    if(style == nullptr) return;
    lv_style_set_prop(style, prop, value);
    lv_obj_refresh_style(obj, selector, prop);
}

lv_style_res_t lv_obj_get_local_style_prop(lv_obj_t * obj, lv_style_prop_t prop, lv_style_value_t * value,
                                           lv_style_selector_t selector)
{
    for(uint32_t i = 0; i < obj->style_cnt; i++) {
        if(obj->styles[i].is_local && obj->styles[i].selector == selector)
            return lv_style_get_prop(obj->styles[i].style, prop, value);
    }
    return LV_STYLE_RES_NOT_FOUND;
}

// Returns whether the property was set. The local style stays in the list even when it is empty,
// ready for the next set call.
bool lv_obj_remove_local_style_prop(lv_obj_t * obj, lv_style_prop_t prop, lv_style_selector_t selector)
{
    for(uint32_t i = 0; i < obj->style_cnt; i++) {
        if(!obj->styles[i].is_local || obj->styles[i].selector != selector) continue;
        bool res = lv_style_remove_prop(obj->styles[i].style, prop);
        if(res) lv_obj_refresh_style(obj, selector, prop);
        return res;
    }
    return false;
}

void _lv_obj_destruct_style_all(lv_obj_t * obj)
{
    trans_del(obj, LV_PART_ANY, LV_STYLE_PROP_ANY, nullptr);
    lv_style_epoch::advance();
    for(uint32_t i = 0; i < obj->style_cnt; i++) {
        if(obj->styles[i].is_local || obj->styles[i].is_trans) {
            lv_style_reset(obj->styles[i].style);
            lv_mem_free(obj->styles[i].style);
        }
    }
    lv_mem_free(obj->styles);
    obj->styles = nullptr;
    obj->style_cnt = 0;
}

// Tells the caller how much work a change from state1 to state2 needs, without applying it.
_lv_style_state_cmp_t _lv_obj_style_state_compare(lv_obj_t * obj, lv_state_t state1, lv_state_t state2)
{
    _lv_style_state_cmp_t res = _LV_STYLE_STATE_CMP_SAME;
    for(uint32_t i = 0; i < obj->style_cnt; i++) {
        lv_state_t state_style = lv_obj_style_get_selector_state(obj->styles[i].selector);
        if(state_style == LV_STATE_DEFAULT) continue;
        bool valid1 = (state_style & ~state1) == 0;
        bool valid2 = (state_style & ~state2) == 0;
        // A style that applies in both states, or in neither, changes nothing. From default to
        // pressed, a pressed style counts, while a focused one applies in neither and is skipped.
        if(valid1 == valid2) continue;
        _lv_style_state_cmp_t c = compare_style(obj->styles[i].style);
        // Relies on the enum values rising from same through redraw and draw pad to layout.
        if(c > res) res = c;
        if(res == _LV_STYLE_STATE_CMP_DIFF_LAYOUT) break;
    }
    return res;
}

void lv_obj_fade_in(lv_obj_t * obj, uint32_t time, uint32_t delay)
{
    lv_anim_t a;
    lv_anim_init(&a);
    lv_anim_set_var(&a, obj);
    lv_anim_set_values(&a, 0, LV_OPA_COVER);
    lv_anim_set_exec_cb(&a, fade_anim_cb);
    lv_anim_set_ready_cb(&a, fade_in_ready_cb);
    lv_anim_set_time(&a, time);
    lv_anim_set_delay(&a, delay);
    lv_anim_start(&a);
}

// There is no ready callback here, so the local opacity stays at LV_OPA_TRANSP afterwards. The
// object still exists and keeps its place until that property is changed or removed.
void lv_obj_fade_out(lv_obj_t * obj, uint32_t time, uint32_t delay)
{
    lv_anim_t a;
    lv_anim_init(&a);
    lv_anim_set_var(&a, obj);
    lv_anim_set_values(&a, LV_OPA_COVER, LV_OPA_TRANSP);
    lv_anim_set_exec_cb(&a, fade_anim_cb);
    lv_anim_set_time(&a, time);
    lv_anim_set_delay(&a, delay);
    lv_anim_start(&a);
}

lv_opa_t lv_obj_get_style_opa_recursive(const lv_obj_t * obj, uint32_t part)
{
    /* Every part of every object drawn asks for this, and it walks up to the screen: it is
     * remembered like a property, under a number no property has. Any change of a style, state
     * or parent moves the epoch on, so the walk's value stays good while the epoch stays. */
    if(obj == nullptr || (part & 0xFFFFu) != 0 || lv_obj_state_scope::open()) return opa_through_ancestors(obj, part);
    constexpr uint32_t through_ancestors = 0xFFFEu;
    const uint32_t key = StyleMemo::key_of(through_ancestors, part);
    const uint32_t state = StyleMemo::state_of(obj);
    StyleMemo::Entry * e = style_memo().find(obj, key, state);
    if(e->epoch == lv_style_epoch::now()) return static_cast<lv_opa_t>(e->value.num);
    lv_style_value_t v;
    v.num = opa_through_ancestors(obj, part);
    *e = {obj, lv_style_epoch::now(), key, state, v};
    return static_cast<lv_opa_t>(v.num);
}

// Turns the automatic setting into left alignment, so callers never get LV_TEXT_ALIGN_AUTO back.
lv_text_align_t lv_obj_calculate_style_text_align(const lv_obj_t * obj, lv_part_t part, const char * txt)
{
    LV_UNUSED(txt);
    lv_text_align_t align = lv_obj_get_style_text_align(obj, part);
    if(align == LV_TEXT_ALIGN_AUTO) align = LV_TEXT_ALIGN_LEFT;
    return align;
}

} // extern "C"
