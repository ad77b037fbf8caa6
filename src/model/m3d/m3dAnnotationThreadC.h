// m3dAnnotationThreadC, the thread annotation ("ANNOTATIONTHREAD"), which holds its thread
// specification.
#pragma once

#include "model/m3d/m3dAnnotationC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A thread annotation. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m3dAnnotationThreadC : public m3dAnnotationC {
public:
    m3dAnnotationThreadC() = default;
    ~m3dAnnotationThreadC() override = default;

    /// "ANNOTATIONTHREAD", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationThreadC> = "ANNOTATIONTHREAD";
