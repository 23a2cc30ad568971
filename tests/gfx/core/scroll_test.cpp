#include "gfx_harness.h"
