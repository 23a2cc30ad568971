#ifndef LB_DEMO_PLATFORM_H
#define LB_DEMO_PLATFORM_H

/* Probes for the peripherals a benchmark tool needs: SD card, USB flash drive, eMMC, Ethernet link. */

#include "sorvik/fileio/lb_demo_fileio.h"

/* Mount point of the USB flash drive's first partition. */
#define LB_DEMO_PLATFORM_USB_MOUNT_POINT "/mnt/usb_flash"

/* 0 when every peripheral of bench->peripheral is present (also when none is needed), else -1. */
int lb_demo_platform_check_peripherals(const lb_demo_bench_info * bench);

/* 1 when an MMC block device's type text begins with prefix ("SD" or "MMC"), else 0. */
int lb_demo_platform_check_mmc(const char * prefix);

/* 1 when the first USB disk's first partition is mounted on the mount point (mounting it if needed), else 0. */
int lb_demo_platform_check_usb_flash(void);

/* 1 when "ethtool eth0" reports a detected link, else 0. */
int lb_demo_platform_check_ethernet(void);

#endif
