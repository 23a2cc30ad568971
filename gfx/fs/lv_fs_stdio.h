#ifndef LV_FS_STDIO_H
#define LV_FS_STDIO_H

#include "lv_fs.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the C stdio driver under LV_FS_STDIO_LETTER. Repeated calls change nothing. */
void lv_fs_stdio_init(void);

#ifdef __cplusplus
}
#endif
#endif
