// The checked NX C call whose trace and report texts are given apart, for the sites whose
// trace line shows a value the report names (an NX constant as its number, a missing guess
// point as 0 where the report says NULL).
#pragma once

#include "vormlib/ugtools.h"

/// `UF_CALL_CARE_TEXTS("f(a,205)", "f(a,UF_feature_type)", f(a, UF_feature_type))`: the call
/// with echo, traced under the first text, a failure reported under the second (literals).
#define UF_CALL_CARE_TEXTS(traceText, reportText, call)                                            \
    ugCheckedCallT<1>(                                                                             \
        ugCallSiteS{__FILE__, __PRETTY_FUNCTION__, __LINE__, traceText, traceText, reportText},    \
        [&]() { return (call); })
