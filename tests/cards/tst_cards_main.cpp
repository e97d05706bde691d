/*
 * Runs both card test classes from one executable.
 */
#include "support/TestSupport.h"
#include "tst_cards.h"

int main(int argc, char* argv[]) {
    return runTests<CardBankTest, CardPickingTest>(argc, argv);
}
