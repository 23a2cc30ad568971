#include "sorvik/bench/lb_demo_bench.h"
