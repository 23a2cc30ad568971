/* The clip area of a draw context, narrowed for one scope: every way out of the scope (an early
 * return included) puts the previous clip area back, which the next drawing relies on. */
#ifndef LV_DRAW_CLIP_SCOPE_H
#define LV_DRAW_CLIP_SCOPE_H

#ifndef __cplusplus
#error "lv_draw_clip_scope.h is for the library's C++ units"
#endif

#include "lv_draw.h"

class lv_draw_clip_scope {
public:
    /* clip must outlive the scope; it is usually the caller's intersection with the old clip. */
    lv_draw_clip_scope(lv_draw_ctx_t * ctx, const lv_area_t * clip) : ctx_(ctx), saved_(ctx->clip_area)
    {
        ctx->clip_area = clip;
    }
    /* Keeps the clip area as it is, for a scope that changes it more than once. */
    explicit lv_draw_clip_scope(lv_draw_ctx_t * ctx) : ctx_(ctx), saved_(ctx->clip_area) {}
    ~lv_draw_clip_scope() { ctx_->clip_area = saved_; }

    void set(const lv_area_t * clip) { ctx_->clip_area = clip; }
    /* The clip area the scope started with. */
    const lv_area_t * saved() const { return saved_; }
    lv_draw_clip_scope(const lv_draw_clip_scope &) = delete;
    lv_draw_clip_scope & operator=(const lv_draw_clip_scope &) = delete;

private:
    lv_draw_ctx_t * ctx_;
    const lv_area_t * saved_;
};

#endif
