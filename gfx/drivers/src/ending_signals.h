/* What a display changed on the machine (the console's mode, the screen's mode) has to be put back
 * even when the process is ended by a signal, or the board is left showing a dead picture. */
#pragma once

namespace lvdrv {

/* Run from a signal handler: may only make async-signal-safe calls. */
using UndoAction = void (*)(void * context);

/* While at least one action is registered, the signals that end a process by default and can be
 * caught (those still at their default action when the first one came; a program's own handler or
 * an ignored signal stays as it is) run every registered action, the latest first, and then end
 * the process as the signal would have. False when all slots are taken. */
bool register_undo_on_ending_signal(UndoAction action, void * context);
void unregister_undo_on_ending_signal(UndoAction action, void * context);

} // namespace lvdrv
