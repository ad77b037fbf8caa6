// Tests of the class definitions: finding a definition by name in a container (first of equal
// names, exact case), counting and indexing only definition children, the readers of the
// property kinds and the base entries with what they create, and the derivation test.

#include "model/rc/mRCClassDefinitionC.h"

#include "rcTestSupport.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using rcTestSupport::nameOf;

using mRCClassDefinitionCTest = metaTreeTestC;

// Both definitions named "D" hold a differently named property, which shows which of them a lookup
// returned. OTHER carries the same name under another tag and must be passed over.
const char kContainer[] = "DEFS("
                          "RCCDEF(NAME(\"D\") RCDPL(RCDPD(NAME(\"first\"))))"
                          " OTHER(NAME(\"D\"))"
                          " RCCDEF(NAME(\"D\") RCDPL(RCDPD(NAME(\"second\"))))"
                          " RCCDEF(NAME(\"E\")))";

// Gives the name of a definition's first property, which serves here as a mark to tell definitions
// of equal name apart.
std::string firstPropertyName(mRCClassDefinitionC definition) {
    mRCClassDefinitionPropertyC property = definition.getProperties().propertyAt(0);
    return nameOf(property);
}

TEST_F(mRCClassDefinitionCTest, findsTheFirstDefinitionOfANameExactly) {
    metaObjectC container = parsed(kContainer);
    mRCClassDefinitionC found = mRCClassDefinitionC::findDefinition(container, mzComStringC("D"));
    ASSERT_TRUE(found.isClassDefinition());
    EXPECT_EQ(firstPropertyName(found), "first");
    // The facade found only refers to a node of the container, which keeps ownership, so the
    // container has to outlive it.
    EXPECT_EQ(found.owns(), false);
    EXPECT_EQ(mRCClassDefinitionC::findDefinition(container, mzComStringC("d")).hasNode(), 0)
        << "names compare with case";
    // "OTHER" occurs in the container as a tag but not as the NAME of a definition, so a lookup by
    // name must not find it.
    EXPECT_EQ(mRCClassDefinitionC::findDefinition(container, mzComStringC("OTHER")).hasNode(), 0);
    // A container without a node is accepted and gives a facade without a node.
    EXPECT_EQ(mRCClassDefinitionC::findDefinition(metaObjectC(), mzComStringC("D")).hasNode(), 0);
}

TEST_F(mRCClassDefinitionCTest, countsAndIndexesOnlyDefinitionChildren) {
    metaObjectC container = parsed(kContainer);
    EXPECT_EQ(mRCClassDefinitionC::countDefinitions(container), 3);
    // Indexes count definitions and not children: definitions 0, 1 and 2 are the children at
    // positions 0, 2 and 3. Mixing the two numberings would give OTHER for index 1.
    EXPECT_EQ(firstPropertyName(mRCClassDefinitionC::definitionAt(container, 1)), "second")
        << "the OTHER child is not counted";
    mRCClassDefinitionC last = mRCClassDefinitionC::definitionAt(container, 2);
    EXPECT_EQ(nameOf(last), "E");
    // With three definitions the last valid index is 2. Both 3 and -1 give a facade without a
    // node.
    EXPECT_EQ(mRCClassDefinitionC::definitionAt(container, 3).hasNode(), 0);
    EXPECT_EQ(mRCClassDefinitionC::definitionAt(container, -1).hasNode(), 0);
    EXPECT_EQ(mRCClassDefinitionC::countDefinitions(metaObjectC()), 0);
}

TEST_F(mRCClassDefinitionCTest, recognisesDefinitionsByTheirTagOnly) {
    metaObjectC tree = parsed("T(RCCDEF() RCCINS() \"RCCDEF\" RCCDEF)");
    // The static form tests any node passed to it, while the member form used further down tests
    // the facade's own node. Both give false when there is no node.
    EXPECT_TRUE(mRCClassDefinitionC::isClassDefinition(tree.childAtPosition(0)));
    EXPECT_FALSE(mRCClassDefinitionC::isClassDefinition(tree.childAtPosition(1)));
    // The text matches the tag exactly, yet a string value is not a record and so is not a
    // definition.
    EXPECT_FALSE(mRCClassDefinitionC::isClassDefinition(tree.childAtPosition(2))) << "a string";
    EXPECT_TRUE(mRCClassDefinitionC(tree.childAtPosition(0), 0).isClassDefinition());
    EXPECT_FALSE(mRCClassDefinitionC().isClassDefinition());
    EXPECT_FALSE(mRCClassDefinitionC::isClassDefinition(0));
}

TEST_F(mRCClassDefinitionCTest, propertyKindsAreTheirTags) {
    struct caseS {
        const char* m_record;
        bool m_double;
        bool m_string;
        bool m_class;
        bool m_array;
    };
    // The first four records each answer to exactly one kind. The last two answer to none, because
    // tags compare with case and a string spelling a tag is not a record.
    const caseS cases[] = {
        {"RCDPD()", true, false, false, false},     {"RCDPS()", false, true, false, false},
        {"RCDPCLASS()", false, false, true, false}, {"RCDPA()", false, false, false, true},
        {"rcdpd()", false, false, false, false},    {"\"RCDPD\"", false, false, false, false},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(std::string("RCDPL(") + c.m_record + ")");
        mRCClassDefinitionPropertiesC list(tree.getNodeHandle(), 0);
        const mRCClassDefinitionPropertyC property = list.propertyAt(0);
        EXPECT_EQ(property.isDouble(), c.m_double) << c.m_record;
        EXPECT_EQ(property.isString(), c.m_string) << c.m_record;
        EXPECT_EQ(property.isClass(), c.m_class) << c.m_record;
        EXPECT_EQ(property.isArray(), c.m_array) << c.m_record;
        // Rendering the tree after the four tests shows it unchanged, unlike the value readers,
        // which add the child they look for when it is missing.
        EXPECT_EQ(rendered(tree.getNodeHandle()), std::string("RCDPL(") + c.m_record + ")")
            << "kind tests create nothing";
    }
}

TEST_F(mRCClassDefinitionCTest, readersGiveTheValuesAndCreateMissingChildrenEmpty) {
    // The first four records carry the children read below, except that the array has no RCDPAP.
    // The last two records are bare, to show what each reader adds.
    metaObjectC tree = parsed("RCDPL(RCDPD(DEFVALUE(2.5)) RCDPS(DEFVALUE(\"a\")) "
                              "RCDPCLASS(CLNM(\"K\")) RCDPA(TYPE(\"RCDPS\") SUBTYPE(\"s\")) "
                              "RCDPD() RCDPA())");
    mRCClassDefinitionPropertiesC list(tree.getNodeHandle(), 0);
    int32_t found = 0;
    EXPECT_EQ(mRCClassDefinitionDoublePropertyC(list.propertyAt(0), -1).getDefaultValue(&found),
              2.5);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(mRCClassDefinitionStringPropertyC(list.propertyAt(1), -1).getDefaultValue().toUtf8(),
              "a");
    EXPECT_EQ(mRCClassDefinitionClassPropertyC(list.propertyAt(2), -1).getClassName().toUtf8(),
              "K");
    mRCClassDefinitionArrayPropertyC array(list.propertyAt(3), -1);
    EXPECT_EQ(array.getType().toUtf8(), "RCDPS");
    EXPECT_EQ(array.getSubType().toUtf8(), "s");
    // The array data is missing, so asking for it creates an empty RCDPAP and the count is 0.
    EXPECT_EQ(array.getArrayData().count(), 0);
    // Without DEFVALUE the reader returns 0.0 and sets found to 0. As found was 1 from the first
    // read, this also shows that the flag is rewritten on each of these calls.
    EXPECT_EQ(mRCClassDefinitionDoublePropertyC(list.propertyAt(4), -1).getDefaultValue(&found),
              0.0);
    EXPECT_EQ(found, 0);
    // Only the type of this array is read, so it gains TYPE() but neither SUBTYPE nor RCDPAP. A
    // reader creates just its own child.
    mRCClassDefinitionArrayPropertyC bare(list.propertyAt(5), -1);
    EXPECT_EQ(bare.getType().toUtf8(), "");
    // Children that were present are unchanged. The additions are RCDPAP() in the fourth record,
    // DEFVALUE() in the fifth and TYPE() in the sixth.
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "RCDPL(RCDPD(DEFVALUE(2.5)) RCDPS(DEFVALUE(\"a\")) RCDPCLASS(CLNM(\"K\")) "
              "RCDPA(TYPE(\"RCDPS\") SUBTYPE(\"s\") RCDPAP()) RCDPD(DEFVALUE()) RCDPA(TYPE()))");
}

TEST_F(mRCClassDefinitionCTest, readsOnAFacadeWithoutNodeGiveDefaultsAndCreateNothing) {
    // With no node there is nowhere to create a child, so the readers that would otherwise add one
    // return empty facades, and calls chained onto those still give 0 or an empty text.
    mRCClassDefinitionC definition;
    EXPECT_EQ(definition.getProperties().hasNode(), 0);
    EXPECT_EQ(definition.getBaseClasses().count(), 0);
    mRCClassDefinitionArrayPropertyC array{metaObjectC(), -1};
    EXPECT_EQ(array.getType().toUtf8(), "");
    EXPECT_EQ(array.getArrayData().hasNode(), 0);
    EXPECT_EQ(mRCBaseClassDefinitionEntryC(0, 0).getItemModifier().getInt(), 0);
}

TEST_F(mRCClassDefinitionCTest, baseEntriesCountOnlyEntriesAndCreateTheirModifier) {
    // X() stands between the entries, so entry 1 is the child at position 2 of the RCBL record.
    metaObjectC tree = parsed("RCCDEF(RCBL(RCBE(NAME(\"A\") RCIM(1)) X() RCBE(NAME(\"B\"))))");
    mRCClassDefinitionC definition(tree.getNodeHandle(), 0);
    mRCBaseClassDefinitionEntriesC entries = definition.getBaseClasses();
    ASSERT_EQ(entries.count(), 2);
    EXPECT_EQ(entries.entryAt(0).getItemModifier().getInt(), 1);
    mRCBaseClassDefinitionEntryC second = entries.entryAt(1);
    EXPECT_EQ(nameOf(second), "B");
    int32_t found = 1;
    // A missing modifier reads as 0 with found set to 0, and reading it leaves an empty RCIM() in
    // the entry. The same happens to definitions while instances are built from them.
    EXPECT_EQ(second.getItemModifier().getInt(&found), 0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(entries.entryAt(2).hasNode(), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "RCCDEF(RCBL(RCBE(NAME(\"A\") RCIM(1)) X() RCBE(NAME(\"B\") RCIM())))");
}

TEST_F(mRCClassDefinitionCTest, keywordsAreTheRecordTags) {
    // These are the tags the trees in the other tests are written with. If a keyword changed, the
    // records there would no longer be recognised.
    EXPECT_EQ(mRCClassDefinitionC::keyword().toUtf8(), "RCCDEF");
    EXPECT_EQ(mRCClassDefinitionPropertiesC::keyword().toUtf8(), "RCDPL");
    EXPECT_EQ(mRCClassDefinitionDoublePropertyC::keyword().toUtf8(), "RCDPD");
    EXPECT_EQ(mRCClassDefinitionStringPropertyC::keyword().toUtf8(), "RCDPS");
    EXPECT_EQ(mRCClassDefinitionClassPropertyC::keyword().toUtf8(), "RCDPCLASS");
    EXPECT_EQ(mRCClassDefinitionArrayPropertyC::keyword().toUtf8(), "RCDPA");
    EXPECT_EQ(mRCClassDefinitionArrayDataC::keyword().toUtf8(), "RCDPAP");
    EXPECT_EQ(mRCBaseClassDefinitionEntriesC::keyword().toUtf8(), "RCBL");
    EXPECT_EQ(mRCBaseClassDefinitionEntryC::keyword().toUtf8(), "RCBE");
    EXPECT_EQ(mRCItemModifierC::keyword().toUtf8(), "RCIM");
}

// A : B : C, with B in the container or not; M names a missing class that is the base asked.
const char kHierarchy[] = "DEFS("
                          "RCCDEF(NAME(\"A\") RCBL(RCBE(NAME(\"B\") RCIM(1))))"
                          " %B%"
                          " RCCDEF(NAME(\"C\"))"
                          " RCCDEF(NAME(\"M\") RCBL(RCBE(NAME(\"Missing\")))))";

// Puts the definition of B, or nothing, in place of the three characters %B%. The marker has to
// stay in the template, because replace throws when the position comes from a failed find.
std::string hierarchy(bool withB) {
    std::string text = kHierarchy;
    const std::string b = withB ? "RCCDEF(NAME(\"B\") RCBL(RCBE(NAME(\"C\"))))" : "";
    return text.replace(text.find("%B%"), 3, b);
}

TEST_F(mRCClassDefinitionCTest, derivesThroughBasesThatAreInTheContainer) {
    struct caseS {
        bool m_withB;
        const char* m_class;
        const char* m_base;
        bool m_derives;
    };
    // A names B with modifier 1 and still derives from it, so the modifier plays no part here.
    // Without B in the container, A derives neither from C, as the chain is broken, nor from B
    // itself, although its entry names it. M and Missing show the same rule. A class does not
    // derive from itself, and names compare with case.
    const caseS cases[] = {
        {true, "A", "B", true},        {true, "A", "C", true},  {false, "A", "C", false},
        {false, "A", "B", false},      {true, "C", "A", false}, {true, "A", "A", false},
        {true, "M", "Missing", false}, {true, "B", "C", true},  {true, "A", "c", false},
    };
    for (const caseS& c : cases) {
        metaObjectC container = parsed(hierarchy(c.m_withB));
        mRCClassDefinitionC definition =
            mRCClassDefinitionC::findDefinition(container, mzComStringC(c.m_class));
        // Several cases expect false, which would prove nothing if the class asked about had not
        // been found.
        ASSERT_TRUE(definition.isClassDefinition()) << c.m_class;
        // Base entries hold only names, so the container is passed along to find the definition
        // behind each of them.
        EXPECT_EQ(definition.derivesFrom(container, mzComStringC(c.m_base)), c.m_derives)
            << c.m_class << " from " << c.m_base << (c.m_withB ? " with B" : " without B");
    }
}

} // namespace
