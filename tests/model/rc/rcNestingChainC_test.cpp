// Tests of definitions that lead back to themselves and of deep nestings: a class that is its own
// base, two classes that are each other's bases, a class property of its own class, chains of
// more than 64 classes and arrays; every build and lookup ends, leaves out what would repeat and
// logs each class once per build.

#include "model/rc/mRCClassDefinitionC.h"
#include "model/rc/mRCClassInstanceBaseClassesC.h"
#include "model/rc/mRCClassInstanceC.h"
#include "model/rc/mRCClassInstancePropertyListBaseC.h"

#include "rcTestSupport.h"

#include "kivoCoreTestAccess.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kivoCoreTestAccess::logCaptureC;
using kivoCoreTestAccess::logLevelGuardC;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using rcTestSupport::builtInstance;
using rcTestSupport::nameOf;

// D names itself as base, A and B name each other, and C holds itself twice, once as the property
// self and once as the element e of an array. The plain string s comes after both, so an instance
// of C also shows that building goes on behind a part that was left out.
const char kCycles[] = "DEFS("
                       "RCCDEF(NAME(\"D\") RCDPL(RCDPD(NAME(\"x\") DEFVALUE(1))) "
                       "RCBL(RCBE(NAME(\"D\"))))"
                       " RCCDEF(NAME(\"A\") RCDPL() RCBL(RCBE(NAME(\"B\"))))"
                       " RCCDEF(NAME(\"B\") RCDPL() RCBL(RCBE(NAME(\"A\"))))"
                       " RCCDEF(NAME(\"C\") RCDPL(RCDPCLASS(NAME(\"self\") CLNM(\"C\")) "
                       "RCDPA(NAME(\"more\") TYPE(\"RCDPCLASS\") SUBTYPE(\"C\") "
                       "RCDPAP(RCDPCLASS(NAME(\"e\") CLNM(\"C\")))) "
                       "RCDPS(NAME(\"s\") DEFVALUE(\"v\"))) RCBL()))";

// The text begins with the closing quote because the test puts the opening part and the class name
// in front of it.
const char kLeadsBack[] = "' is left out of the instance: it leads back to itself";

class rcNestingChainCTest : public metaTreeTestC {
protected:
    void SetUp() override {
        metaTreeTestC::SetUp();
        m_container = parsed(kCycles);
    }
    // The container is emptied first, as it would otherwise hold its nodes until after the base
    // fixture is torn down.
    void TearDown() override {
        m_container = metaObjectC();
        metaTreeTestC::TearDown();
    }

    metaObjectC m_container;
    // Being a member, the guard is in force before SetUp runs and until the fixture is destroyed,
    // so it covers each build a test makes.
    logLevelGuardC m_level{"quentar.codetrack", 40000};
};

TEST_F(rcNestingChainCTest, buildsLeaveOutWhatLeadsBackAndLogTheClassOncePerBuild) {
    struct caseS {
        const char* m_class;
        std::string m_instance;
    };
    // For A, the base B is built, but B's own base A is already under construction, so B ends
    // without an RCCIBC record. For C, self and e keep their names and merely lack the RCCINS
    // inside; the two omissions give one message, since both concern the same class.
    const caseS cases[] = {
        {"D", "RCCINS(NAME(\"D\") RCIPL(RCIPD(NAME(\"x\") VALUE(1.0))))"},
        {"A", "RCCINS(NAME(\"A\") RCIPL() RCCIBC(RCCINS(NAME(\"B\") RCIPL())))"},
        {"C", "RCCINS(NAME(\"C\") RCIPL(RCIPCLASS(NAME(\"self\")) RCIPA(NAME(\"more\") "
              "TYPE(\"RCIPCLASS\") SUBTYPE(\"C\") RCIPAP(RCIPCLASS(NAME(\"e\")))) "
              "RCIPS(NAME(\"s\") VALUE(\"v\"))))"},
    };
    for (const caseS& c : cases) {
        // The second pass shows that the note of classes already logged lasts for one build: it
        // must log the message again, neither staying silent nor repeating it.
        for (int32_t build = 0; build < 2; ++build) {
            // The capture has to exist before the build starts and is renewed on each pass, so its
            // texts belong to one build alone.
            const logCaptureC capture;
            const mRCClassInstanceC instance = builtInstance(m_container, c.m_class);
            EXPECT_EQ(rendered(instance.getNodeHandle()), c.m_instance) << c.m_class;
            EXPECT_EQ(capture.texts(), (std::vector<std::string>{std::string("Runtime class '") +
                                                                 c.m_class + kLeadsBack}))
                << c.m_class << ", build " << build;
        }
    }
}

TEST_F(rcNestingChainCTest, creatingAClassThatHoldsItselfSucceedsWithoutTheRepeat) {
    const logCaptureC capture;
    mRCClassInstanceC out;
    EXPECT_TRUE(mRCClassInstanceC::createClassInstance(m_container, mzComStringC("C"), out));
    EXPECT_TRUE(out.owns());
    // Properties keep the order of the definition, so index 0 is self. It exists but holds no
    // instance.
    mRCClassInstanceClassPropertyC self(out.getProperties().propertyAt(0), -1);
    EXPECT_FALSE(self.hasChildNamed(mzComStringC("RCCINS")));
    EXPECT_EQ(capture.texts().size(), 1U);
}

TEST_F(rcNestingChainCTest, theDerivationTestEndsOnCycles) {
    struct caseS {
        const char* m_class;
        const char* m_base;
        bool m_derives;
    };
    // A class derives from itself only if its bases lead back to it: D directly and A by way of B.
    // C contains itself as a property, not as a base, and so gives false. The cases with X match
    // nothing, so they can end only if the walk notices the cycle or reaches its limit.
    const caseS cases[] = {
        {"D", "D", true}, {"D", "X", false}, {"A", "B", true},
        {"A", "A", true}, {"A", "X", false}, {"C", "C", false},
    };
    const logCaptureC capture;
    for (const caseS& c : cases) {
        mRCClassDefinitionC definition =
            mRCClassDefinitionC::findDefinition(m_container, mzComStringC(c.m_class));
        EXPECT_EQ(definition.derivesFrom(m_container, mzComStringC(c.m_base)), c.m_derives)
            << c.m_class << " from " << c.m_base;
    }
    EXPECT_TRUE(capture.texts().empty()) << "only builds log";
}

TEST_F(rcNestingChainCTest, lookupsOnTheBuiltInstancesEnd) {
    // The names "missing" and "Z" occur nowhere, which forces the lookups through the whole
    // instance; the lookup by its own name must answer with the outermost instance.
    for (const char* name : {"D", "A", "C"}) {
        mRCClassInstanceC instance = builtInstance(m_container, name);
        pageMemC<mRCClassInstancePropertyC> list;
        instance.collectProperties(list);
        EXPECT_EQ(instance.findProperty(mzComStringC("missing"), false).hasNode(), 0) << name;
        EXPECT_EQ(instance.findBaseInstance(mzComStringC(name)).getNodeHandle(),
                  instance.getNodeHandle())
            << name;
        EXPECT_EQ(instance.findBaseInstance(mzComStringC("Z")).hasNode(), 0) << name;
    }
}

// A container of classes K0 : K1 : ... : K(n-1), each with one double property kI.
std::string classChain(int32_t n) {
    // Each class names its successor, so the last one names K(n), which the container does not
    // define. With n = 70 that is K70, beyond the depth the test reaches.
    std::string text = "DEFS(";
    for (int32_t i = 0; i < n; ++i) {
        const std::string name = "K" + std::to_string(i);
        text += "RCCDEF(NAME(\"" + name + "\") RCDPL(RCDPD(NAME(\"k" + std::to_string(i) +
                "\") DEFVALUE(" + std::to_string(i) + "))) RCBL(RCBE(NAME(\"K" +
                std::to_string(i + 1) + "\")))) ";
    }
    return text + ")";
}

// Counts the instance itself as level 1 and follows the first base on each level. The loop asks
// hasBaseClasses before getBaseClasses, because the latter creates the record when it is absent
// and would alter the instance being measured.
int32_t baseDepth(const mRCClassInstanceC& instance) {
    int32_t depth = 1;
    mRCClassInstanceC level(instance.getNodeHandle(), 0);
    while (level.hasBaseClasses()) {
        level = level.getBaseClasses().instanceAt(0);
        ++depth;
    }
    return depth;
}

TEST_F(rcNestingChainCTest, aChainOfClassesIsBuiltAndSearchedTo64Levels) {
    metaObjectC container = parsed(classChain(70));
    const logCaptureC capture;
    mRCClassInstanceC instance = builtInstance(container, "K0");
    // K0 to K63 make 64 levels, so K64 is the first class left out, and it alone is logged:
    // nothing below it is visited.
    EXPECT_EQ(baseDepth(instance), 64);
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{
                  "Runtime class 'K64' is left out of the instance: it nests deeper than 64 "
                  "levels"}));
    EXPECT_NE(instance.findProperty(mzComStringC("k63"), true).hasNode(), 0);
    EXPECT_EQ(instance.findBaseInstance(mzComStringC("K63")).hasNode(), 1);
    mRCClassDefinitionC top = mRCClassDefinitionC::findDefinition(container, mzComStringC("K0"));
    // K64 is missing from the built instance but still counts as a base here, because K63, the
    // 64th class of the walk, names it.
    EXPECT_TRUE(top.derivesFrom(container, mzComStringC("K64")));
    EXPECT_FALSE(top.derivesFrom(container, mzComStringC("K66")))
        << "the walk stops after 64 classes";
}

// An instance nested through n base instances, each with one property pI, built by hand.
metaObjectC deepInstance(int32_t n) {
    std::string text;
    for (int32_t i = 0; i < n; ++i) {
        // Every level leaves two brackets open, RCCINS and RCCIBC, and the second loop closes
        // both. The innermost RCCIBC stays empty.
        text += "RCCINS(NAME(\"L" + std::to_string(i) + "\") RCIPL(RCIPS(NAME(\"p" +
                std::to_string(i) + "\"))) RCCIBC(";
    }
    for (int32_t i = 0; i < n; ++i) {
        text += "))";
    }
    return parsed(text);
}

TEST_F(rcNestingChainCTest, lookupsInDeeperInstancesAnswerWhatTheyFoundIn64Levels) {
    metaObjectC tree = deepInstance(200);
    mRCClassInstanceC instance(tree.getNodeHandle(), 0);
    pageMemC<mRCClassInstancePropertyC> list;
    instance.collectProperties(list);
    // L0 to L63 contribute one property each. The lookups below probe the same limit from both
    // sides: p63 is found and p64 is not, although the tree goes on to p199.
    EXPECT_EQ(list.count(), 64U);
    EXPECT_NE(instance.findProperty(mzComStringC("P63"), false).hasNode(), 0);
    EXPECT_EQ(instance.findProperty(mzComStringC("p64"), true).hasNode(), 0);
    EXPECT_EQ(instance.findBaseInstance(mzComStringC("L63")).hasNode(), 1);
    EXPECT_EQ(instance.findBaseInstance(mzComStringC("L150")).hasNode(), 0);
}

TEST_F(rcNestingChainCTest, deeplyNestedArraysAreLeftOutBelow64Levels) {
    std::string definition = "RCCDEF(NAME(\"T\") RCDPL(";
    for (int32_t i = 0; i < 80; ++i) {
        // Each array opens RCDPA and RCDPAP and holds the next array as its single element. The
        // second loop closes these, and the three brackets added in the parsed text close RCDPL,
        // RCCDEF and DEFS.
        definition += "RCDPA(NAME(\"a" + std::to_string(i) + "\") TYPE(\"RCDPA\") RCDPAP(";
    }
    for (int32_t i = 0; i < 80; ++i) {
        definition += "))";
    }
    metaObjectC container = parsed("DEFS(" + definition + ")))");
    const logCaptureC capture;
    mRCClassInstanceC instance = builtInstance(container, "T");
    int32_t levels = 0;
    mRCClassInstancePropertyC array = instance.getProperties().propertyAt(0);
    // Testing for the child comes first because reading the array data would create the record and
    // the descent would never see its end.
    while (array.hasChildNamed(mzComStringC("RCIPAP")) != 0) {
        ++levels;
        array = mRCClassInstanceArrayPropertyC(array, -1).getArrayData().at(0);
    }
    // T takes level 1 and a0 to a62 take levels 2 to 64, which makes 63 arrays with data. a63
    // would be level 65, so it keeps its name but gets no RCIPAP.
    EXPECT_EQ(levels, 63) << "the class is the first of 64 levels";
    EXPECT_EQ(nameOf(array), "a63");
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{"Runtime class array property 'a63' is left out of the "
                                        "instance: it nests deeper than 64 levels"}));
}

} // namespace
