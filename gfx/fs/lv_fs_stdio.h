/* The C stdio file system driver under LV_FS_STDIO_LETTER. */
#ifndef LV_FS_STDIO_H
#define LV_FS_STDIO_H

#include "lv_fs.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the C stdio driver under LV_FS_STDIO_LETTER (lv_init already does). Calling it again
 * re-registers the same driver, so it is safe after _lv_fs_init. */
void lv_fs_stdio_init(void);

#ifdef __cplusplus
}
#endif
#endif
