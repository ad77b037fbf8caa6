// Tests of option item values: which token a reading uses, the typed readings with and without
// defaults, writing values as tokens and as text, and copying them.

#include "model/iface/mDllIfaceOptItemC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// Holds the parsed tree of the item under test. item() returns an accessor on the nodes of m_tree,
// so tree() shows what was written through it. Each further call of item() replaces the tree, so a
// test works with the accessor of the latest call.
class optionItemTest : public metaTreeTestC {
protected:
    void TearDown() override {
        // The tree is released before the base class tears down, because that is where the fixture
        // looks for nodes that were not released.
        m_tree = metaObjectC();
        metaTreeTestC::TearDown();
    }
    mDllIfaceOptItemC item(const std::string& neutralText) {
        m_tree = parsed(neutralText);
        return mDllIfaceOptItemC(m_tree.getNodeHandle(), 0);
    }
    std::string tree() const { return rendered(m_tree.getNodeHandle()); }

    metaObjectC m_tree;
};

// Runs each item through the five readings without a default. The reading order is VAL first, then
// DEFVAL, then an empty text or zero; hasValue looks at VAL alone, so it can be false while the
// readings still give the default.
TEST_F(optionItemTest, readingsTable) {
    struct caseS {
        const char* item;
        bool hasValue;
        const char* string;
        double number;
        int32_t integer;
    };
    // Integers are cut towards zero, so 2.7 gives 2 and -2.7 gives -2, and a number too large for
    // 32 bits is held at 2147483647. A bare NAME counts as a value although it yields neither a
    // text nor a number.
    const caseS cases[] = {
        // A selection type's empty VAL is a value; the reading falls through to DEFVAL.
        {"OPTITEM(TYP(\"strsel\") VAL() DEFVAL(\"b\"))", true, "b", 0, 0},
        {"OPTITEM(TYP(\"strsel\") VAL())", true, "", 0, 0},
        // Any other type needs a token in VAL.
        {"OPTITEM(TYP(\"str\") VAL() DEFVAL(\"b\"))", false, "b", 0, 0},
        {"OPTITEM(TYP(\"int\") DEFVAL(100))", false, "100", 100, 100},
        {"OPTITEM(TYP(\"dbl\") VAL(0.1))", true, "0.1", 0.1, 0},
        {"OPTITEM(TYP(\"int\") VAL(2.7))", true, "2.7", 2.7, 2},
        {"OPTITEM(TYP(\"int\") VAL(-2.7))", true, "-2.7", -2.7, -2},
        {"OPTITEM(TYP(\"int\") VAL(\"90.9\"))", true, "90.9", 90.9, 90},
        {"OPTITEM(TYP(\"int\") VAL(1e300))", true, "1e+300", 1e300, 2147483647},
        {"OPTITEM(TYP(\"int\") VAL(NAME))", true, "", 0, 0},
        {"OPTITEM(TYP(\"int\"))", false, "", 0, 0},
    };
    for (const caseS& c : cases) {
        mDllIfaceOptItemC option = item(c.item);
        EXPECT_EQ(option.hasValue(), c.hasValue) << c.item;
        EXPECT_EQ(option.getValueString().toUtf8(), c.string) << c.item;
        EXPECT_DOUBLE_EQ(option.getValueDouble(), c.number) << c.item;
        EXPECT_EQ(option.getValueInt(), c.integer) << c.item;
        // The truth value comes from the double, not from the integer: VAL(0.1) reads as true
        // although its integer reading is 0.
        EXPECT_EQ(option.getValueBool(), c.number != 0) << c.item;
    }
}

TEST_F(optionItemTest, aDefaultIsAnsweredOnlyWithoutValue) {
    mDllIfaceOptItemC option = item("OPTITEM(TYP(\"int\") DEFVAL(100))");
    EXPECT_EQ(option.getValueInt(), 100);
    // A default passed by the caller takes the place of DEFVAL: the item holds DEFVAL(100), yet
    // the answer is 5. Callers who want the stored default must use the reading without an
    // argument.
    EXPECT_EQ(option.getValueInt(5), 5);
    EXPECT_EQ(option.getValueString("d").toUtf8(), "d");
    EXPECT_TRUE(option.getValueBool(true));
    // Once VAL exists the caller's default no longer counts. The new VAL is appended behind DEFVAL
    // and keeps the double form, hence VAL(7.0) and not VAL(7).
    option.setValue(7.0);
    EXPECT_EQ(option.getValueInt(5), 7);
    EXPECT_EQ(tree(), "OPTITEM(TYP(\"int\") DEFVAL(100) VAL(7.0))");
}

TEST_F(optionItemTest, aNanReadsAsTrue) {
    // The text "nan" is converted to a NaN. A NaN compares unequal to zero, so the truth value is
    // true, while the integer reading gives 0.
    mDllIfaceOptItemC option = item("OPTITEM(TYP(\"bool\") VAL(\"nan\"))");
    EXPECT_TRUE(std::isnan(option.getValueDouble()));
    EXPECT_TRUE(option.getValueBool());
    EXPECT_EQ(option.getValueInt(), 0);
}

TEST_F(optionItemTest, setValueReplacesTheValueByOneToken) {
    mDllIfaceOptItemC option = item("OPTITEM(VAL(1 2) TYP(\"str\"))");
    // Both old tokens go, and the new VAL is placed at the end, so the order of the elements
    // changes from VAL, TYP to TYP, VAL.
    option.setValue(text("x"));
    EXPECT_EQ(tree(), "OPTITEM(TYP(\"str\") VAL(\"x\"))");
}

TEST_F(optionItemTest, valueTextRoundTrips) {
    // Covers an escaped text, a number and a nested list. The backslash must survive being
    // rendered and parsed again, and the list must come back as a node rather than as text.
    for (const char* value : {"VAL(\"C:\\\\parts\")", "VAL(12.5)", "VAL(LIST(1 2))"}) {
        mDllIfaceOptItemC option = item(std::string("OPTITEM(TYP(\"str\") ") + value + ")");
        const mzComStringC written = option.getValueText();
        option.setValueText(written);
        EXPECT_EQ(tree(), std::string("OPTITEM(TYP(\"str\") ") + value + ")") << value;
    }
    // For a selection type an empty VAL is a value of its own, so its text must not be empty;
    // otherwise writing it back would remove the VAL. For the plain type int the same VAL() counts
    // as no value and gives an empty text.
    mDllIfaceOptItemC selection = item("OPTITEM(TYP(\"intsel\") VAL())");
    EXPECT_EQ(selection.getValueText().toUtf8().find("VAL("), 0u) << "an empty VAL renders";
    selection.setValueText(selection.getValueText());
    EXPECT_EQ(tree(), "OPTITEM(TYP(\"intsel\") VAL())");
    EXPECT_EQ(item("OPTITEM(TYP(\"int\") VAL())").getValueText().toUtf8(), "");
}

TEST_F(optionItemTest, valueTextsThatHoldNoValueLeaveNone) {
    struct caseS {
        const char* item;
        const char* text;
        const char* after;
    };
    // The old VAL(3) is gone even when the new text cannot be parsed, as with the unclosed
    // "VAL(4". An empty VAL survives for strsel but not for int, and of two values in one text the
    // first is taken.
    const caseS cases[] = {
        {"OPTITEM(TYP(\"int\") VAL(3))", "", "OPTITEM(TYP(\"int\"))"},
        {"OPTITEM(TYP(\"int\") VAL(3))", "VAL()", "OPTITEM(TYP(\"int\"))"},
        {"OPTITEM(TYP(\"int\") VAL(3))", "VAL(4", "OPTITEM(TYP(\"int\"))"},
        {"OPTITEM(TYP(\"strsel\") VAL(3))", "VAL()", "OPTITEM(TYP(\"strsel\") VAL())"},
        {"OPTITEM(TYP(\"int\"))", "VAL(4) VAL(5)", "OPTITEM(TYP(\"int\") VAL(4))"},
    };
    for (const caseS& c : cases) {
        item(c.item).setValueText(text(c.text));
        EXPECT_EQ(tree(), c.after) << c.item << " <- " << c.text;
    }
}

TEST_F(optionItemTest, copyValueTakesValueAndDefault) {
    metaObjectC source = parsed("OPTITEM(TYP(\"int\") VAL(5) DEFVAL(9))");
    mDllIfaceOptItemC option = item("OPTITEM(TYP(\"int\") DEFVAL(1) VAL(2))");
    // VAL and DEFVAL are both replaced, not just overwritten where they stand: the target had
    // DEFVAL before VAL and ends with VAL before DEFVAL.
    option.copyValue(mDllIfaceOptItemC(source.getNodeHandle(), 0));
    EXPECT_EQ(tree(), "OPTITEM(TYP(\"int\") VAL(5) DEFVAL(9))");
    metaObjectC noValue = parsed("OPTITEM(TYP(\"int\"))");
    // A source with neither VAL nor DEFVAL does not clear the target, so copying cannot be used to
    // reset an item.
    option.copyValue(mDllIfaceOptItemC(noValue.getNodeHandle(), 0));
    EXPECT_EQ(tree(), "OPTITEM(TYP(\"int\") VAL(5) DEFVAL(9))") << "nothing to take";
    // Source and target are the same node here. Removing the old value before reading the source
    // would lose it, so this call guards the order of those steps.
    option.copyValue(option);
    EXPECT_EQ(tree(), "OPTITEM(TYP(\"int\") VAL(5) DEFVAL(9))") << "from itself";
}

} // namespace
