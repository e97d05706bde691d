/*
 * Runs the six round-window test classes through the shared runTests helper.
 */
#include "support/TestSupport.h"
#include "tst_round.h"

int main(int argc, char* argv[]) {
    return runTests<RoundWindowTest, SetQuestionTest, AnswerTest, TimerTest, EndThisRoundTest, BeginTest>(
        argc, argv);
}
