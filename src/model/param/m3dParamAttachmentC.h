// m3dParamAttachmentC, an attachment definition in a parametric document ("PATTACH").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// An attachment definition. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dParamAttachmentC : public m3dParamEntityC {
public:
    m3dParamAttachmentC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamAttachmentC() override = default;

    /// "PATTACH", the tag of its nodes.
    static mzComStringC keyword();

    /// The IDENT text (appended empty when missing); "" with found 0 when it holds none (found
    /// null: metaValueValid).
    mzComStringC getIdent(int32_t* found = nullptr);
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamAttachmentC> = "PATTACH";
