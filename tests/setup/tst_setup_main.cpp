/*
 * Hands both setup test classes to runTests in one executable.
 */
#include "support/TestSupport.h"
#include "tst_setup.h"

int main(int argc, char* argv[]) { return runTests<SetupWindowTest, PreferencesWindowTest>(argc, argv); }
