// Tests of the lookups of instances, on D(X) : B(X, Y): collecting the properties with the stop
// class excluded or included, finding a property with and without case, finding a base instance
// by class name, and the lookups on records they do not know.

#include "model/rc/mRCClassInstanceBaseClassesC.h"
#include "model/rc/mRCClassInstanceC.h"
#include "model/rc/mRCClassInstancePropertyListBaseC.h"

#include "rcTestSupport.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using rcTestSupport::builtInstance;
using rcTestSupport::nameAndValue;

// X is declared by both classes with different defaults and Y by B alone, so a value tells where a
// property came from: X=1.0 is D's own, Y=3.0 can only have been reached through the base, and
// X=2.0 would mean that B had won over D.
const char kDerived[] = "DEFS("
                        "RCCDEF(NAME(\"D\") RCDPL(RCDPD(NAME(\"X\") DEFVALUE(1))) "
                        "RCBL(RCBE(NAME(\"B\"))))"
                        " RCCDEF(NAME(\"B\") RCDPL(RCDPD(NAME(\"X\") DEFVALUE(2)) "
                        "RCDPD(NAME(\"Y\") DEFVALUE(3)))))";

class mRCClassInstanceCLookupTest : public metaTreeTestC {
protected:
    void SetUp() override {
        metaTreeTestC::SetUp();
        m_container = parsed(kDerived);
        m_instance = builtInstance(m_container, "D");
    }
    // Both members are emptied before the base fixture is torn down. They would otherwise be
    // destroyed only with the fixture object, after TearDown has returned, and would still hold
    // their nodes while the base class finishes.
    void TearDown() override {
        m_instance = mRCClassInstanceC();
        m_container = metaObjectC();
        metaTreeTestC::TearDown();
    }

    // Starts with a fresh list on each call, so no name from an earlier case can hide a property.
    // The order of the list is kept in the result, which makes the comparisons check the order of
    // collection too.
    std::vector<std::string> collected(const char* stopClass, bool includeStop) {
        pageMemC<mRCClassInstancePropertyC> list;
        m_instance.collectProperties(list, mzComStringC(stopClass), includeStop);
        std::vector<std::string> texts;
        for (uint64_t i = 0; i < list.count(); ++i) {
            texts.push_back(nameAndValue(list.at(i)));
        }
        return texts;
    }

    metaObjectC m_container;
    mRCClassInstanceC m_instance;
};

TEST_F(mRCClassInstanceCLookupTest, collectsOwnPropertiesBeforeBasesAndHidesLaterNames) {
    struct caseS {
        const char* m_stop;
        bool m_include;
        std::vector<std::string> m_properties;
    };
    // The empty stop name and "b" match no class, so the walk runs through D and B whatever the
    // flag says; "b" also shows that this comparison minds case. With "D" the walk stops at the
    // instance itself: excluded it yields nothing, included it yields D's X but not B's Y.
    const caseS cases[] = {
        {"", true, {"X=1.0", "Y=3.0"}},
        {"", false, {"X=1.0", "Y=3.0"}},
        {"B", false, {"X=1.0"}},
        {"B", true, {"X=1.0", "Y=3.0"}},
        {"D", false, {}},
        {"D", true, {"X=1.0"}},
        {"b", false, {"X=1.0", "Y=3.0"}},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(collected(c.m_stop, c.m_include), c.m_properties)
            << "stop '" << c.m_stop << "'" << (c.m_include ? " included" : " excluded");
    }
    pageMemC<mRCClassInstancePropertyC> list;
    m_instance.collectProperties(list);
    EXPECT_EQ(list.count(), 2U) << "the overload without stop class";
}

TEST_F(mRCClassInstanceCLookupTest, propertiesAlreadyInTheListHideTheirNames) {
    metaObjectC other = parsed("RCIPD(NAME(\"Y\") VALUE(9))");
    pageMemC<mRCClassInstancePropertyC> list;
    // The entry is a view of the node in other, which is declared before the list and therefore
    // outlives it. Collecting then appends D's X behind it and skips B's Y=3.0, because the name Y
    // is already taken.
    list.append(mRCClassInstancePropertyC(other.getNodeHandle(), 0));
    m_instance.collectProperties(list);
    ASSERT_EQ(list.count(), 2U);
    EXPECT_EQ(nameAndValue(list.at(0)), "Y=9");
    EXPECT_EQ(nameAndValue(list.at(1)), "X=1.0");
    EXPECT_FALSE(list.at(1).owns()) << "the list views the instance's nodes";
}

TEST_F(mRCClassInstanceCLookupTest, findsAPropertyInTheClassBeforeItsBases) {
    struct caseS {
        const char* m_name;
        const char* m_stop;
        bool m_include;
        bool m_caseSensitive;
        const char* m_found; // "" for none
    };
    // The case flag governs the stop class as well as the property name. Y with stop "b" excluded
    // shows it: without case "b" is B, the walk ends before it and finds nothing; with case "b"
    // matches no class and Y=3.0 is found in B.
    const caseS cases[] = {
        {"X", "", true, true, "X=1.0"},  {"x", "", true, false, "X=1.0"},
        {"x", "", true, true, ""},       {"Y", "", true, true, "Y=3.0"},
        {"y", "", true, false, "Y=3.0"}, {"Y", "B", false, true, ""},
        {"Y", "b", false, false, ""},    {"Y", "b", false, true, "Y=3.0"},
        {"Y", "D", true, true, ""},      {"X", "D", true, true, "X=1.0"},
        {"X", "D", false, true, ""},     {"Z", "", true, false, ""},
    };
    for (const caseS& c : cases) {
        mRCClassInstancePropertyC found = m_instance.findProperty(
            mzComStringC(c.m_name), mzComStringC(c.m_stop), c.m_include, c.m_caseSensitive);
        const std::string label = std::string(c.m_name) + " stop '" + c.m_stop + "'" +
                                  (c.m_include ? " included" : " excluded") +
                                  (c.m_caseSensitive ? " with case" : " without case");
        // A row that expects nothing is finished here, since there is no property whose name and
        // value could be read.
        if (*c.m_found == '\0') {
            EXPECT_EQ(found.hasNode(), 0) << label;
            continue;
        }
        ASSERT_NE(found.hasNode(), 0) << label;
        EXPECT_EQ(nameAndValue(found), c.m_found) << label;
        EXPECT_FALSE(found.owns()) << label;
    }
    // In the overload without a stop class the flag is the case switch: "x" finds X with false and
    // nothing with true.
    EXPECT_EQ(nameAndValue(m_instance.findProperty(mzComStringC("x"), false)), "X=1.0");
    EXPECT_EQ(m_instance.findProperty(mzComStringC("x"), true).hasNode(), 0);
}

TEST_F(mRCClassInstanceCLookupTest, findsABaseInstanceOrTheInstanceItself) {
    // Handles are compared instead of names, which proves that the lookup returns the very node in
    // the tree and not a copy of it.
    const metaTreePtrT base = m_instance.getBaseClasses().instanceAt(0).getNodeHandle();
    mRCClassInstanceC foundBase = m_instance.findBaseInstance(mzComStringC("B"));
    EXPECT_EQ(foundBase.getNodeHandle(), base);
    EXPECT_FALSE(foundBase.owns());
    mRCClassInstanceC itself = m_instance.findBaseInstance(mzComStringC("D"));
    EXPECT_EQ(itself.getNodeHandle(), m_instance.getNodeHandle());
    EXPECT_FALSE(itself.owns()) << "a view of the owning instance's node";
    EXPECT_EQ(m_instance.findBaseInstance(mzComStringC("b")).hasNode(), 0);
    EXPECT_EQ(m_instance.findBaseInstance(mzComStringC("Q")).hasNode(), 0);
}

TEST_F(mRCClassInstanceCLookupTest, lookupsOnAnEmptyInstanceFindNothing) {
    mRCClassInstanceC empty;
    pageMemC<mRCClassInstancePropertyC> list;
    empty.collectProperties(list);
    EXPECT_EQ(list.count(), 0U);
    EXPECT_EQ(empty.findProperty(mzComStringC("X"), true).hasNode(), 0);
    EXPECT_EQ(empty.findBaseInstance(mzComStringC("")).hasNode(), 0);
}

TEST_F(mRCClassInstanceCLookupTest, anInstanceReadBackFromTextIsSearchedTheSameWay) {
    metaObjectC tree =
        parsed("RCCINS(NAME(\"Color\") RCIPL(RCIPS(NAME(\"Kind\") VALUE(\"rgb\"))) "
               "RCCIBC(RCCINS(NAME(\"Base\") RCIPL(RCIPD(NAME(\"R\") VALUE(0.5))))))");
    // The facade is only a view, so tree has to stay alive as long as instance is used.
    mRCClassInstanceC instance(tree.getNodeHandle(), 0);
    // Color has no R, so the lookup must go down into the base record, and ignore case there, to
    // reach R=0.5.
    EXPECT_EQ(nameAndValue(instance.findProperty(mzComStringC("r"), false)), "R=0.5");
    EXPECT_EQ(
        rendered(
            instance.findProperty(mzComStringC("Kind"), true).childNamedAt(mzComStringC("VALUE"))),
        "VALUE(\"rgb\")");
}

} // namespace
