/*
 * Turns a benchmark's mask of required peripherals into probe calls and compares what was found
 * with what was asked for.
 */
#include "sorvik/platform/lb_demo_platform.h"

int lb_demo_platform_check_peripherals(const lb_demo_bench_info * bench)
{
    const uint64_t required = bench->peripheral;
    if(required == 0) {
        return 0;
    }
    /* Every required probe runs even after a failure, so each missing peripheral gets reported. */
    uint64_t found = 0;
    // The mask is tested before the probe is called, so a peripheral that is not required is left
    // alone.
    if((required & LB_DEMO_PERIPHERAL_SD_CARD) != 0 && lb_demo_platform_check_mmc("SD") == 1) {
        found |= LB_DEMO_PERIPHERAL_SD_CARD;
    }
    if((required & LB_DEMO_PERIPHERAL_USB_FLASH) != 0 && lb_demo_platform_check_usb_flash() == 1) {
        found |= LB_DEMO_PERIPHERAL_USB_FLASH;
    }
    if((required & LB_DEMO_PERIPHERAL_EMMC) != 0 && lb_demo_platform_check_mmc("MMC") == 1) {
        found |= LB_DEMO_PERIPHERAL_EMMC;
    }
    if((required & LB_DEMO_PERIPHERAL_ETHERNET) != 0 && lb_demo_platform_check_ethernet() == 1) {
        found |= LB_DEMO_PERIPHERAL_ETHERNET;
    }
    // A bit enters found only if it is in required, so equality means nothing is missing.
    return found == required ? 0 : -1;
}
