/*
 * Hands the six test classes and the command-line arguments to runTests.
 */
#include "support/TestSupport.h"
#include "tst_app.h"

int main(int argc, char* argv[]) {
    return runTests<StartupTest, KeyFileTest, MenuTest, CatalogueTest, SubstitutionTest, PlatformTest>(
        argc, argv);
}
