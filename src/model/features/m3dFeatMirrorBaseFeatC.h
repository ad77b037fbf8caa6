// m3dFeatMirrorBaseFeatC and m3dFeatMirrorBaseFeatsC, the base features of a mirror feature: the
// list "FPBASEFEATS" of its "FPBASEFEAT" references, each naming one body feature of the list
// that holds the mirror.
#pragma once

#include "model/m3d/m3dBaseObjC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// One "FPBASEFEAT" of a mirror: NAME, the NAME of a body feature. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class m3dFeatMirrorBaseFeatC : public m3dBaseObjC {
public:
    m3dFeatMirrorBaseFeatC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatMirrorBaseFeatC(metaTreePtrT node, int32_t owns) : m3dBaseObjC(node, owns) {}
    ~m3dFeatMirrorBaseFeatC() override = default;

    /// "FPBASEFEAT", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("FPBASEFEAT", -1); }
    /// The NAME string (appended when missing); "" when it holds none or the façade is empty.
    mzComStringC getFeatureName();
};

/// A mirror's "FPBASEFEATS": its "FPBASEFEAT" children, in order (count, at). Owns bit and copy
/// rule as metaObjectC.
class m3dFeatMirrorBaseFeatsC : public metaObjKeyContainerTemplateC<m3dFeatMirrorBaseFeatC> {
public:
    m3dFeatMirrorBaseFeatsC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatMirrorBaseFeatsC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns) {}
    ~m3dFeatMirrorBaseFeatsC() override = default;

    /// "FPBASEFEATS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("FPBASEFEATS", -1); }
};
