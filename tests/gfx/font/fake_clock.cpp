#include <cstdint>

/* Drawing never waits on time; the library only needs the symbol. */
extern "C" uint32_t custom_tick_get(void)
{
    return 0;
}
