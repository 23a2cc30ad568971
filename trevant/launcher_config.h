#ifndef TREVANT_LAUNCHER_CONFIG_H
#define TREVANT_LAUNCHER_CONFIG_H

#include <stdint.h>

#define LAUNCHER_CONFIG_PATH "/usr/share/trevant/trevant.json"
#define LAUNCHER_MAX_ENTRIES 8
#define LAUNCHER_DESCRIPTION_MAX 27

/* Declared here rather than pulled from lvgl.h so that the catalogue reader stays free of the
 * graphics library; the record only carries the button for the screen. */
struct _lv_obj_t;

typedef struct {
    /* Both point into the parsed document, which is kept for the life of the process. */
    const char * exe_cmd;
    const char * icon_image;
    char description[LAUNCHER_DESCRIPTION_MAX + 1];
    struct _lv_obj_t * button;
} launcher_entry;

/* Reads the catalogue file into entries[0 .. *count - 1]. */
void launcher_load_config(int32_t * count, launcher_entry * entries);

#endif
