/* Scenes where the library's layout and drawing choices show: rows lower than their icons, a page
 * child wider than its page, a line chart with more points than pixels across. */
#ifndef TESTS_GFX_REFERENCE_CROWDED_SCENES_H
#define TESTS_GFX_REFERENCE_CROWDED_SCENES_H

#include "orvane_test/gfx_harness.h"

namespace gfx_test {

/* A titled list of eight rows, each a 64-px arrow picture and a text, on a coloured screen; the
 * rows are 42 px high at 800 x 480 and scale with the screen's height. */
void list_icons_scene(Harness & h);
/* A menu whose main page holds one box as wide as the menu beside a 57-px sidebar. */
void menu_page_scene(Harness & h);
/* A 600 x 300 line chart of 1001 noisy points along a zigzag, without markers. */
void chart_crowded_scene(Harness & h);

} // namespace gfx_test

#endif
