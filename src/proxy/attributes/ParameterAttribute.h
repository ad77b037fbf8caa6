// KivoCadProxies::UGNX::ParameterAttribute, a named value of an NX object for scripts: a user
// attribute, an expression, an item of a part's file information ("CreateDate", "SaveDate",
// "Author", "Version"), the catalogue's part identity ("MIdent") or a part-family attribute;
// with its data record parameterDataS and describeUserAttribute.
#pragma once

#include "proxy/attributes/attributeImplT.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXObject.h"
#include "uf_defs.h"

#include <cstdint>
#include <vector>

namespace KivoCadProxies::UGNX {

class ParameterParameter;

/// Value kinds of parameterDataS::type.
enum parameterKindE : int32_t {
    parameterKindNone = 0,    // no kind: type and value fail
    parameterKindInteger = 1, // "SINT", an integer
    parameterKindReal = 2,    // "DOUBLE", a double
    parameterKindTime = 3,    // "STRING", text
    parameterKindNull = 4,    // "UNKNOWN", text
    parameterKindString = 5,  // "STRING", text
    parameterKindText = 7,    // "STRING", text (no NX type maps to it)
    parameterKindBoolean = 8, // "BOOL", a boolean
};

/// One named value as the owner describes it; copied whole.
struct parameterDataS {
    mzComStringC name;         // as the script sees it
    int32_t type = 0;          // the value kind
    mzComStringC value;        // the value as text
    tag_t owner = NULL_TAG;    // the NX object carrying it: the part, or the feature
    bool isExpression = false; // an NX expression of the part named name
};

/// The attribute over a data record, an owner and a class. Reads NX again on GetValue unless
/// its value is fixed: the part identity, a class with "FAMILY" and "SPECIAL", and any value
/// after a successful family-table or user-attribute write. SetValue writes the family table
/// (a family attribute), the expression's right-hand side (then an "UpdAttr" update) or the
/// user attribute, and keeps the new text only after NX took it; it answers 0 without writing
/// for an invalid or read-only attribute and for a family row or column NX does not have.
/// The details ("Units", "Category", "Expression") are made on the first GetAttributes and
/// kept while all of them live. Every failure throws cadExceptionC {-1, "Proxies", text}. Reference
/// counted; NX's thread.
class ParameterAttribute : public nxAttributeC {
public:
    ParameterAttribute(const ProxyPtrT<cadObjectC>& owner, const parameterDataS& data,
                       int32_t attributeClass);

    /// A copy of the data record.
    parameterDataS native() const { return m_data; }

    ProxyPtrT<cadObjectC> onGetOwner() override { return m_owner; }
    /// Drops the kept details when detail is one of them: a detail calls it when it ends, so
    /// that an attribute and its details, which hold it, never keep each other alive (the next
    /// GetAttributes makes new ones).
    void forgetDetail(const ParameterParameter* detail);

protected:
    bool onIsValid() override;
    mzComStringC onGetName() override { return m_data.name; }
    mzComVariantArrayC onGetAttributes() override; // ParameterAttribute_details.cpp
    int32_t onGetAttributeClass() override { return m_attributeClass; }
    /// By kind; kind 0 throws "Couldn't retrieve parameter type.".
    int32_t onGetAttributeType() override;
    /// ParameterAttribute_write.cpp; NX's failure throws name + ": Couldn't retrieve read only
    /// status: " + NX's message.
    bool onIsReadOnly() override;
    mzComVariantC onGetValue() override;
    /// ParameterAttribute_write.cpp.
    int32_t onSetValue(mzComVariantC value) override;

private:
    void refreshFileInformation();
    void refreshExpression();
    void refreshUserAttribute();
    int32_t writeFamilyAttribute(NXOpen::NXObject* object, const mzComStringC& text);
    void writeExpression(NXOpen::NXObject* object, const mzComStringC& text);
    void writeUserAttribute(NXOpen::NXObject* object, const mzComStringC& text);
    NXOpen::NXObject* writeTarget();
    void buildDetails();

    ProxyPtrT<cadObjectC> m_owner;
    int32_t m_attributeClass;
    bool m_valueFixed = false;
    bool m_detailsBuilt = false;
    std::vector<ParameterParameter*> m_details; // not counted: each detail counts this

    parameterDataS m_data;
};

/// The record of an NX user attribute of object: title, kind and value text by NX type (null
/// kind 4 ""; boolean 8 "0"/"1"; integer 1 decimal; real 2 with 14 decimals; time 3 as NX
/// gives it; string and reference 5, where a title containing "KIVOPARTIDENT" becomes "MIdent"
/// with the identity's MIDENT text when the object's part identity reads and holds one, else
/// keeps its title with an empty value). Throws "Attribute type not supported" for another NX
/// type.
parameterDataS describeUserAttribute(const NXOpen::NXObject::AttributeInformation& information,
                                     NXOpen::NXObject* object);

/// The part identity's MIDENT text of the tag (its KIVOPARTIDENT record) into ident; false when
/// the tag has no identity record or the record holds no MIDENT.
bool partIdentityOf(tag_t tag, mzComStringC& ident);

/// The file information of the part's history that name stands for: "CreateDate" the time of
/// the last event (the oldest), "SaveDate" and "Author" the time and user of the second event
/// (the only one when there is one), an empty text as "<unknown>"; "Version" the first
/// event's version in decimals. Empty for another name or a part without history.
mzComStringC fileInformationText(NXOpen::BasePart& part, const mzComStringC& name);

/// The text of a "Point" or "Vector" expression's value: word + "(x,y,z)", each coordinate
/// with 9 decimals.
mzComStringC tripleValueText(const char* word, double x, double y, double z);

/// The value part of an expression's right-hand side: the text before its first "//" (the whole
/// text without one), trailing blanks cut.
mzComStringC expressionValueText(const mzComStringC& rightHandSide);

/// The expression of that name in the part that owns object (the part itself for a part); null
/// when there is no owning part. NX's error for a missing expression passes.
NXOpen::Expression* expressionOfOwner(NXOpen::NXObject* object, const mzComStringC& name);

/// Has NX update the model to a new visible undo mark "UpdAttr", which is deleted again (an
/// attribute change that drives features). NX's errors pass.
void updateModelToAttributeMark();

} // namespace KivoCadProxies::UGNX
