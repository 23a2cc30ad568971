/* Any stream of input records through the pointer decoder: the pointer stays on the display,
 * and once a complete release arrives nothing stays pressed.
 *
 * Input: records of 7 bytes (type, code as 2 bytes, value as 4 bytes), read in batches split at
 * every 0xFF type byte; the first two bytes choose the axis options and whether ranges are known. */
#include "pointer_decoder.h"

#include <cstdlib>
#include <cstring>

namespace {

input_event record(uint16_t type, uint16_t code, int32_t value)
{
    input_event ev{};
    ev.type = type;
    ev.code = code;
    ev.value = value;
    return ev;
}

void check_on_display(const lvdrv::PointerSample & s, int32_t width, int32_t height)
{
    if(s.x < 0 || s.x >= width || s.y < 0 || s.y >= height) {
        std::abort();
    }
}

/* Small codes mostly hit the ones the decoder knows, so the fuzzer reaches them quickly. */
uint16_t code_of(uint16_t raw)
{
    static const uint16_t known[] = {
        ABS_X,    ABS_Y, ABS_MT_SLOT, ABS_MT_TRACKING_ID, ABS_MT_POSITION_X, ABS_MT_POSITION_Y, BTN_TOUCH,
        BTN_LEFT, REL_X, REL_Y,       SYN_REPORT,         SYN_DROPPED};
    return raw < 0x8000 ? known[raw % (sizeof known / sizeof known[0])] : raw;
}

uint16_t type_of(uint8_t raw)
{
    static const uint16_t known[] = {EV_SYN, EV_KEY, EV_REL, EV_ABS};
    return raw < 0xF0 ? known[raw % 4] : raw;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
    if(size < 2) {
        return 0;
    }
    const int32_t width = 320;
    const int32_t height = 240;
    lvdrv::AxisOptions options;
    options.swap_axes = data[0] & 1;
    options.invert_x = data[0] & 2;
    options.invert_y = data[0] & 4;
    lvdrv::PointerDecoder decoder(options);
    decoder.set_display_size(width, height);
    if(data[1] & 1) {
        decoder.set_ranges({0, 4095}, {4095, 0});
    }
    for(size_t at = 2; at + 7 <= size; at += 7) {
        if(data[at] == 0xFF) {
            decoder.end_of_batch();
            while(decoder.has_pending()) {
                check_on_display(decoder.next(), width, height);
            }
            continue;
        }
        uint16_t code;
        int32_t value;
        std::memcpy(&code, data + at + 1, 2);
        std::memcpy(&value, data + at + 3, 4);
        decoder.feed(record(type_of(data[at]), code_of(code), value));
    }
    /* A complete release: no button held, every finger lifted, the report closed. */
    decoder.feed(record(EV_SYN, SYN_REPORT, 0));
    decoder.feed(record(EV_KEY, BTN_TOUCH, 0));
    decoder.feed(record(EV_KEY, BTN_LEFT, 0));
    for(int slot = 0; slot < 16; ++slot) {
        decoder.feed(record(EV_ABS, ABS_MT_SLOT, slot));
        decoder.feed(record(EV_ABS, ABS_MT_TRACKING_ID, -1));
    }
    decoder.feed(record(EV_SYN, SYN_REPORT, 0));
    decoder.end_of_batch();
    lvdrv::PointerSample last{0, 0, false};
    while(decoder.has_pending()) {
        last = decoder.next();
        check_on_display(last, width, height);
    }
    last = decoder.next();
    check_on_display(last, width, height);
    if(last.pressed) {
        std::abort();
    }
    return 0;
}
