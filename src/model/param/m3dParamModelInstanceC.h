// m3dParamModelInstanceC, the use of a model in a parametric document ("PMODELI") and its two
// kinds, part
// ("PPARTI") and assembly ("PASMI"), which add only their keyword.
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include "model/doc/mDocClassifyListC.h"

#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>

/// A model instance; the family base of its two kinds. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class m3dParamModelInstanceC : public m3dParamEntityC {
public:
    static constexpr const char kFamilyName[] = "m3dParamModelInstanceC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m3dParamModelInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamModelInstanceC() override = default;

    /// "PMODELI", the tag of its nodes.
    static mzComStringC keyword();

    /// "PMODELREF", its model.
    PARAM_DECLARE_SINGLE_REFERENCE(Model);

    // ---- attributes (m3dParamModelInstanceC.cpp) ------------------------------------------
    /// A view (not owning) of the first attribute instance of "PATTRIREFS" (count read again on
    /// every step) whose attribute's NAME is the name exactly; no node when none.
    m3dParamAttributeInstanceC findAttributeInstanceByName(const mzComStringC& name);
    /// The same with the NAME of the attribute (any 3D view with a NAME).
    m3dParamAttributeInstanceC findAttributeInstance(m3dGeomOpBaseC& attribute);
    /// The VALUE of its "MIDENT" attribute instance, writing metaValueValid; "" when it has none.
    mzComStringC getIdent();

    // ---- classification (m3dParamModelInstanceC_classify.cpp) -----------------------------
    /// A view (not owning) of the first entry instance of "PCLASSENTRYIREFS" (count read again
    /// on every step) whose entry is the given one (the same node); no node when none.
    m3dParamClassificationEntryInstanceC
    findClassificationEntryInstance(const m3dParamClassificationEntryC& entry);
    /// The same for the entry its model's findClassificationEntry finds.
    m3dParamClassificationEntryInstanceC
    findClassificationEntryInstance(const m3dParamClassificationC& classification,
                                    const mzComStringC& classId);
    /// The same with the document's classification of that NAME.
    m3dParamClassificationEntryInstanceC
    findClassificationEntryInstance(const mzComStringC& classificationName,
                                    const mzComStringC& classId);
    /// A new free "DOCCLASSIFYLIST" filled by fillDocClassifyList, owned by the answer: dropping
    /// it releases the node. A caller that keeps it links the node into a tree (attachNode) and
    /// clears the answer's owns bit (clearOwns), so the tree owns it from then on.
    mDocClassifyListC getDocClassifyList();
    /// Writes the classification of this instance into the list: per entry instance of
    /// "PCLASSENTRYIREFS" (count read again on every step), in the "DOCCLASSIFYINFO" whose NAME
    /// is its classification's NAME exactly (appended with that NAME when the list has none),
    /// one new "DOCCLASSIFYIDINFO" (CLASSID of the entry, INSTID of the entry instance) with a
    /// "DOCCLASSIFYVARLIST" (made also when empty) holding one "DOCCLASSIFYVARINFO" per value
    /// instance (VARID, VARNAME of its value, its VALUE and UNIT). Nothing into a list without
    /// node; no "DOCCLASSPARENTLST" is written.
    void fillDocClassifyList(mDocClassifyListC& list);

    // ---- features, annotations, attachments (m3dParamModelInstanceC_features.cpp) ----------
    // Searches over one list in list order (count read again on every step); a view (not
    // owning) of the first match, no node when none matches.
    /// The feature instance of "PFEATIREFS" whose feature's NAME is the name exactly.
    m3dParamFeatureInstanceC findFeatureInstanceByName(const mzComStringC& name);
    /// The same with the NAME of the feature (any 3D view with a NAME).
    m3dParamFeatureInstanceC findFeatureInstance(m3dGeomOpBaseC& feature);
    /// The annotation instance of "PANNOIREFS" whose annotation is the given one (the same node).
    m3dParamAnnotationInstanceC findAnnotationInstance(const m3dParamAnnotationC& annotation);
    /// The attachment instance of "PATTACHIREFS" whose attachment's IDENT is the text exactly.
    m3dParamAttachmentInstanceC findAttachmentInstanceByIdent(const mzComStringC& ident);
    /// The same with the IDENT of the attachment (two attachments of one IDENT are not told
    /// apart).
    m3dParamAttachmentInstanceC findAttachmentInstance(m3dParamAttachmentC& attachment);

    // ---- geometry by copy on write (m3dParamModelInstanceC_features.cpp) --------------------
    /// For each element of "PFEATIREFS" (count read again on every step): a copy of its feature
    /// instance is appended to PFEATIS and scaled (transformed); a copy naming the same location
    /// and vector as the original is removed again; otherwise the element is pointed at an
    /// instance of the same feature naming what the copy names (findFeatureInstanceRef of the
    /// feature; the copy is then removed) or at the copy, which the feature then lists. Feature
    /// instances other owners name are never changed. 1; a refused argument answers 0.
    int32_t scaleFeatureInstances(double factor);
    int32_t transformFeatureInstances(const matrixC4x4<double>& matrix);
    /// scaleFeatureInstances (transformFeatureInstances), then scaleAnnotationInstances
    /// (transformAnnotationInstances); attribute, attachment and classification entry instances
    /// are not touched. 1; a refused argument answers 0.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamModelInstanceC> = "PMODELI";

/// A part model instance. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dParamPartInstanceC : public m3dParamModelInstanceC {
public:
    m3dParamPartInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamModelInstanceC::m3dParamModelInstanceC;
    ~m3dParamPartInstanceC() override = default;

    /// "PPARTI", the tag of its nodes.
    static mzComStringC keyword();
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamPartInstanceC> = "PPARTI";

/// An assembly model instance. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dParamAssemblyInstanceC : public m3dParamModelInstanceC {
public:
    m3dParamAssemblyInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamModelInstanceC::m3dParamModelInstanceC;
    ~m3dParamAssemblyInstanceC() override = default;

    /// "PASMI", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamAssemblyInstanceC> = "PASMI";
