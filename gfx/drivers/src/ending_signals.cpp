#include "ending_signals.h"

#include <csignal>

namespace lvdrv {
namespace {

constexpr int kEndingSignals[] = {SIGHUP, SIGINT,  SIGQUIT, SIGILL,  SIGABRT, SIGFPE, SIGSEGV,
                                  SIGBUS, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2};
constexpr int kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

struct Slot {
    UndoAction action;
    void * context;
};

/* Few displays are open at once; a fixed table keeps the handler free of allocation. */
constexpr int kSlots = 8;
Slot slots[kSlots] = {};
/* Slots below this count are in use; the handler reads it without locks. */
volatile sig_atomic_t slot_count = 0;
bool handled[kSignalCount] = {};

void run_undo_actions(int sig)
{
    for(int i = slot_count - 1; i >= 0; --i) slots[i].action(slots[i].context);
    std::signal(sig, SIG_DFL);
    ::raise(sig);
}

void catch_ending_signals()
{
    for(int i = 0; i < kSignalCount; ++i) {
        struct sigaction old {};
        if(::sigaction(kEndingSignals[i], nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = run_undo_actions;
        sigemptyset(&action.sa_mask);
        /* Another ending signal during the undo would cut it short. */
        for(int s : kEndingSignals) sigaddset(&action.sa_mask, s);
        handled[i] = ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
}

/* The table is not changed under a running handler's feet. */
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for(int s : kEndingSignals) sigaddset(&set, s);
        ::sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld & operator=(const SignalsHeld &) = delete;

private:
    sigset_t old_;
};

void release_ending_signals()
{
    for(int i = 0; i < kSignalCount; ++i) {
        if(handled[i]) std::signal(kEndingSignals[i], SIG_DFL);
        handled[i] = false;
    }
}

} // namespace

bool register_undo_on_ending_signal(UndoAction action, void * context)
{
    const SignalsHeld held;
    if(slot_count >= kSlots) return false;
    slots[slot_count] = {action, context};
    slot_count = slot_count + 1;
    if(slot_count == 1) catch_ending_signals();
    return true;
}

void unregister_undo_on_ending_signal(UndoAction action, void * context)
{
    const SignalsHeld held;
    for(int i = 0; i < slot_count; ++i) {
        if(slots[i].action != action || slots[i].context != context) continue;
        for(int j = i; j + 1 < slot_count; ++j) slots[j] = slots[j + 1];
        slot_count = slot_count - 1;
        break;
    }
    if(slot_count == 0) release_ending_signals();
}

} // namespace lvdrv
