// Tests of the model classes' registrations as a whole: the table of families, keywords and
// classes that the model folders register while the module loads, and the shapes of the
// prototypes that dispatch hands out.

#include "model/doc/mExtAttrStrC.h"
#include "model/doc/mExtAttrValC.h"
#include "model/doc/mExtAttrVarC.h"
#include "model/doc/mGeomRepAltFormatC.h"
#include "model/features/m3dBlendRefSurfaceC.h"
#include "model/features/m3dCenterLineC.h"
#include "model/features/m3dFeatBaseC.h"
#include "model/features/m3dFeatBlendC.h"
#include "model/features/m3dFeatBlendFacesC.h"
#include "model/features/m3dFeatBlendFacesIntersectionC.h"
#include "model/features/m3dFeatCutC.h"
#include "model/features/m3dFeatPatternBaseFeatC.h"
#include "model/features/m3dFeatPatternC.h"
#include "model/features/m3dFeatPatternSketchC.h"
#include "model/features/m3dFeatSweepC.h"
#include "model/features/m3dPartItemsC.h"
#include "model/features/m3dPlaneC.h"
#include "model/features/m3dSketchC.h"
#include "model/features/m3dSketchOnC.h"
#include "model/m2d/m2dDrawingC.h"
#include "model/m2d/m2dFigureC.h"
#include "model/m2d/m2dTextC.h"
#include "model/m2d/mBaseArc2dC.h"
#include "model/m2d/mBaseCircle2dC.h"
#include "model/m2d/mBaseEllipse2dC.h"
#include "model/m2d/mBaseEllipseArc2dC.h"
#include "model/m2d/mBaseIntCrv2dC.h"
#include "model/m2d/mBaseLine2dC.h"
#include "model/m2d/mBasePoint2dC.h"
#include "model/m3d/m3dAnnotationCosSketchC.h"
#include "model/m3d/m3dAnnotationCustomDimP2PC.h"
#include "model/m3d/m3dAnnotationCustomDimRefPointC.h"
#include "model/m3d/m3dAnnotationCustomDimRefPointListC.h"
#include "model/m3d/m3dAnnotationCustomDimViewC.h"
#include "model/m3d/m3dAnnotationCustomDimViewListC.h"
#include "model/m3d/m3dAnnotationEdgeC.h"
#include "model/m3d/m3dAnnotationFaceC.h"
#include "model/m3d/m3dAnnotationPointC.h"
#include "model/m3d/m3dAnnotationSetCosmeticDrawsC.h"
#include "model/m3d/m3dAnnotationSetCustomDimC.h"
#include "model/m3d/m3dAnnotationSetEdgeC.h"
#include "model/m3d/m3dAnnotationSetFaceC.h"
#include "model/m3d/m3dAnnotationSetPointC.h"
#include "model/m3d/m3dAnnotationSetThreadC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dAnnotationThreadC.h"
#include "model/m3d/m3dAnnotationThreadKindHolder.h"
#include "model/m3d/m3dAnnotationThreadKinds.h"
#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dBoundingBoxC.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/m3dFeatDrillingC.h"
#include "model/m3d/m3dMateTransZC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/m3dToolDocumentC.h"
#include "model/m3d/m3dToolDocumentsC.h"
#include "model/mesh/mMeshAsmC.h"
#include "model/mesh/mMeshGeomRepContentC.h"
#include "model/mesh/mMeshPartC.h"
#include "model/meta/metaObjectCRCC.h"
#include "model/meta/metaObjectRefC.h"
#include "model/param/m3dParamAnnotationC.h"
#include "model/param/m3dParamAnnotationInstanceC.h"
#include "model/param/m3dParamAttachmentC.h"
#include "model/param/m3dParamAttachmentInstanceC.h"
#include "model/param/m3dParamAttributeC.h"
#include "model/param/m3dParamAttributeInstanceC.h"
#include "model/param/m3dParamClassificationC.h"
#include "model/param/m3dParamClassificationEntryC.h"
#include "model/param/m3dParamClassificationEntryInstanceC.h"
#include "model/param/m3dParamClassificationValueC.h"
#include "model/param/m3dParamClassificationValueInstanceC.h"
#include "model/param/m3dParamDocumentC.h"
#include "model/param/m3dParamFeatureC.h"
#include "model/param/m3dParamFeatureInstanceC.h"
#include "model/param/m3dParamFeatureVectorC.h"
#include "model/param/m3dParamFeatureVectorDescC.h"
#include "model/param/m3dParamFeatureVectorDoubleElementDescC.h"
#include "model/param/m3dParamFeatureVectorVector2dElementDescC.h"
#include "model/param/m3dParamFeatureVectorVector3dElementDescC.h"
#include "model/param/m3dParamLocationC.h"
#include "model/param/m3dParamModelC.h"
#include "model/param/m3dParamModelInstanceC.h"

#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace {

// Dereferences the instance without a check, so the tests rely on the registry being there. They
// only read what was registered while the module loaded and add nothing, which leaves them
// independent of the order in which they run.
metaObjectInterfaceHlpGlbC& registry() {
    return *metaObjectInterfaceHlpGlbC::instance();
}

mzComStringC text(const char* latin1) {
    return mzComStringC(latin1);
}

// One family: its index and a test that a prototype is of its class.
struct familyS {
    // Doubles as the key by which familyNamed finds the entry for a row, so it has to agree with
    // the class name that ROW turns into a string.
    const char* name;
    // A function and not a number, because the table below is set up during static initialization,
    // when the registrations of other source files may not have run yet. The index is asked for
    // when a test needs it.
    int32_t (*index)();
    // Tells whether the pointer handed out by the registry can be converted back to the family
    // class, which is a stronger demand than having the right dynamic type.
    bool (*isMember)(metaObjectC* prototype);
};

// The family class is known at compile time, so neither lambda captures anything and both convert
// to the plain function pointers of familyS. This lets one array hold entries for unrelated
// classes.
template <class Family> familyS familyOf() {
    return {Family::kFamilyName, [] { return Family::familyIndex(Family::kFamilyName); },
            [](metaObjectC* p) { return dynamic_cast<Family*>(p) != nullptr; }};
}

// clang-format off
const familyS kFamilies[] = {
    familyOf<m3dGeomOpBaseC>(),       familyOf<m3dFeatGenC>(),
    familyOf<m3dDocumentC>(),         familyOf<m3dParamEntityC>(),
    familyOf<m3dParamModelC>(),       familyOf<m3dParamModelInstanceC>(),
    familyOf<mGeomRepresentationC>(), familyOf<mMeshDocC>(),
    familyOf<mExtAttrBaseC>(),        familyOf<metaObjectCustomStorageC>(),
    familyOf<m2dDocumentC>(),         familyOf<mBaseShape2dC>(),
};
// clang-format on

// One row of the registration table: family, keyword, class.
struct rowS {
    // The spelling of the family class, compared as text with the names in kFamilies and with
    // those the registry reports.
    const char* family;
    const char* keyword;
    // A type_index because, unlike the type_info that typeid yields, it can be copied and put in a
    // set; the tests use it both for equality and to detect a class listed twice.
    std::type_index type;
};

// Writes the family name once and turns it into a string, while the keyword is passed as a literal
// since it differs from the class name. The class goes through typeid, which needs the complete
// type, so a new row also needs the header of its class. A misspelt class fails to compile; a
// misspelt family compiles and is caught by the tests.
#define ROW(family, keyword, type)                                                                 \
    rowS {                                                                                         \
#family, keyword, typeid(type)                                                             \
    }

// clang-format off
const rowS kRows[] = {
    ROW(m3dGeomOpBaseC, "ANNOTATIONCONTHREADSPEC", m3dAnnotationConicThreadSpecificationC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONCOSSKETCH",     m3dAnnotationCosSketchC),
    ROW(m3dGeomOpBaseC, "ANNOCUSTDIMP2P",          m3dAnnotationCustomDimP2PC),
    ROW(m3dGeomOpBaseC, "ANNOCUSTDIMREFPOINT",     m3dAnnotationCustomDimRefPointC),
    ROW(m3dGeomOpBaseC, "ANNOCUSTDIMREFPOINTS",    m3dAnnotationCustomDimRefPointListC),
    ROW(m3dGeomOpBaseC, "ANNOCUSTDIMVIEW",         m3dAnnotationCustomDimViewC),
    ROW(m3dGeomOpBaseC, "ANNOCUSTDIMVIEWLIST",     m3dAnnotationCustomDimViewListC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONCYLTHREADSPEC", m3dAnnotationCylinderThreadSpecificationC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONEDGE",          m3dAnnotationEdgeC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONFACE",          m3dAnnotationFaceC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONPOINT",         m3dAnnotationPointC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONSETCOSDRAWS",   m3dAnnotationSetCosmeticDrawsC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONSETCUSTOMDIM",  m3dAnnotationSetCustomDimC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONSETEDGE",       m3dAnnotationSetEdgeC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONSETFACE",       m3dAnnotationSetFaceC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONSETPOINT",      m3dAnnotationSetPointC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONSETTHREAD",     m3dAnnotationSetThreadC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONSETS",          m3dAnnotationSetsC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONTHREAD",        m3dAnnotationThreadC),
    ROW(m3dGeomOpBaseC, "ANNOTATIONTHREADSPEC",    m3dAnnotationThreadSpecificationContainerC),
    ROW(m3dGeomOpBaseC, "ASSEMBLY",                m3dAsmC),
    ROW(m3dGeomOpBaseC, "BLENDSURREF",             m3dBlendRefSurfaceC),
    ROW(m3dGeomOpBaseC, "BBOX3D",                  m3dBoundingBoxC),
    ROW(m3dGeomOpBaseC, "CONNPOINT",               m3dConnPointC),
    ROW(m3dGeomOpBaseC, "CONNECT",                 m3dConnectionsC),
    ROW(m3dGeomOpBaseC, "BASE",                    m3dFeatBaseC),
    ROW(m3dGeomOpBaseC, "BLEND",                   m3dFeatBlendC),
    ROW(m3dGeomOpBaseC, "BLENDFACES",              m3dFeatBlendFacesC),
    ROW(m3dGeomOpBaseC, "BLENDFACESINTER",         m3dFeatBlendFacesIntersectionC),
    ROW(m3dGeomOpBaseC, "CUT",                     m3dFeatCutC),
    ROW(m3dGeomOpBaseC, "DRILLING",                m3dFeatDrillingC),
    ROW(m3dGeomOpBaseC, "FPBASEFEAT",              m3dFeatPatternBaseFeatC),
    ROW(m3dGeomOpBaseC, "FEATPATTERN",             m3dFeatPatternC),
    ROW(m3dGeomOpBaseC, "FPSKETCH",                m3dFeatPatternSketchC),
    ROW(m3dGeomOpBaseC, "SWEEP",                   m3dFeatSweepC),
    ROW(m3dGeomOpBaseC, "TRANSZ",                  m3dMateTransZC),
    ROW(m3dGeomOpBaseC, "MATES",                   m3dMatesC),
    ROW(m3dGeomOpBaseC, "MEMBER",                  m3dMemberC),
    ROW(m3dGeomOpBaseC, "PART",                    m3dPartC),
    ROW(m3dGeomOpBaseC, "ITEMS",                   m3dPartItemsC),
    ROW(m3dGeomOpBaseC, "PLANE",                   m3dPlaneC),
    ROW(m3dGeomOpBaseC, "SKETCH",                  m3dSketchC),
    ROW(m3dGeomOpBaseC, "SKETCHON",                m3dSketchOnC),
    ROW(m3dGeomOpBaseC, "TOOLDOC",                 m3dToolDocumentC),
    ROW(m3dGeomOpBaseC, "TOOLDOCS",                m3dToolDocumentsC),
    ROW(m3dFeatGenC, "BASE",        m3dFeatBaseC),
    ROW(m3dFeatGenC, "BLEND",       m3dFeatBlendC),
    ROW(m3dFeatGenC, "CUT",         m3dFeatCutC),
    ROW(m3dFeatGenC, "DRILLING",    m3dFeatDrillingC),
    ROW(m3dFeatGenC, "FEATPATTERN", m3dFeatPatternC),
    ROW(m3dFeatGenC, "SWEEP",       m3dFeatSweepC),
    ROW(m3dFeatGenC, "PLANE",       m3dPlaneC),
    ROW(m3dFeatGenC, "SKETCH",      m3dSketchC),
    ROW(m3dDocumentC, "ASSEMBLY", m3dAsmC),
    ROW(m3dDocumentC, "PDOC",     m3dParamDocumentC),
    ROW(m3dDocumentC, "PART",     m3dPartC),
    ROW(m3dParamEntityC, "PANNO",           m3dParamAnnotationC),
    ROW(m3dParamEntityC, "PANNOI",          m3dParamAnnotationInstanceC),
    ROW(m3dParamEntityC, "PATTACH",         m3dParamAttachmentC),
    ROW(m3dParamEntityC, "PATTACHI",        m3dParamAttachmentInstanceC),
    ROW(m3dParamEntityC, "PATTR",           m3dParamAttributeC),
    ROW(m3dParamEntityC, "PATTRI",          m3dParamAttributeInstanceC),
    ROW(m3dParamEntityC, "PCLASS",          m3dParamClassificationC),
    ROW(m3dParamEntityC, "PCLASSENTRY",     m3dParamClassificationEntryC),
    ROW(m3dParamEntityC, "PCLASSENTRYI",    m3dParamClassificationEntryInstanceC),
    ROW(m3dParamEntityC, "PCLASSVALUE",     m3dParamClassificationValueC),
    ROW(m3dParamEntityC, "PCLASSVALUEI",    m3dParamClassificationValueInstanceC),
    ROW(m3dParamEntityC, "PFEAT",           m3dParamFeatureC),
    ROW(m3dParamEntityC, "PFEATI",          m3dParamFeatureInstanceC),
    ROW(m3dParamEntityC, "PFEATVEC",        m3dParamFeatureVectorC),
    ROW(m3dParamEntityC, "PFEATVECDESC",    m3dParamFeatureVectorDescC),
    ROW(m3dParamEntityC, "PFEATVECDDESC",   m3dParamFeatureVectorDoubleElementDescC),
    ROW(m3dParamEntityC, "PFEAETVECV2DESC", m3dParamFeatureVectorVector2dElementDescC),
    ROW(m3dParamEntityC, "PFEAETVECV3DESC", m3dParamFeatureVectorVector3dElementDescC),
    ROW(m3dParamEntityC, "PLOC",            m3dParamLocationC),
    ROW(m3dParamEntityC, "PMODEL",          m3dParamModelC),
    ROW(m3dParamEntityC, "PMODELI",         m3dParamModelInstanceC),
    ROW(m3dParamModelC, "PASM",  m3dParamAssemblyC),
    ROW(m3dParamModelC, "PPART", m3dParamPartC),
    ROW(m3dParamModelInstanceC, "PASMI",  m3dParamAssemblyInstanceC),
    ROW(m3dParamModelInstanceC, "PPARTI", m3dParamPartInstanceC),
    ROW(mGeomRepresentationC, "ALTFMTREP",      mGeomRepAltFormatC),
    ROW(mGeomRepresentationC, "MESHREPCONTENT", mMeshGeomRepContentC),
    ROW(mMeshDocC, "MESHASM",  mMeshAsmC),
    ROW(mMeshDocC, "MESHPART", mMeshPartC),
    ROW(mExtAttrBaseC, "EXTATTRSTR", mExtAttrStrC),
    ROW(mExtAttrBaseC, "EXTATTRVAL", mExtAttrValC),
    ROW(mExtAttrBaseC, "EXTATTRVAR", mExtAttrVarC),
    ROW(metaObjectCustomStorageC, "MOCRC", metaObjectCRCC),
    ROW(metaObjectCustomStorageC, "MOREF", metaObjectRefC),
    ROW(m2dDocumentC, "DRAWING", m2dDrawingC),
    ROW(m2dDocumentC, "FIGURE",  m2dFigureC),
    ROW(mBaseShape2dC, "TEXT",       m2dTextC),
    ROW(mBaseShape2dC, "CENTER",     m3dCenterLineC),
    ROW(mBaseShape2dC, "ARC",        mBaseArc2dC),
    ROW(mBaseShape2dC, "CIRCLE",     mBaseCircle2dC),
    ROW(mBaseShape2dC, "ELLIPSE",    mBaseEllipse2dC),
    ROW(mBaseShape2dC, "ELLIPSEARC", mBaseEllipseArc2dC),
    ROW(mBaseShape2dC, "ICRV2D",     mBaseIntCrv2dC),
    ROW(mBaseShape2dC, "LINE",       mBaseLine2dC),
    ROW(mBaseShape2dC, "SPOINT",     mBasePoint2dC),
};
// clang-format on

#undef ROW

// Searches the table by name and throws if nothing matches, so a row with an unknown family fails
// its test with that name in the message. The reference points into the static table and stays
// valid.
const familyS& familyNamed(const std::string& name) {
    for (const familyS& family : kFamilies) {
        if (name == family.name) {
            return family;
        }
    }
    throw std::invalid_argument("no family " + name);
}

// The keywords of the helpers the family's factories make, in registration order.
std::vector<std::string> registeredKeywords(int32_t familyIndex) {
    // A factory tells nothing about its keyword, so a helper is made from each one just to ask.
    // The unique_ptr frees it at the end of the pass, and only the text is kept. The result is as
    // long as the list of factories, repeats included, which the check for double keywords depends
    // on.
    std::vector<std::string> keywords;
    for (metaObjectInterfaceFactoryT factory : registry().factoriesOf(familyIndex)) {
        std::unique_ptr<metaObjectInterfaceHlpC> helper(factory());
        keywords.push_back(helper->keyword().toUtf8());
    }
    return keywords;
}

// Compares table and registry in both directions: each family with factories must be in the table
// with the same keywords, and the totals must agree, so neither side can hold a row the other
// lacks. The numbers in the name hang together: 101 rows come from 98 distinct factories because
// three of them serve two families, and 98 + 3 = 101. A new registration means a new row in kRows
// and new totals here.
TEST(modelClassRegistrations, registerTheTableOf101RowsIn12FamiliesWith98Helpers) {
    // Multisets ignore the order of registration but keep repeats, so a keyword registered once
    // too often makes the comparison fail instead of vanishing.
    std::map<std::string, std::multiset<std::string>> expected;
    for (const rowS& row : kRows) {
        expected[row.family].insert(row.keyword);
    }
    // These two checks concern the table alone. They stop the test early if a row was dropped or
    // added without adjusting the totals, before the registry is compared with it.
    ASSERT_EQ(std::size(kRows), 101U);
    ASSERT_EQ(expected.size(), 12U);

    size_t rows = 0;
    // Factories are compared by value and stand for the helper they make: one registered under two
    // families enters the set once but is counted twice in the map beside it.
    std::set<metaObjectInterfaceFactoryT> helpers;
    std::map<metaObjectInterfaceFactoryT, int32_t> familiesOfHelper;
    int32_t familiesWithRows = 0;
    for (int32_t index = 0; index < registry().familyCount(); ++index) {
        const std::string name = registry().familyName(index);
        const std::vector<metaObjectInterfaceFactoryT> factories = registry().factoriesOf(index);
        // A family can be known to the registry without having any registrations, such as
        // m2dDimBaseC in the last test. Such a family is no error and is left out of the count.
        if (factories.empty()) {
            continue;
        }
        ++familiesWithRows;
        // This must precede the use of expected[name] below, because operator[] would insert an
        // empty entry for an unknown name.
        ASSERT_EQ(expected.count(name), 1U) << "an unexpected family " << name;
        const std::vector<std::string> keywords = registeredKeywords(index);
        EXPECT_EQ(std::multiset<std::string>(keywords.begin(), keywords.end()), expected[name])
            << name;
        // The comparison above would accept a keyword that is doubled in the table as well as in
        // the registry. Here the registry's keywords are held against themselves, so a repeat
        // shows up whatever the table says.
        EXPECT_EQ(std::set<std::string>(keywords.begin(), keywords.end()).size(), keywords.size())
            << "a keyword registered twice in " << name;
        rows += factories.size();
        for (metaObjectInterfaceFactoryT factory : factories) {
            helpers.insert(factory);
            ++familiesOfHelper[factory];
        }
    }
    // Each of these families was found in the table, so a count of 12 means that none of the
    // table's families is without registrations, provided no name occurs twice. The loop that
    // follows makes sure of that.
    EXPECT_EQ(familiesWithRows, 12);
    std::set<std::string> names;
    for (int32_t index = 0; index < registry().familyCount(); ++index) {
        // insert reports false in second when the name is already there. Families without
        // registrations are included, as a second entry under one name could split its
        // registrations between two indexes.
        EXPECT_TRUE(names.insert(registry().familyName(index)).second)
            << "the registry holds " << registry().familyName(index) << " twice";
    }
    // Rows count a factory once per family and helpers once overall, so the difference of 3 is the
    // number of extra registrations, named one by one below.
    EXPECT_EQ(rows, 101U);
    EXPECT_EQ(helpers.size(), 98U) << "distinct helper classes";

    std::set<std::string> shared;
    for (const auto& [factory, families] : familiesOfHelper) {
        // Sharing a keyword is not enough to appear here. BLEND, CUT and others stand in two
        // families with the same class, yet each of those registrations has a factory of its own,
        // so only ASSEMBLY, PART and SKETCH remain.
        if (families == 2) {
            std::unique_ptr<metaObjectInterfaceHlpC> helper(factory());
            shared.insert(helper->keyword().toUtf8());
        }
    }
    EXPECT_EQ(shared, (std::set<std::string>{"ASSEMBLY", "PART", "SKETCH"}))
        << "the three factories that serve two families";
}

// Goes by the table and not by the registry: it asks for each row as a caller would, by family and
// keyword, and looks at the object that comes back.
TEST(modelClassRegistrations, eachRowHandsOutAnEmptyPrototypeOfItsClass) {
    std::map<std::string, std::set<std::type_index>> classesOfFamily;
    for (const rowS& row : kRows) {
        const familyS& family = familyNamed(row.family);
        const std::string label = std::string(row.family) + " " + row.keyword;
        // The family index is part of the question because keywords repeat between families: BASE,
        // for one, is registered in both m3dGeomOpBaseC and m3dFeatGenC. The test uses the
        // prototype as handed out and does not delete it.
        metaObjectC* prototype = registry().findInterfaceHelper(family.index(), text(row.keyword));
        // Stops the test on a null result, since typeid applied to a dereferenced null pointer
        // throws std::bad_typeid and the checks below would call through it.
        ASSERT_NE(prototype, nullptr) << label;
        // Dereferencing makes typeid report the class of the whole object and not metaObjectC, so
        // a helper that made a mere base class of the expected one would be noticed.
        EXPECT_EQ(std::type_index(typeid(*prototype)), row.type) << label;
        EXPECT_TRUE(family.isMember(prototype)) << label << ": converts back to the family class";
        // A prototype stands for its class and no particular record, hence neither a node nor
        // ownership of one.
        EXPECT_EQ(prototype->hasNode(), 0) << label;
        EXPECT_FALSE(prototype->owns()) << label;
        // The sets are kept per family because a class may well appear in two of them, as m3dPartC
        // does; only a repeat within one family is an error.
        EXPECT_TRUE(classesOfFamily[row.family].insert(row.type).second)
            << label << ": a class registered twice in one family";
    }
}

// Takes the three keywords whose factory serves two families and shows that sharing the factory
// does not mean sharing the prototype.
TEST(modelClassRegistrations, documentsAndSketchesGetOnePrototypePerFamily) {
    struct caseS {
        const char* keyword;
        int32_t first;
        int32_t second;
    };
    const int32_t geometry = m3dGeomOpBaseC::familyIndex(m3dGeomOpBaseC::kFamilyName);
    // The geometry family is the second one in all three cases; the first is the document family
    // for ASSEMBLY and PART and the feature family for SKETCH.
    const caseS cases[] = {
        {"ASSEMBLY", m3dDocumentC::familyIndex(m3dDocumentC::kFamilyName), geometry},
        {"PART", m3dDocumentC::familyIndex(m3dDocumentC::kFamilyName), geometry},
        {"SKETCH", m3dFeatGenC::familyIndex(m3dFeatGenC::kFamilyName), geometry},
    };
    for (const caseS& c : cases) {
        metaObjectC* first = registry().findInterfaceHelper(c.first, text(c.keyword));
        metaObjectC* second = registry().findInterfaceHelper(c.second, text(c.keyword));
        ASSERT_NE(first, nullptr) << c.keyword;
        ASSERT_NE(second, nullptr) << c.keyword;
        EXPECT_EQ(typeid(*first), typeid(*second)) << c.keyword;
        // Compared as facades and not by address, since unequal pointers alone would prove little:
        // a sketch contains several base parts with addresses of their own, so two different
        // pointers could still lead into one object.
        EXPECT_FALSE(isSameFacade(*first, *second)) << c.keyword << ": two prototypes";
    }
}

// Pins down which base part the registry's pointer refers to. The class of the object does not
// settle this where a class inherits the same base along two paths, because a conversion to that
// base then depends on the part it starts from.
TEST(modelClassRegistrations, theGeometryOperationsOfASketchRunOnItsFeatureBranch) {
    const int32_t geometry = m3dGeomOpBaseC::familyIndex(m3dGeomOpBaseC::kFamilyName);
    metaObjectC* prototype = registry().findInterfaceHelper(geometry, text("SKETCH"));
    // Recovers the whole sketch from the pointer, so that its two geometry parts can be reached
    // from the top.
    auto* sketch = dynamic_cast<m3dSketchC*>(prototype);
    ASSERT_NE(sketch, nullptr);
    // The conversion needs two steps. A direct cast from m3dSketchC to m3dGeomOpBaseC would be
    // ambiguous and would not compile, so the first cast picks the branch, here m3dFeatGenC and on
    // the next line m3dSketchBaseC.
    auto* featureBranch = static_cast<m3dGeomOpBaseC*>(static_cast<m3dFeatGenC*>(sketch));
    auto* sketchBranch = static_cast<m3dGeomOpBaseC*>(static_cast<m3dSketchBaseC*>(sketch));
    // The addresses differ because the base is not shared between the branches. Were it made a
    // virtual base, both casts would meet in one part and the choice tested below would disappear.
    ASSERT_NE(featureBranch, sketchBranch) << "a sketch holds two geometry parts";
    // Starting from the prototype, the conversion lands in the branch the pointer already belongs
    // to. The check after it states the cause: the pointer is the metaObjectC part of the feature
    // branch.
    EXPECT_EQ(dynamic_cast<m3dGeomOpBaseC*>(prototype), featureBranch);
    EXPECT_EQ(prototype, static_cast<metaObjectC*>(featureBranch));

    const int32_t shapes = mBaseShape2dC::familyIndex(mBaseShape2dC::kFamilyName);
    // The same question for a class from the features folder that is registered among the 2D
    // shapes, under the keyword CENTER.
    metaObjectC* line = registry().findInterfaceHelper(shapes, text("CENTER"));
    auto* centerLine = dynamic_cast<m3dCenterLineC*>(line);
    ASSERT_NE(centerLine, nullptr);
    // The inner cast names the part that is meant, and the outer one turns it into the metaObjectC
    // address that can be compared with the pointer received.
    EXPECT_EQ(line, static_cast<metaObjectC*>(static_cast<mBaseShape2dC*>(centerLine)))
        << "the centre line is handed out as its shape part";
}

// Keywords are matched letter by letter, without folding case and without any tolerance for
// similar spellings.
TEST(modelClassRegistrations, keywordsMatchAsTheyStand) {
    const int32_t entities = m3dParamEntityC::familyIndex(m3dParamEntityC::kFamilyName);
    struct caseS {
        const char* keyword;
        bool found;
    };
    // PFEAETVEC and PFEATVEC both occur in the table, in different rows, and a keyword has to be
    // given as its own row has it: PFEATVECDDESC is found, PFEATVECV2DESC is not. The lower-case
    // form of a registered keyword finds nothing either.
    const caseS cases[] = {
        {"PFEAETVECV2DESC", true},  {"PFEAETVECV3DESC", true}, {"PFEATVECV2DESC", false},
        {"pfeaetvecv2desc", false}, {"PFEATVECDDESC", true},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(registry().findInterfaceHelper(entities, text(c.keyword)) != nullptr, c.found)
            << c.keyword;
    }
    // The keyword that the class itself reports must be the one it is registered under. Changing
    // the spelling in one place only would break this or the cases above.
    EXPECT_EQ(m3dParamFeatureVectorVector2dElementDescC::keyword().toUtf8(), "PFEAETVECV2DESC");
    EXPECT_EQ(m3dParamFeatureVectorVector3dElementDescC::keyword().toUtf8(), "PFEAETVECV3DESC");

    // Looking up the name gives an index that can be used like any other, but no factory stands
    // behind it.
    const int32_t dimensions = registry().findFamilyIndex("m2dDimBaseC");
    EXPECT_TRUE(registry().factoriesOf(dimensions).empty()) << "looked up, never registered";
    // LINE is a registered keyword, though only for mBaseShape2dC. The lookup stays within the
    // family it is asked about, so this one gives null, while the same keyword finds the line
    // class among the shapes below.
    EXPECT_EQ(registry().findInterfaceHelper(dimensions, text("LINE")), nullptr);
    const int32_t shapes = mBaseShape2dC::familyIndex(mBaseShape2dC::kFamilyName);
    EXPECT_NE(dynamic_cast<mBaseLine2dC*>(registry().findInterfaceHelper(shapes, text("LINE"))),
              nullptr);
}

} // namespace
