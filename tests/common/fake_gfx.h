/* Recording stand-ins for the library and driver calls the window makes. */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FakeGfx {
    std::vector<std::string> calls;
    uint32_t width = 1920;
    uint32_t height = 1080;
    int fail_alloc_number = 0; /* 1 = the first lv_mem_alloc fails, 0 = none fails */
    bool set_file_result = true;
    std::string set_file_path;
    std::vector<size_t> alloc_sizes;
    int live_blocks = 0;
    const void * cursor_src = nullptr;
    void * cursor_obj = nullptr;
    void * cursor_parent = nullptr;
    std::string joined() const;
};

FakeGfx & fake();
void reset_fake();

/* Fake handles the library hands out. */
extern char fake_disp_handle;
extern char fake_indev_handle;
extern char fake_screen_handle;
extern char fake_img_handle;
