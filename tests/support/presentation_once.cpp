/*
 * Builds the presentation on the first call and answers later ones from the remembered result.
 */
#include "presentation_once.h"

#include "core/random.h"
#include "program/presentation.h"

#include <filesystem>
#include <unistd.h>

bool buildPresentationOnce()
{
    static int state = 0;  // 0 not tried, 1 built, −1 missing data
    if (state != 0)
        return state == 1;
    // Failure is recorded first, so an early return below is remembered and not retried.
    state = -1;
    if (chdir(SABLEWIND_RUN_DIR) != 0 || !std::filesystem::exists("data/3dobjects/octopus_5.ASE"))
        return false;
    resetDemoRand();
    if (!buildPresentation())
        return false;
    state = 1;
    return true;
}
