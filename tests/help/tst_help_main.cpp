/*
 * Runs all four suites and returns runTests's result as the exit status.
 */
#include "support/TestSupport.h"
#include "tst_help.h"

int main(int argc, char* argv[]) {
    return runTests<HelpWindowTest, HelpTopicsTest, AboutTest, LinkTest>(argc, argv);
}
