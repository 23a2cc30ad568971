#include "source_tree_files.h"

#include "lvgl.h"

#include <cstring>
#include <string>

namespace {

const struct {
    const char * installed;
    const char * source;
} folders[] = {{"/usr/share/domira/images/", DOMIRA_IMAGE_DIR}, {"/usr/share/trevant/images/", TREVANT_IMAGE_DIR}};

void * (*stdio_open)(lv_fs_drv_t *, const char *, lv_fs_mode_t) = nullptr;

void * redirect_open(lv_fs_drv_t * drv, const char * path, lv_fs_mode_t mode)
{
    std::string real = path;
    for(const auto & f : folders) {
        if(real.rfind(f.installed, 0) == 0) real = std::string(f.source) + "/" + real.substr(std::strlen(f.installed));
    }
    return stdio_open(drv, real.c_str(), mode);
}

} // namespace

void register_source_tree_files()
{
    /* The stdio driver itself is changed, not replaced: the programs set it up again (trevant in
     * launcher_screen), and that keeps the driver that is already there. */
    lv_fs_stdio_init();
    lv_fs_drv_t * drv = lv_fs_get_drv('L');
    if(drv == nullptr || drv->open_cb == redirect_open) return;
    stdio_open = drv->open_cb;
    drv->open_cb = redirect_open;
}
