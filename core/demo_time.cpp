/*
 * Defines the single demoTime shared by all includers of the header.
 */
#include "core/demo_time.h"

float demoTime = 0.0f;
