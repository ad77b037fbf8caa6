// Tests of building instances from definitions: the property records and their defaults by kind,
// class-valued properties with known and unknown classes, the element type of arrays and arrays
// of arrays, what the build adds to the definitions, the base classes with their item modifiers
// and missing classes, and creating an instance by class name.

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
using rcTestSupport::nameOf;

using mRCClassInstanceCBuildTest = metaTreeTestC;

// The container holds P (a double and a text property) and the class under test, T.
std::string containerWith(const std::string& definitionOfT) {
    // P is the child at position 0 and T the one at position 1, which is where the tests look for
    // T's definition after a build.
    return "DEFS(RCCDEF(NAME(\"P\") RCDPL(RCDPD(NAME(\"X\") DEFVALUE(2.5)) "
           "RCDPS(NAME(\"S\") DEFVALUE(\"a\"))) RCBL()) " +
           definitionOfT + ")";
}

// P built with its defaults, as it appears nested wherever a property names class P. It has no
// RCCIBC, because P has no bases.
const char kBuiltP[] = "RCCINS(NAME(\"P\") RCIPL(RCIPD(NAME(\"X\") VALUE(2.5)) "
                       "RCIPS(NAME(\"S\") VALUE(\"a\"))))";

TEST_F(mRCClassInstanceCBuildTest, buildsOneRecordPerDefinitionPropertyWithItsDefault) {
    struct caseS {
        const char* m_label;
        std::string m_definition;
        std::string m_instance;
        std::string m_definitionAfter;
    };
    // Each tag RCDP... becomes the matching RCIP..., also inside an array's TYPE. SUBTYPE is
    // carried over for arrays of classes only, and an element type that is not known becomes an
    // empty text. An unknown class, here "p" instead of "P", leaves a class property with just its
    // name. An empty last field means that the build must leave the definition as it was;
    // otherwise it gives the definition with the empty children that reading added.
    const std::vector<caseS> cases = {
        {"double then text",
         "RCCDEF(NAME(\"T\") RCDPL(RCDPD(NAME(\"X\") DEFVALUE(2.5)) "
         "RCDPS(NAME(\"S\") DEFVALUE(\"a\"))) RCBL())",
         "RCCINS(NAME(\"T\") RCIPL(RCIPD(NAME(\"X\") VALUE(2.5)) RCIPS(NAME(\"S\") VALUE(\"a\"))))",
         ""},
        {"defaults missing",
         "RCCDEF(NAME(\"T\") RCDPL(RCDPD(NAME(\"X\")) RCDPS(NAME(\"S\"))) RCBL())",
         "RCCINS(NAME(\"T\") RCIPL(RCIPD(NAME(\"X\") VALUE(0.0)) RCIPS(NAME(\"S\") VALUE(\"\"))))",
         "RCCDEF(NAME(\"T\") RCDPL(RCDPD(NAME(\"X\") DEFVALUE()) RCDPS(NAME(\"S\") DEFVALUE())) "
         "RCBL())"},
        {"known class", "RCCDEF(NAME(\"T\") RCDPL(RCDPCLASS(NAME(\"C\") CLNM(\"P\"))) RCBL())",
         std::string("RCCINS(NAME(\"T\") RCIPL(RCIPCLASS(NAME(\"C\") ") + kBuiltP + ")))", ""},
        {"unknown class", "RCCDEF(NAME(\"T\") RCDPL(RCDPCLASS(NAME(\"C\") CLNM(\"p\"))) RCBL())",
         "RCCINS(NAME(\"T\") RCIPL(RCIPCLASS(NAME(\"C\"))))", ""},
        {"array of classes",
         "RCCDEF(NAME(\"T\") RCDPL(RCDPA(NAME(\"A\") TYPE(\"RCDPCLASS\") SUBTYPE(\"P\") "
         "RCDPAP(RCDPCLASS(NAME(\"e\") CLNM(\"P\"))))) RCBL())",
         std::string("RCCINS(NAME(\"T\") RCIPL(RCIPA(NAME(\"A\") TYPE(\"RCIPCLASS\") "
                     "SUBTYPE(\"P\") RCIPAP(RCIPCLASS(NAME(\"e\") ") +
             kBuiltP + ")))))",
         ""},
        {"array of doubles keeps no subtype",
         "RCCDEF(NAME(\"T\") RCDPL(RCDPA(NAME(\"A\") TYPE(\"RCDPD\") SUBTYPE(\"q\") "
         "RCDPAP(RCDPD(NAME(\"e\") DEFVALUE(1)) RCDPD(NAME(\"f\") DEFVALUE(2))))) RCBL())",
         "RCCINS(NAME(\"T\") RCIPL(RCIPA(NAME(\"A\") TYPE(\"RCIPD\") "
         "RCIPAP(RCIPD(NAME(\"e\") VALUE(1.0)) RCIPD(NAME(\"f\") VALUE(2.0))))))",
         ""},
        {"array of texts", "RCCDEF(NAME(\"T\") RCDPL(RCDPA(NAME(\"A\") TYPE(\"RCDPS\"))) RCBL())",
         "RCCINS(NAME(\"T\") RCIPL(RCIPA(NAME(\"A\") TYPE(\"RCIPS\") RCIPAP())))",
         "RCCDEF(NAME(\"T\") RCDPL(RCDPA(NAME(\"A\") TYPE(\"RCDPS\") RCDPAP())) RCBL())"},
        {"unknown element type",
         "RCCDEF(NAME(\"T\") RCDPL(RCDPA(NAME(\"A\") TYPE(\"XYZ\") "
         "RCDPAP())) RCBL())",
         "RCCINS(NAME(\"T\") RCIPL(RCIPA(NAME(\"A\") TYPE(\"\") RCIPAP())))", ""},
        {"array of arrays",
         "RCCDEF(NAME(\"T\") RCDPL(RCDPA(NAME(\"M\") TYPE(\"RCDPA\") RCDPAP("
         "RCDPA(NAME(\"r0\") TYPE(\"RCDPD\") RCDPAP(RCDPD(NAME(\"e\") DEFVALUE(1.5)))) "
         "RCDPA(NAME(\"r1\") TYPE(\"RCDPD\") RCDPAP())))) RCBL())",
         "RCCINS(NAME(\"T\") RCIPL(RCIPA(NAME(\"M\") TYPE(\"RCIPA\") RCIPAP("
         "RCIPA(NAME(\"r0\") TYPE(\"RCIPD\") RCIPAP(RCIPD(NAME(\"e\") VALUE(1.5)))) "
         "RCIPA(NAME(\"r1\") TYPE(\"RCIPD\") RCIPAP())))))",
         ""},
        {"other tags add nothing",
         "RCCDEF(NAME(\"T\") RCDPL(RCDPX(NAME(\"bad\")) \"RCDPD\" RCDPS(NAME(\"S\") "
         "DEFVALUE(\"b\"))) RCBL())",
         "RCCINS(NAME(\"T\") RCIPL(RCIPS(NAME(\"S\") VALUE(\"b\"))))", ""},
        {"no lists", "RCCDEF(NAME(\"T\"))", "RCCINS(NAME(\"T\") RCIPL())",
         "RCCDEF(NAME(\"T\") RCDPL() RCBL())"},
    };
    for (const caseS& c : cases) {
        // Parsed afresh for each case, because a build can add children to the definitions it
        // reads.
        metaObjectC container = parsed(containerWith(c.m_definition));
        const mRCClassInstanceC instance = builtInstance(container, "T");
        EXPECT_EQ(rendered(instance.getNodeHandle()), c.m_instance) << c.m_label;
        // Picks the text to expect: for "defaults missing" the definition with DEFVALUE() added to
        // both properties, for "double then text" the original one.
        const std::string after =
            c.m_definitionAfter.empty() ? c.m_definition : c.m_definitionAfter;
        EXPECT_EQ(rendered(container.childAtPosition(1)), after) << c.m_label;
    }
}

TEST_F(mRCClassInstanceCBuildTest, appendsToAnInstanceThatHoldsPropertiesAlready) {
    metaObjectC container = parsed(containerWith("RCCDEF(NAME(\"T\"))"));
    // The instance already has a name and one property without a value, which shows what a build
    // replaces and what it keeps.
    metaObjectC tree = parsed("RCCINS(NAME(\"old\") RCIPL(RCIPD(NAME(\"k\"))))");
    mRCClassInstanceC instance(tree.getNodeHandle(), 0);
    mRCClassDefinitionC definition =
        mRCClassDefinitionC::findDefinition(container, mzComStringC("P"));
    // The name is overwritten with that of the definition, while the properties are appended. "k"
    // stays first and gets no VALUE, so building twice into one instance would give its properties
    // twice.
    instance.buildFromDefinition(definition, container);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "RCCINS(NAME(\"P\") RCIPL(RCIPD(NAME(\"k\")) RCIPD(NAME(\"X\") VALUE(2.5)) "
              "RCIPS(NAME(\"S\") VALUE(\"a\"))))");
}

TEST_F(mRCClassInstanceCBuildTest, buildingIntoAnInstanceWithoutNodeAddsNothing) {
    metaObjectC container = parsed(containerWith("RCCDEF(NAME(\"T\"))"));
    mRCClassInstanceC instance;
    mRCClassDefinitionC definition =
        mRCClassDefinitionC::findDefinition(container, mzComStringC("T"));
    // With no node to fill, the build also leaves the definition alone: T gains no RCDPL() or
    // RCBL(), as it does in the "no lists" case above.
    instance.buildFromDefinition(definition, container);
    EXPECT_EQ(instance.hasNode(), 0);
    EXPECT_EQ(rendered(container.childAtPosition(1)), "RCCDEF(NAME(\"T\"))");
}

TEST_F(mRCClassInstanceCBuildTest, aPropertyListIsBuiltFromADefinitionListDirectly) {
    metaObjectC container = parsed(containerWith("RCCDEF(NAME(\"T\"))"));
    metaObjectC list = parsed("RCIPL(RCIPS(NAME(\"kept\")))");
    mRCClassInstancePropertiesC properties(list.getNodeHandle(), 0);
    // The definitions are a tree of their own, outside the container, and are tagged RCDPAP, not
    // RCDPL. The list build takes an array's element definitions in the same way as a class's
    // properties.
    metaObjectC definitions =
        parsed("RCDPAP(RCDPCLASS(NAME(\"c\") CLNM(\"P\")) RCDPD(NAME(\"d\") DEFVALUE(-1)))");
    // The container is still needed, since the class property names P and P's definition is found
    // there. New records follow the one already in the list.
    properties.buildFromDefinition(mRCClassDefinitionArrayDataC(definitions.getNodeHandle(), 0),
                                   container);
    EXPECT_EQ(rendered(list.getNodeHandle()),
              std::string("RCIPL(RCIPS(NAME(\"kept\")) RCIPCLASS(NAME(\"c\") ") + kBuiltP +
                  ") RCIPD(NAME(\"d\") VALUE(-1.0)))");
}

// B1 has a double, B2 a text; T's base list is the case's; more definitions may follow.
std::string containerWithBases(const std::string& baseEntries, const std::string& more = "") {
    // B1, B2 and T are the children at positions 0, 1 and 2, and anything in "more" follows them,
    // so T's position does not depend on the case.
    return "DEFS(RCCDEF(NAME(\"B1\") RCDPL(RCDPD(NAME(\"b1\") DEFVALUE(1)))) "
           "RCCDEF(NAME(\"B2\") RCDPL(RCDPS(NAME(\"b2\") DEFVALUE(\"t\"))) RCBL()) "
           "RCCDEF(NAME(\"T\") RCDPL() RCBL(" +
           baseEntries + ")) " + more + ")";
}

// Collects the names of the direct bases in stored order. Bases of bases are not visited.
std::vector<std::string> baseNames(mRCClassInstanceC& instance) {
    std::vector<std::string> names;
    mRCClassInstanceBaseClassesC bases = instance.getBaseClasses();
    for (int32_t i = 0; i < bases.count(); ++i) {
        mRCClassInstanceC base = bases.instanceAt(i);
        names.push_back(nameOf(base));
    }
    return names;
}

TEST_F(mRCClassInstanceCBuildTest, buildsTheInstantiatedBasesInBaseListOrder) {
    struct caseS {
        const char* m_entries;
        std::vector<std::string> m_bases;
    };
    // A base is built when its modifier reads as the whole number 0, which covers a missing RCIM
    // and also 0.5. The values 1, 2 and -3 leave it out. Entries naming no known class and
    // children with other tags are skipped without stopping the rest, so B2 and B1 remain in list
    // order. The name "b1" is a property of B1, not a class.
    const caseS cases[] = {
        {"RCBE(NAME(\"B1\") RCIM(1))", {}},
        {"RCBE(NAME(\"B1\") RCIM(-3))", {}},
        {"RCBE(NAME(\"B1\"))", {"B1"}},
        {"RCBE(NAME(\"B1\") RCIM(0))", {"B1"}},
        {"RCBE(NAME(\"B1\") RCIM(0.5))", {"B1"}},
        {"RCBE(NAME(\"Missing\")) RCBE(NAME(\"B2\")) X(NAME(\"B1\")) RCBE(NAME(\"B1\"))",
         {"B2", "B1"}},
        {"RCBE(NAME(\"Missing\")) RCBE(NAME(\"B1\") RCIM(2))", {}},
        {"RCBE(NAME(\"b1\"))", {}},
        {"", {}},
    };
    for (const caseS& c : cases) {
        metaObjectC container = parsed(containerWithBases(c.m_entries));
        mRCClassInstanceC instance = builtInstance(container, "T");
        EXPECT_EQ(instance.hasBaseClasses(), !c.m_bases.empty())
            << c.m_entries << ": RCCIBC only when a base was built";
        // The names are read only after RCCIBC is known to exist. The check above has already
        // covered the cases that expect no base.
        if (instance.hasBaseClasses()) {
            EXPECT_EQ(baseNames(instance), c.m_bases) << c.m_entries;
        }
    }
}

TEST_F(mRCClassInstanceCBuildTest, aBaseInstanceHoldsItsClassDefaultsAndBases) {
    // U has base T, and T has base B2. Neither class has properties of its own, so the default "t"
    // can only come from B2, two levels down.
    metaObjectC container = parsed(
        containerWithBases("RCBE(NAME(\"B2\"))", "RCCDEF(NAME(\"U\") RCBL(RCBE(NAME(\"T\"))))"));
    const mRCClassInstanceC instance = builtInstance(container, "U");
    // Each base instance is built like a class of its own, with its properties and then its bases
    // nested inside it. The properties of B2 are not merged into T or U.
    EXPECT_EQ(rendered(instance.getNodeHandle()),
              "RCCINS(NAME(\"U\") RCIPL() RCCIBC(RCCINS(NAME(\"T\") RCIPL() "
              "RCCIBC(RCCINS(NAME(\"B2\") RCIPL(RCIPS(NAME(\"b2\") VALUE(\"t\"))))))))");
    EXPECT_EQ(rendered(container.childAtPosition(2)),
              "RCCDEF(NAME(\"T\") RCDPL() RCBL(RCBE(NAME(\"B2\") RCIM())))")
        << "reading the modifier creates it";
}

TEST_F(mRCClassInstanceCBuildTest, createsAnOwnedInstanceOfAClassByName) {
    metaObjectC container = parsed(containerWith("RCCDEF(NAME(\"T\"))"));
    // The output starts out owning a free node, so success has to release that node before taking
    // over the new one, or it would be left alive.
    mRCClassInstanceC out = mRCClassInstanceC::newFreeInstance(1);
    EXPECT_TRUE(mRCClassInstanceC::createClassInstance(container, mzComStringC("P"), out))
        << "the free node out owned is released (the fixture checks)";
    // The new instance belongs to the caller and has no parent. It is not linked into the
    // container whose definitions it was built from.
    EXPECT_TRUE(out.owns());
    EXPECT_EQ(out.parent(), 0);
    EXPECT_EQ(rendered(out.getNodeHandle()), kBuiltP);
}

TEST_F(mRCClassInstanceCBuildTest, creatingAnUnknownClassLeavesTheOutputAsItWas) {
    metaObjectC container = parsed(containerWith("RCCDEF(NAME(\"T\"))"));
    metaObjectC tree = parsed("RCCINS(NAME(\"kept\"))");
    mRCClassInstanceC out(tree.getNodeHandle(), 0);
    // The class is "P", so "p" is not found. The output still refers to the same node without
    // owning it, and the node's content is unchanged, so a caller can go on using it after a
    // failure.
    EXPECT_FALSE(mRCClassInstanceC::createClassInstance(container, mzComStringC("p"), out));
    EXPECT_EQ(out.getNodeHandle(), tree.getNodeHandle());
    EXPECT_FALSE(out.owns());
    EXPECT_EQ(rendered(tree.getNodeHandle()), "RCCINS(NAME(\"kept\"))");
    mRCClassInstanceC empty;
    // A container without a node counts as one that lacks the class: the call returns false and an
    // output without a node stays without one.
    EXPECT_FALSE(mRCClassInstanceC::createClassInstance(metaObjectC(), mzComStringC("P"), empty));
    EXPECT_EQ(empty.hasNode(), 0);
}

} // namespace
