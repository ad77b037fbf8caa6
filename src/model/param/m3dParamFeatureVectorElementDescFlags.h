// The members the three element description classes of a feature vector descriptor share: the
// element's NAME and the three invariance flags ROTINV, SCALEINV and TRANSINV (one
// implementation, m3dParamFeatureVectorElementDescFlags.cpp).
#pragma once

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// Declared in each element description class. getName: the NAME text (appended empty when
/// missing), "" with found 0 when it holds none. is<flag>Invariant: the flag's number truncated
/// toward zero, 0 with found 0 when the flag node (appended empty when missing) holds none
/// (found null: metaValueValid). set<flag>Invariant: writes the flag (appended when missing).
#define PARAM_DECLARE_ELEMENT_DESC_MEMBERS                                                         \
    mzComStringC getElementName(int32_t* found = nullptr);                                         \
    void setElementName(const mzComStringC& name);                                                 \
    int32_t isRotationInvariant(int32_t* found = nullptr);                                         \
    int32_t isScaleInvariant(int32_t* found = nullptr);                                            \
    int32_t isTranslationInvariant(int32_t* found = nullptr);                                      \
    void setRotationInvariant(int32_t value);                                                      \
    void setScaleInvariant(int32_t value);                                                         \
    void setTranslationInvariant(int32_t value)
