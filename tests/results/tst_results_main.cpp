#include "support/TestSupport.h"
#include "tst_results.h"

int main(int argc, char* argv[]) {
    // The date lines are checked in the user's short formats of one fixed locale.
    qputenv("LC_ALL", "en_US.UTF-8");
    return runTests<ResultWindowsTest, PrintTest, ScoreReportTest, GroupSocketTest>(argc, argv);
}
