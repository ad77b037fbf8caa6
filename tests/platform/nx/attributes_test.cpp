// User attributes through the object interface, the attribute builder and the C interface,
// and their round trip through the part file.
#include "nxTestFixture.h"

#include "NXOpen/AttributeManager.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/Unit.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_attr.h"
#include "uf_part.h"

#include <functional>
#include <memory>

using NXOpen::AttributePropertiesBuilder;
using NXOpen::BasePart;
using NXOpen::NXException;
using NXOpen::NXObject;
using NXOpen::Session;

namespace {

const char* const kIdentPieces[] = {"0123456789", "abcdefghij", "KLMNOPQRST"};

void fillPart(BasePart* part) {
    part->SetUserAttribute("MATERIAL", -1, "S235", 0);
    part->SetUserAttribute("COUNT", -1, 12, 0);
    part->SetUserAttribute("LENGTH", -1, 25.5, 0);
    NXObject::AttributeInformation flag;
    flag.Type = NXObject::AttributeTypeBoolean;
    flag.Title = "CHECKED";
    flag.BooleanValue = true;
    part->SetUserAttribute(flag, 0);
    for (int i = 0; i < 3; ++i) {
        part->SetUserAttribute("KIVOPARTIDENT", i, kIdentPieces[i], 0);
    }
    NXObject::AttributeInformation locked;
    locked.Type = NXObject::AttributeTypeString;
    locked.Title = "FROZEN";
    locked.StringValue = "original";
    locked.Locked = true;
    part->SetUserAttribute(locked, 0);
}

void expectFilled(BasePart* part, const char* label) {
    EXPECT_EQ(part->GetStringUserAttribute("MATERIAL", -1).str(), "S235") << label;
    auto count = part->GetUserAttribute("COUNT", NXObject::AttributeTypeAny, -1);
    EXPECT_EQ(count.Type, NXObject::AttributeTypeInteger) << label;
    EXPECT_EQ(count.IntegerValue, 12) << label;
    auto length = part->GetUserAttribute("LENGTH", NXObject::AttributeTypeReal, -1);
    EXPECT_DOUBLE_EQ(length.RealValue, 25.5) << label;
    EXPECT_EQ(part->GetUserAttributeAsString("LENGTH", NXObject::AttributeTypeAny, -1).str(),
              "25.5")
        << label;
    EXPECT_EQ(part->GetUserAttributeAsString("CHECKED", NXObject::AttributeTypeAny, -1).str(),
              "TRUE")
        << label;
    for (int i = 0; i < 3; ++i) {
        auto piece = part->GetUserAttribute("KIVOPARTIDENT", NXObject::AttributeTypeString, i);
        EXPECT_TRUE(piece.Array) << label;
        EXPECT_EQ(piece.ArrayElementIndex, i) << label;
        EXPECT_EQ(piece.StringValue.str(), kIdentPieces[i]) << label << " element " << i;
    }
    EXPECT_FALSE(part->HasUserAttribute("KIVOPARTIDENT", NXObject::AttributeTypeAny, 3)) << label;
    EXPECT_TRUE(part->GetUserAttribute("FROZEN", NXObject::AttributeTypeAny, -1).Locked) << label;
    EXPECT_EQ(part->GetUserAttributes().size(), 6u) << label;
}

struct builderDeleterC {
    void operator()(AttributePropertiesBuilder* builder) const { builder->Destroy(); }
};
using builderPtrT = std::unique_ptr<AttributePropertiesBuilder, builderDeleterC>;

builderPtrT builderFor(BasePart* part) {
    return builderPtrT(Session::GetSession()->AttributeManager()->CreateAttributePropertiesBuilder(
        part, {part}, -1));
}

} // namespace

class userAttributes : public nxSessionTest {};

TEST_F(userAttributes, keepTypesArraysAndLocksThroughSaveAndReopen) {
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("attr.prt"), BasePart::UnitsMillimeters);
    fillPart(part);
    expectFilled(part, "in session");
    EXPECT_EQ(codeOf([&] { part->SetUserAttribute("FROZEN", -1, "changed", 0); }),
              NX_ERR_ATTRIBUTE_LOCKED);

    delete part->Save(false, false);
    const tag_t closed = part->Tag();
    part->Close(false, true);
    NXOpen::PartLoadStatus* status = nullptr;
    BasePart* reopened = Session::GetSession()->Parts()->OpenBase(file("attr.prt"), &status);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->NumberUnloadedParts(), 0);
    delete status;
    EXPECT_NE(reopened->Tag(), closed);
    expectFilled(reopened, "after reopen");
    EXPECT_EQ(reopened->GetStringUserAttribute("FROZEN", -1).str(), "original");
}

TEST_F(userAttributes, missingAttributesThrowAndAnswerFalse) {
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("a.prt"), BasePart::UnitsMillimeters);
    part->SetUserAttribute("COUNT", -1, 3, 0);
    EXPECT_FALSE(part->HasUserAttribute("NOPE", NXObject::AttributeTypeAny, -1));
    EXPECT_FALSE(part->HasUserAttribute("COUNT", NXObject::AttributeTypeString, -1));
    EXPECT_EQ(codeOf([&] { part->GetUserAttribute("NOPE", NXObject::AttributeTypeAny, -1); }),
              NX_ERR_ATTRIBUTE_NOT_FOUND);
    EXPECT_EQ(codeOf([&] { part->GetStringUserAttribute("COUNT", -1); }),
              NX_ERR_ATTRIBUTE_NOT_FOUND);
}

TEST_F(userAttributes, builderRefusesLockedReservedAndBadTitlesWithoutWriting) {
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("a.prt"), BasePart::UnitsMillimeters);
    fillPart(part);
    part->SetUserAttribute("SYSTEM", -1, "kept", 0);
    nxstandin::testctl::setAttributeReserved(part->Tag(), "SYSTEM", true);

    struct {
        const char* label;
        std::string title;
        int code;
    } const cases[] = {
        {"locked", "FROZEN", NX_ERR_ATTRIBUTE_LOCKED},
        {"reserved", "SYSTEM", NX_ERR_ATTRIBUTE_TITLE_INVALID},
        {"empty title", "", NX_ERR_ATTRIBUTE_TITLE_INVALID},
        {"title over 50 characters", std::string(51, 'T'), NX_ERR_ATTRIBUTE_TITLE_INVALID},
    };
    for (const auto& c : cases) {
        builderPtrT builder = builderFor(part);
        builder->SetTitle(c.title);
        builder->SetDataType(AttributePropertiesBuilder::DataTypeString);
        builder->SetStringValue("new");
        EXPECT_EQ(codeOf([&] { builder->CreateAttribute(); }), c.code) << c.label;
    }
    EXPECT_EQ(part->GetStringUserAttribute("FROZEN", -1).str(), "original");
    EXPECT_EQ(part->GetStringUserAttribute("SYSTEM", -1).str(), "kept");
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(userAttributes, builderWritesTypedValuesWithUnitsCategoryAndExpression) {
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("a.prt"), BasePart::UnitsMillimeters);
    NXOpen::Expression* length = part->Expressions()->CreateExpression("Number", "L=40");
    {
        builderPtrT builder = builderFor(part);
        builder->SetTitle("WEIGHT");
        builder->SetDataType(AttributePropertiesBuilder::DataTypeNumber);
        builder->SetNumberValue(2.5);
        builder->SetUnits("KiloGram");
        builder->SetCategory("Mass");
        EXPECT_TRUE(builder->CreateAttribute());
    }
    {
        builderPtrT builder = builderFor(part);
        builder->SetTitle("LEN");
        builder->SetDataType(AttributePropertiesBuilder::DataTypeNumber);
        builder->SetNumberValue(0.0);
        builder->SetExpression(length);
        builder->CreateAttribute();
    }
    auto weight = part->GetUserAttribute("WEIGHT", NXObject::AttributeTypeAny, -1);
    EXPECT_EQ(weight.Type, NXObject::AttributeTypeReal);
    EXPECT_DOUBLE_EQ(weight.RealValue, 2.5);
    EXPECT_EQ(weight.Category.str(), "Mass");
    ASSERT_NE(weight.Unit, nullptr);
    EXPECT_EQ(weight.Unit->TypeName().str(), "KiloGram");
    auto linked = part->GetUserAttribute("LEN", NXObject::AttributeTypeAny, -1);
    EXPECT_EQ(linked.Expression, length);
    EXPECT_DOUBLE_EQ(linked.RealValue, 40.0) << "a linked attribute shows the expression";
}

TEST_F(userAttributes, cInterfaceAssignsAndReadsPartFilesWithoutLoading) {
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("c.prt"), BasePart::UnitsMillimeters);
    UF_ATTR_value_t text{};
    text.type = UF_ATTR_string;
    text.value.string = "12.5";
    ASSERT_EQ(UF_ATTR_assign(part->Tag(), "RQ_WEIGHT", text), 0);
    UF_ATTR_value_t real{};
    real.type = UF_ATTR_real;
    real.value.real = 0.25;
    ASSERT_EQ(UF_ATTR_assign(part->Tag(), "RATIO", real), 0);
    EXPECT_EQ(part->GetUserAttribute("RATIO", NXObject::AttributeTypeAny, -1).Type,
              NXObject::AttributeTypeReal);
    EXPECT_EQ(UF_ATTR_assign(part->Tag(), nullptr, text), NX_ERR_INVALID_ARGUMENT);
    UF_ATTR_value_t bad{};
    bad.type = 99;
    EXPECT_EQ(UF_ATTR_assign(part->Tag(), "X", bad), NX_ERR_INVALID_ARGUMENT);
    delete part->Save(false, true);

    int count = -1;
    UF_ATTR_part_attr_t* attributes = nullptr;
    ASSERT_EQ(UF_ATTR_ask_part_attrs_in_file(file("c.prt").c_str(), &count, &attributes), 0);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(attributes[0].title, "RQ_WEIGHT");
    EXPECT_STREQ(attributes[0].string_value, "12.5");
    EXPECT_STREQ(attributes[1].string_value, "0.25");
    UF_free(attributes);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
    EXPECT_EQ(UF_PART_is_loaded(file("c.prt").c_str()), UF_PART_NOT_LOADED);

    count = -1;
    EXPECT_EQ(UF_ATTR_ask_part_attrs_in_file(file("none.prt").c_str(), &count, &attributes),
              NX_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(count, -1);
}
