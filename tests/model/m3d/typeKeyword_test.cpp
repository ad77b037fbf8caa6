// Tests of the type keywords of the 3D model classes: each class writes the tag of its nodes, and
// the class registry binds that same tag to the class.

#include "model/m3d/m3dAnnotationCosSketchC.h"
#include "model/m3d/m3dAnnotationEdgeC.h"
#include "model/m3d/m3dAnnotationFaceC.h"
#include "model/m3d/m3dAnnotationFeatureC.h"
#include "model/m3d/m3dAnnotationPointC.h"
#include "model/m3d/m3dAnnotationSetCosmeticDrawsC.h"
#include "model/m3d/m3dAnnotationSetCustomDimC.h"
#include "model/m3d/m3dAnnotationSetEdgeC.h"
#include "model/m3d/m3dAnnotationSetFaceC.h"
#include "model/m3d/m3dAnnotationSetFeatureC.h"
#include "model/m3d/m3dAnnotationSetPointC.h"
#include "model/m3d/m3dAnnotationSetThreadC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dAnnotationThreadC.h"
#include "model/m3d/m3dAnnotationThreadKindHolder.h"
#include "model/m3d/m3dAsmAttrC.h"
#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dAsmDocPrefsC.h"
#include "model/m3d/m3dBoundingBoxC.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/m3dCosSketchRetC.h"
#include "model/m3d/m3dMateTransZC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dToolDocumentC.h"
#include "model/m3d/m3dToolDocumentsC.h"

#include "model/doc/mGeomRepresentationsC.h"

#include "model/m2d/mDocumentNamePrefixC.h"

#include "model/meta/metaObjPoint3dC.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct caseS {
    const char* tag;
    mzComStringC& (*typeKeyword)(mzComStringC&);
    // Whether the prototype the registry keeps for the tag is of the class; null for a class
    // that is not registered.
    bool (*registeredAs)(const mzComStringC&);
};

template <class T> caseS registered(const char* tag) {
    return {tag, &T::typeKeyword, [](const mzComStringC& keyword) {
                const metaObjectPrototypeLeaseC lease = geomOpPrototypeForTag(keyword);
                return dynamic_cast<T*>(lease.as<m3dGeomOpBaseC>()) != nullptr;
            }};
}

template <class T> caseS unregistered(const char* tag) {
    return {tag, &T::typeKeyword, nullptr};
}

TEST(typeKeyword, eachClassWritesTheTagTheRegistryBindsToIt) {
    const caseS cases[] = {
        registered<m3dAnnotationCosSketchC>("ANNOTATIONCOSSKETCH"),
        registered<m3dAnnotationEdgeC>("ANNOTATIONEDGE"),
        registered<m3dAnnotationFaceC>("ANNOTATIONFACE"),
        registered<m3dAnnotationPointC>("ANNOTATIONPOINT"),
        registered<m3dAnnotationSetCosmeticDrawsC>("ANNOTATIONSETCOSDRAWS"),
        registered<m3dAnnotationSetCustomDimC>("ANNOTATIONSETCUSTOMDIM"),
        registered<m3dAnnotationSetEdgeC>("ANNOTATIONSETEDGE"),
        registered<m3dAnnotationSetFaceC>("ANNOTATIONSETFACE"),
        registered<m3dAnnotationSetPointC>("ANNOTATIONSETPOINT"),
        registered<m3dAnnotationSetThreadC>("ANNOTATIONSETTHREAD"),
        registered<m3dAnnotationSetsC>("ANNOTATIONSETS"),
        registered<m3dAnnotationThreadC>("ANNOTATIONTHREAD"),
        registered<m3dAnnotationThreadSpecificationContainerC>("ANNOTATIONTHREADSPEC"),
        registered<m3dAsmC>("ASSEMBLY"),
        registered<m3dBoundingBoxC>("BBOX3D"),
        registered<m3dConnPointC>("CONNPOINT"),
        registered<m3dConnectionsC>("CONNECT"),
        registered<m3dMateTransZC>("TRANSZ"),
        registered<m3dMatesC>("MATES"),
        registered<m3dMemberC>("MEMBER"),
        registered<m3dToolDocumentC>("TOOLDOC"),
        registered<m3dToolDocumentsC>("TOOLDOCS"),
        // A cosmetic sketch result is read as a cosmetic sketch: its base's tag.
        unregistered<m3dCosSketchRetC>("ANNOTATIONCOSSKETCH"),
        unregistered<m3dAnnotationFeatureC>("ANNOTATIONFEAT"),
        unregistered<m3dAnnotationSetFeatureC>("ANNOTATIONSETFEAT"),
        unregistered<mGeomRepresentationsC>("GEOMREPS"),
        unregistered<m3dAsmAttrC>("ASMATTR"),
        unregistered<m3dAsmDocPrefsC>("ASMPREFS"),
        unregistered<mDocumentNamePrefixC>("DOCNAMEPRE"),
        unregistered<mObjMatrix4x4C>("MAT"),
    };
    for (const caseS& c : cases) {
        mzComStringC out("old text");
        mzComStringC& answered = c.typeKeyword(out);
        EXPECT_EQ(&answered, &out) << c.tag << ": answers its argument";
        EXPECT_EQ(out.toUtf8(), c.tag);
        if (c.registeredAs != nullptr) {
            EXPECT_TRUE(c.registeredAs(out)) << c.tag << ": the registry binds it to the class";
        }
    }
    const metaObjectPrototypeLeaseC feature = geomOpPrototypeForTag(mzComStringC("ANNOTATIONFEAT"));
    EXPECT_EQ(feature.as<m3dGeomOpBaseC>(), nullptr) << "feature annotations have no class";
}

} // namespace
