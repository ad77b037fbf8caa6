// m3dParamAttachmentInstanceC, the use of an attachment definition in a parametric document
// ("PATTACHI").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

/// The use of an attachment definition. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes.
class m3dParamAttachmentInstanceC : public m3dParamEntityC {
public:
    m3dParamAttachmentInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamAttachmentInstanceC() override = default;

    /// "PATTACHI", the tag of its nodes.
    static mzComStringC keyword();

    /// "PATTACHREF", its attachment.
    PARAM_DECLARE_SINGLE_REFERENCE(Attachment);
    using m3dParamEntityC::getAttachment;

    /// The IDENT of its attachment, writing metaValueValid; "" when it names none.
    mzComStringC getIdent();

    /// Views (not owning) of the model instances whose "PATTACHIREFS" name this instance, in
    /// collection order, an owner once per element naming it.
    pageMemC<m3dParamModelInstanceC> getReferencingModelInstances();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamAttachmentInstanceC> = "PATTACHI";
