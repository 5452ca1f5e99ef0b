#include "demo/presentation.h"

#include "demo/frame_sets.h"

void buildPresentation()
{
    screenSet.setup(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    outputSet.setup(FRAME_WIDTH, FRAME_HEIGHT, 0);
}
