#pragma once

#include <functional>

namespace testing {

// Holds the speakers' audio thread at the start of each wait of its loop, while closed: the widest gap there
// is between the thread's last look at its mailbox and its wait, so a test can hand something over inside it.
// It takes the audio library's pa_mainloop_prepare in the test executable, and hands each call on to the
// library's own.
class LoopGate {
public:
    // Closes the gate, plays, and follows the thread wait by wait until the play's stream is gone: the wait
    // it then stops at has nothing from the server to end it. False, with the gate open, when the thread did
    // not get there: no stream for the play within 5 s.
    static bool holdAtAnIdleWaitAfter(const std::function<void()>& play);
    static void open();  // lets it go on for good
};

}  // namespace testing
