// Catalogue attributes on NX objects: the custom text's directives (type words, short units, the
// unit map, an existing unit, category, expression link, two commas), the cuts of name and value,
// the unchanged test on the target's own attribute, and every refusal and failure answering
// false with its warning and nothing written.
#include "vormlib/ugattributes.h"

#include "buildercommon/errorC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "vormlibFixture.h"

using namespace vormlibTest;
namespace inspect = nxstandin::inspect;
namespace testctl = nxstandin::testctl;

namespace {

// Returns a copy of the first attribute with this title. A missing attribute gives nullopt, so
// tests can tell it from one with an empty value.
std::optional<inspect::attributeInfoC> attributeOf(tag_t object, const std::string& title) {
    for (const inspect::attributeInfoC& attribute : inspect::attributes(object)) {
        if (attribute.title == title) {
            return attribute;
        }
    }
    return std::nullopt;
}

// CreateAttribute is the call that stores the value, so its absence from the journal shows that
// nothing was written even if a builder was opened and filled. Recording must be switched on
// before the call under test.
bool wrote(const std::vector<std::string>& journal) {
    return std::find(journal.begin(), journal.end(),
                     "AttributePropertiesBuilder::CreateAttribute") != journal.end();
}

class mapAttributeTest : public vormlibTestC {
protected:
    NXOpen::BasePart* part() const {
        return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(workPart()));
    }
    // Uses writeAttribute, whose answer tells Written, Unchanged, Refused and Failed apart, where
    // mapAttribute gives only a bool. Without a target it writes to the work part.
    attributeWriteE write(const std::string& name, const std::string& value,
                          const std::string& custom, tag_t target = NULL_TAG) {
        const tag_t object = target == NULL_TAG ? workPart() : target;
        return writeAttribute(text(name), text(value), text(custom), object);
    }
    // Sets the attribute directly on the object, with the value "old" and its lock, so a refused
    // write can be recognised by the old value still being there.
    void lockedAttribute(tag_t object, const std::string& title) {
        NXOpen::NXObject::AttributeInformation info;
        info.Type = NXOpen::NXObject::AttributeTypeString;
        info.Title = title;
        info.StringValue = "old";
        info.Locked = true;
        dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(object))
            ->SetUserAttribute(info, 0);
    }
};

// One write on a fresh part; what the attribute holds afterwards.
struct directiveCaseS {
    const char* label;
    const char* existingInteger; // an integer attribute "A" written first ("" for none)
    const char* value;
    const char* custom;
    // The numbers are NX attribute types. In the cases below booleans give 2, integers 3, numbers
    // with a unit 4 and plain text 5.
    int type;
    // Values are compared as text whatever the type: a boolean reads back as TRUE or FALSE and a
    // number as its digits.
    const char* stored;
    const char* unit;
    const char* category;
};

// Every case must answer Written, including those where a directive cannot be followed. Such a
// directive falls back to another type and does not stop the write.
TEST_F(mapAttributeTest, directivesChooseTypeUnitAndCategory) {
    // An existing integer keeps its type against type.string. Only true, True and 1 are shown to
    // give TRUE; yes and 2 give FALSE. "abc" under type.number and the unknown type word both end
    // as text. Keywords and units match in any case, as TYPE.Boolean and units.KG show. An empty
    // token between two commas ends the directives, so category.Dims,,type.integer stays text,
    // while category.Dims, type.integer gives an integer.
    const directiveCaseS cases[] = {
        {"string keeps an integer", "7", "12", "type.string", 3, "12", "", ""},
        {"boolean true", "", "true", "type.boolean", 2, "TRUE", "", ""},
        {"boolean True", "", "True", "type.boolean", 2, "TRUE", "", ""},
        {"boolean 1", "", "1", "TYPE.Boolean", 2, "TRUE", "", ""},
        {"boolean yes", "", "yes", "type.boolean", 2, "FALSE", "", ""},
        {"boolean 2", "", "2", "type.boolean", 2, "FALSE", "", ""},
        {"integer", "", "42", "type.integer", 3, "42", "", ""},
        {"not a number", "", "abc", "type.number", 5, "abc", "", ""},
        {"an unknown word", "", "4.5", "type.complex", 5, "4.5", "", ""},
        {"mm", "", "12.5", "units.mm", 4, "12.5", "MilliMeter", ""},
        {"kg", "", "3", "units.KG", 4, "3", "KiloGram", ""},
        {"inch", "", "2", "units.inch", 4, "2", "Inch", ""},
        {"category", "", "x", " category.Geometry ", 5, "x", "", "Geometry"},
        {"two commas", "", "5", "category.Dims,,type.integer", 5, "5", "", "Dims"},
        {"later tokens trimmed", "", "5", "category.Dims, type.integer", 3, "5", "", "Dims"},
    };
    for (const directiveCaseS& c : cases) {
        // Starts each case in a clean session, so that no attribute or part of the previous case
        // can decide the type. The part must be created after this, as its tag belongs to the new
        // session.
        testctl::resetSession();
        const tag_t fresh = newPart(std::string("d") + c.label + ".prt")->Tag();
        auto* owner = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(fresh));
        if (*c.existingInteger != '\0') {
            // The int argument selects the integer form of SetUserAttribute, which gives the
            // existing attribute type 3 before the write under test.
            owner->SetUserAttribute("A", -1, std::stoi(c.existingInteger), 0);
        }
        EXPECT_EQ(writeAttribute(text("A"), text(c.value), text(c.custom), fresh),
                  attributeWriteE::Written)
            << c.label;
        const std::optional<inspect::attributeInfoC> attribute = attributeOf(fresh, "A");
        ASSERT_TRUE(attribute.has_value()) << c.label;
        EXPECT_EQ(attribute->type, c.type) << c.label;
        EXPECT_EQ(attribute->values, std::vector<std::string>{c.stored}) << c.label;
        EXPECT_EQ(attribute->unit, c.unit) << c.label;
        EXPECT_EQ(attribute->category, c.category) << c.label;
    }
}

TEST_F(mapAttributeTest, anUnknownUnitIsTracedAndTheValueWrittenAsText) {
    // The false does not mean that nothing was stored: the attribute is checked below and holds
    // the value as text, although "3" would read as a number.
    EXPECT_FALSE(mapAttribute(text("Len"), text("3"), text("units.furlong"), workPart()));
    const std::optional<inspect::attributeInfoC> attribute = attributeOf(workPart(), "Len");
    ASSERT_TRUE(attribute.has_value());
    EXPECT_EQ(attribute->type, 5);
    EXPECT_EQ(attribute->unit, "");
    // The message names the unit without its "units." prefix and gives the full path of the part.
    const std::string expected = "Unit name 'furlong' of attribute 'Len' in part '" +
                                 part()->FullPath().str() + "' not recognized.";
    const std::vector<lineS> traced = lines();
    // Looks for one exact line among all that were traced, so other trace output of the write does
    // not disturb the test.
    EXPECT_NE(std::find(traced.begin(), traced.end(), lineS{5000, expected}), traced.end());
}

TEST_F(mapAttributeTest, anExistingUnitWinsOverTheDirective) {
    // The short unit "in" gives the NX unit Inch, just as "inch" does in the table above.
    ASSERT_EQ(write("Len", "2", "units.in"), attributeWriteE::Written);
    ASSERT_EQ(write("Len", "3", "units.mm"), attributeWriteE::Written);
    const std::optional<inspect::attributeInfoC> attribute = attributeOf(workPart(), "Len");
    ASSERT_TRUE(attribute.has_value());
    EXPECT_EQ(attribute->unit, "Inch");
    // The value is taken over as it stands and not converted: 3 with units.mm is stored as 3 Inch.
    EXPECT_EQ(attribute->values, std::vector<std::string>{"3"});
}

TEST_F(mapAttributeTest, anExpressionIsLinkedAndAMissingOneWarnsAndStillWrites) {
    // The expression must exist under the name that the directive gives after "expression."; the
    // text here is name and formula in one.
    part()->Expressions()->CreateExpression("Number", "Width=20");
    EXPECT_EQ(write("W", "20", "expression.Width,type.number"), attributeWriteE::Written);
    std::optional<inspect::attributeInfoC> attribute = attributeOf(workPart(), "W");
    ASSERT_TRUE(attribute.has_value());
    EXPECT_EQ(attribute->type, 4);
    EXPECT_TRUE(warningsIn(lines()).empty());

    // Moves the log mark, so that the single warning expected below can only come from the second
    // write.
    markLog();
    EXPECT_EQ(write("H", "5", "expression.Height,type.integer"), attributeWriteE::Written);
    const std::vector<warningS> warnings = warningsIn(lines());
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].level, 50);
    EXPECT_EQ(warnings[0].source, "Attribute creation");
    // rfind with position 0 tests for a prefix. The reason that follows the colon is left open
    // here and shown only if the test fails.
    EXPECT_EQ(warnings[0].message.rfind("Unable to link attribute 'H' to expression 'Height': ", 0),
              0U)
        << warnings[0].message;
    attribute = attributeOf(workPart(), "H");
    ASSERT_TRUE(attribute.has_value()) << "written without the link";
    EXPECT_EQ(attribute->type, 3) << "the type directive after the failed link still counts";
}

TEST_F(mapAttributeTest, nameAndValueAreCutAndTrimmed) {
    // 4000 characters are cut to 3468. The name of the same write only loses its surrounding
    // blanks.
    const std::string longValue(4000, 'v');
    EXPECT_EQ(write("  Note  ", longValue, ""), attributeWriteE::Written);
    const std::optional<inspect::attributeInfoC> attribute = attributeOf(workPart(), "Note");
    ASSERT_TRUE(attribute.has_value());
    EXPECT_EQ(attribute->values, std::vector<std::string>{std::string(3468, 'v')});

    markLog();
    // 396 characters plus "tail" make 400. The cut at 396 removes exactly "tail", so a wrong limit
    // would show in the traced name.
    const std::string longName = std::string(396, 'n') + "tail";
    // NX takes no title that long: the write fails, but the cut name is what reached NX.
    EXPECT_FALSE(mapAttribute(text(longName), text("1"), text(""), workPart()));
    const std::vector<lineS> traced = lines();
    EXPECT_NE(std::find(traced.begin(), traced.end(),
                        lineS{5000, "Name(45)   =" + std::string(396, 'n')}),
              traced.end());
    // The warning quotes the cut name too, so log and warning agree on the title that was tried.
    const std::vector<warningS> warnings = warningsIn(traced);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].message.rfind(
                  "Failed to set attribute '" + std::string(396, 'n') + "'. Reason: ", 0),
              0U);
}

TEST_F(mapAttributeTest, theSameWriteTwiceChangesNothingTheSecondTime) {
    // mapAttribute answers false here although the write succeeds. True is its answer when the
    // attribute already holds the value, as in the second call.
    EXPECT_FALSE(mapAttribute(text("Mat"), text("Steel"), text("category.Material"), workPart()));
    // Recording starts only after the first write, so its CreateAttribute is not in the journal
    // checked below.
    testctl::recordCalls(true);
    EXPECT_TRUE(mapAttribute(text("Mat"), text("Steel"), text("category.Material"), workPart()));
    EXPECT_FALSE(wrote(inspect::callJournal()));
    EXPECT_EQ(inspect::liveBuilders(), 0);

    // The comparison covers the category as well as the value, so the same text under another
    // category is not unchanged.
    EXPECT_FALSE(mapAttribute(text("Mat"), text("Steel"), text("category.Other"), workPart()))
        << "another category is written again";
    // The journal is still recording and held no CreateAttribute a moment ago, so the one found
    // here belongs to the third call.
    EXPECT_TRUE(wrote(inspect::callJournal()));
    EXPECT_EQ(attributeOf(workPart(), "Mat")->category, "Other");
}

TEST_F(mapAttributeTest, onAFaceTheFacesOwnAttributeDecides) {
    const tag_t face = testctl::makeObject(workPart(), UF_solid_type, UF_solid_face_subtype, "F1");
    // Only the part carries Finish at this point. If the comparison looked at the part and not at
    // the face, the next write would come back as Unchanged.
    ASSERT_EQ(write("Finish", "polished", ""), attributeWriteE::Written);
    EXPECT_EQ(write("Finish", "polished", "", face), attributeWriteE::Written)
        << "the part's attribute of that name says nothing about the face";
    ASSERT_TRUE(attributeOf(face, "Finish").has_value());
    EXPECT_EQ(write("Finish", "polished", "", face), attributeWriteE::Unchanged);

    // The lock lies on the face alone. The two writes below use the same name and value and differ
    // only in their target, so the lock is looked up on the target too.
    lockedAttribute(face, "Coat");
    EXPECT_EQ(write("Coat", "red", ""), attributeWriteE::Written) << "the part's is not locked";
    EXPECT_EQ(write("Coat", "red", "", face), attributeWriteE::Refused);
}

TEST_F(mapAttributeTest, lockedAndReservedAttributesAreRefusedWithNothingWritten) {
    lockedAttribute(workPart(), "Locked");
    // The attribute gets its value first and is marked as reserved afterwards, so there is an old
    // value to compare with.
    part()->SetUserAttribute("Reserved", -1, "sys", 0);
    testctl::setAttributeReserved(workPart(), "Reserved", true);
    struct caseS {
        const char* title;
        const char* message;
    } cases[] = {
        {"Locked", "Attribute 'Locked' is locked (read only) and cannot be set."},
        {"Reserved", "'Reserved' is a reserved system attribute and cannot be set."},
    };
    for (const caseS& c : cases) {
        // Both the log mark and the recording are renewed for each case, so a warning or a call of
        // the first cannot count for the second.
        markLog();
        testctl::recordCalls(true);
        EXPECT_FALSE(mapAttribute(text(c.title), text("new"), text(""), workPart())) << c.title;
        EXPECT_FALSE(wrote(inspect::callJournal())) << c.title;
        testctl::recordCalls(false);
        // Comparing the whole vector requires exactly one warning, with this level, source and
        // text.
        EXPECT_EQ(warningsIn(lines()),
                  (std::vector<warningS>{{50, "Attribute creation", c.message}}))
            << c.title;
        // Both attributes were created above, so the optional holds a value. They must still carry
        // "old" and "sys".
        EXPECT_NE(attributeOf(workPart(), c.title)->values, std::vector<std::string>{"new"});
        EXPECT_EQ(inspect::liveBuilders(), 0) << c.title;
    }
}

// The level of the warning depends on the NX error code: the first two codes give 50, the third
// gives 25. The answer is Failed for all three.
TEST_F(mapAttributeTest, aCreationThatNXRefusesAnswersFalseWithItsWarning) {
    struct caseS {
        int code;
        int level;
    } cases[] = {{512006, 50}, {512044, 50}, {990000, 25}};
    for (const caseS& c : cases) {
        markLog();
        // Arms a failure of the next CreateAttribute only, so it must be set again for each case
        // and once more after the loop.
        testctl::failNext("AttributePropertiesBuilder::CreateAttribute", c.code);
        EXPECT_EQ(write("Size", "M8", ""), attributeWriteE::Failed) << c.code;
        const std::vector<warningS> warnings = warningsIn(lines());
        ASSERT_EQ(warnings.size(), 1U) << c.code;
        EXPECT_EQ(warnings[0].level, c.level) << c.code;
        EXPECT_EQ(warnings[0].message.rfind("Failed to set attribute 'Size'. Reason: ", 0), 0U);
        // Nothing may be left behind by the failed creation. This also means that the next case
        // starts without the attribute, as the first did.
        EXPECT_FALSE(attributeOf(workPart(), "Size").has_value()) << c.code;
        // The builder has to be released on the failure path too, not only after a successful
        // creation.
        EXPECT_EQ(inspect::liveBuilders(), 0) << c.code;
    }
    testctl::failNext("AttributePropertiesBuilder::CreateAttribute", 512006);
    EXPECT_FALSE(mapAttribute(text("Size"), text("M8"), text(""), workPart()))
        << "a failure is no success";
}

TEST_F(mapAttributeTest, aTagOfNoObjectIsAnError) {
    // A tag without an object ends in an exception, unlike a locked attribute or a failed
    // creation, which answer false and warn.
    EXPECT_THROW((void)mapAttribute(text("A"), text("1"), text(""), 987654U), errorC);
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

} // namespace
