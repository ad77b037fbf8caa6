// Evaluators of curves and edges: absolute data of an arc.
#pragma once

#include "uf_defs.h"

extern "C" {

typedef struct UF_EVAL_s* UF_EVAL_p_t;

typedef struct UF_EVAL_arc_s {
    double center[3]; /* absolute */
    double x_axis[3];
    double y_axis[3];
    double radius;
    double limits[2]; /* radians */
} UF_EVAL_arc_t;

/* An evaluator of a curve or edge; free it with UF_EVAL_free. */
int UF_EVAL_initialize(tag_t object, UF_EVAL_p_t* evaluator);
/* The arc data of an evaluator of an arc or circular edge; others answer NX_ERR_CURVE_TYPE. */
int UF_EVAL_ask_arc(UF_EVAL_p_t evaluator, UF_EVAL_arc_t* arc);
int UF_EVAL_free(UF_EVAL_p_t evaluator);

} // extern "C"
