// Tests of the assembly document: its blocks and name prefixes, its document lists over a
// three-level tree, and the request to replace drafted extrudes, which it hands to its member
// documents only when asked to.

#include "model/m3d/m3dAsmC.h"

#include "model/m3d/m3dAsmAttrC.h"
#include "model/m3d/m3dAsmDocPrefsC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMembersC.h"
#include "model/m3d/m3dPartC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

#include "assemblyTestFixture.h"
#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The names of the documents asked to replace their drafted extrudes, while a test records.
thread_local std::vector<std::string>* t_visited = nullptr;

void recordVisit(const metaObjectC& document) {
    if (t_visited != nullptr) {
        t_visited->push_back(m3dTestSupport::nameOf(document.getNodeHandle()));
    }
}

// The part and assembly classes as the document family hands them out in this test binary: each
// notes the request to replace drafted extrudes, then does what its class does.
class recordingPartC : public m3dPartC {
public:
    void expandDraftedExtrudes(bool recursive) override {
        recordVisit(object());
        m3dPartC::expandDraftedExtrudes(recursive);
    }
};

class recordingAsmC : public m3dAsmC {
public:
    void expandDraftedExtrudes(bool recursive) override {
        recordVisit(object());
        m3dAsmC::expandDraftedExtrudes(recursive);
    }
};

// Sets the list the recording classes write to for one scope.
class visitRecorderC {
public:
    visitRecorderC() { t_visited = &m_visited; }
    ~visitRecorderC() { t_visited = nullptr; }
    visitRecorderC(const visitRecorderC&) = delete;
    visitRecorderC& operator=(const visitRecorderC&) = delete;
    const std::vector<std::string>& visited() const { return m_visited; }

private:
    std::vector<std::string> m_visited;
};

} // namespace

template <> inline constexpr const char* metaObjectClassKeyword<recordingPartC> = "PART";
template <> inline constexpr const char* metaObjectClassKeyword<recordingAsmC> = "ASSEMBLY";

namespace {

using assemblyTestFixture::documentNamed;
using assemblyTestFixture::kThreeLevels;
using m3dTestSupport::namesOf;
using m3dTestSupport::strings;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

[[maybe_unused]] const bool kRecordingPart =
    metaObjectInterfaceHelperC<recordingPartC, m3dGeomOpBaseC>::registerHelper<m3dDocumentC>();
[[maybe_unused]] const bool kRecordingAssembly =
    metaObjectInterfaceHelperC<recordingAsmC, m3dGeomOpBaseC>::registerHelper<m3dDocumentC>();

using m3dAsmCTest = metaTreeTestC;

TEST_F(m3dAsmCTest, theBlocksAreTheAttributeAndPreferenceChildren) {
    metaObjectC tree = parsed("ASSEMBLY(NAME(\"A\") ASMATTR(DOCNAMEPRE(\"pre1\" \"pre2\"))"
                              " ASMPREFS(UNITBASE(1) DESIGNUNITBASE(25.4)))");
    m3dAsmC assembly(tree.getNodeHandle(), 0);
    EXPECT_TRUE(assembly.isAssembly());
    EXPECT_EQ(strings(assembly.getDocumentNamePrefixes()),
              (std::vector<std::string>{"pre1", "pre2"}));
    EXPECT_EQ(assembly.getAsmAttributes().getNodeHandle(), tree.childAtPosition(1));
    EXPECT_EQ(assembly.getAttributes().getNodeHandle(), tree.childAtPosition(1));
    EXPECT_EQ(assembly.getAsmPreferences().getNodeHandle(), tree.childAtPosition(2));
    EXPECT_DOUBLE_EQ(assembly.getAsmPreferences().getDesignUnitBase(), 25.4);
    EXPECT_DOUBLE_EQ(assembly.getAsmPreferences().getUnitBase(), 1.0);

    // A base document view reaches the same blocks through the class of its tag.
    m3dDocumentC document(tree.getNodeHandle(), 0);
    EXPECT_EQ(document.getPreferences().getNodeHandle(), tree.childAtPosition(2));
    EXPECT_DOUBLE_EQ(document.getPreferences().getDesignUnitBase(), 25.4);
    EXPECT_EQ(document.getAttributes().getNodeHandle(), tree.childAtPosition(1));
    EXPECT_EQ(std::string(m3dAsmAttrC::keyword().toUtf8()), "ASMATTR");
    EXPECT_EQ(std::string(m3dAsmDocPrefsC::keyword().toUtf8()), "ASMPREFS");
}

TEST_F(m3dAsmCTest, missingBlocksAreAppendedButAnEmptyViewCreatesNothing) {
    metaObjectC tree = parsed("ASSEMBLY(NAME(\"A\"))");
    m3dAsmC assembly(tree.getNodeHandle(), 0);
    EXPECT_TRUE(assembly.getDocumentNamePrefixes().isEmpty());
    EXPECT_EQ(m3dTestSupport::childTags(tree.getNodeHandle()),
              (std::vector<std::string>{"NAME", "ASMATTR"}));
    EXPECT_EQ(m3dTestSupport::childTags(tree.childAtPosition(1)),
              (std::vector<std::string>{"DOCNAMEPRE"}));
    EXPECT_EQ(assembly.getPreferences().getUnitBase(), 0.0) << "no number stored";
    EXPECT_EQ(assembly.getMates().count(), 0);
    EXPECT_EQ(m3dTestSupport::childTags(tree.getNodeHandle()),
              (std::vector<std::string>{"NAME", "ASMATTR", "ASMPREFS", "MATES"}));

    m3dAsmC empty;
    EXPECT_FALSE(empty.isAssembly());
    EXPECT_TRUE(empty.getDocumentNamePrefixes().isEmpty());
    EXPECT_EQ(empty.getAsmAttributes().hasNode(), 0);
    EXPECT_EQ(empty.getPreferences().hasNode(), 0);
    EXPECT_EQ(empty.getMates().hasNode(), 0);
    EXPECT_EQ(empty.getMembers().getMemberCount(), 0);
    EXPECT_TRUE(empty.collectAllDocuments().isEmpty()) << "no null handle in the list";
    EXPECT_TRUE(empty.collectLeafDocuments().isEmpty());
    EXPECT_FALSE(m3dDocumentC(documentNamed(parsed(kThreeLevels), "P1"), 0).isAssembly());
}

TEST_F(m3dAsmCTest, theDocumentListsOfAThreeLevelTree) {
    metaObjectC tree = parsed(kThreeLevels);
    m3dAsmC a(tree.getNodeHandle(), 0);
    const std::string before = rendered(tree.getNodeHandle());
    EXPECT_EQ(namesOf(a.collectAllDocuments()),
              (std::vector<std::string>{"A", "P1", "B", "P2", "P3"}));
    EXPECT_EQ(namesOf(a.collectLeafDocuments()), (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_EQ(namesOf(m3dDocumentC(documentNamed(tree, "B"), 0).collectAllDocuments()),
              (std::vector<std::string>{"B", "P2", "P3"}));
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "the lists create nothing";
}

TEST_F(m3dAsmCTest, draftedExtrudesReachEveryMemberDocumentOnceAndOnlyWhenAsked) {
    metaObjectC tree = parsed(kThreeLevels);
    m3dAsmC a(tree.getNodeHandle(), 0);
    {
        visitRecorderC recorder;
        const std::string before = rendered(tree.getNodeHandle());
        a.expandDraftedExtrudes(false);
        EXPECT_TRUE(recorder.visited().empty());
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "no member touched";
    }
    {
        visitRecorderC recorder;
        a.expandDraftedExtrudes(true);
        EXPECT_EQ(recorder.visited(), (std::vector<std::string>{"P1", "B", "P2", "P3"}));
    }
    {
        visitRecorderC recorder;
        m3dDocumentC(tree.getNodeHandle(), 0).expandDraftedExtrudes(true);
        EXPECT_EQ(recorder.visited(), (std::vector<std::string>{"A", "P1", "B", "P2", "P3"}))
            << "through the class of the tag";
    }
}

} // namespace
