#pragma once

namespace testing {

// Holds the speakers' audio thread at the start of each wait of its loop, while closed: the widest gap there
// is between the thread's last look at its mailbox and its wait, so a test can hand a play over inside it.
// It takes the audio library's pa_mainloop_prepare in the test executable, and hands each call on to the
// library's own.
class LoopGate {
public:
    static void close();                          // the thread stops at its next wait
    static bool waitUntilHeld(int milliseconds);  // whether it stopped there within that time
    static void step();                           // lets it go on to that wait; it stops again at the next
    static void open();                           // lets it go on for good
};

}  // namespace testing
