// Entry points of the older numbered C interface that the plug-in calls.
#pragma once

#include "uf_defs.h"

extern "C" {

/* Fits the named view of the display part to its objects ("" for the work view), when fit is
   1. The stand-in draws no views: a known view with a fit of 0 or 1 answers 0. */
int uc6432(const char* view_name, int fit);

} // extern "C"
