// Named objects with user attributes: the base of parts, expressions, units and displayable
// objects. Every failing method throws NXException.
#pragma once

#include "INXObject.h"
#include "NXString.h"
#include "TaggedObject.h"

#include <vector>

namespace NXOpen {

class BasePart;
class Expression;
class Unit;

class NXObject : public TaggedObject, public INXObject {
public:
    enum AttributeType {
        AttributeTypeInvalid = 0,
        AttributeTypeNull = 1,
        AttributeTypeBoolean = 2,
        AttributeTypeInteger = 3,
        AttributeTypeReal = 4,
        AttributeTypeString = 5,
        AttributeTypeTime = 6,
        AttributeTypeReference = 7,
        AttributeTypeAny = 100
    };

    // One attribute (or one element of an array attribute) as a value record.
    struct AttributeInformation {
        AttributeType Type = AttributeTypeInvalid;
        NXString Title;
        NXString Category;
        bool BooleanValue = false;
        int IntegerValue = 0;
        double RealValue = 0.0;
        NXString StringValue;
        NXString TimeValue;
        NXString ReferenceValue;
        bool Locked = false;
        bool ReservedSystem = false;
        NXOpen::Unit* Unit = nullptr;
        NXOpen::Expression* Expression = nullptr;
        bool Array = false;
        int ArrayElementIndex = -1;
    };

    using TaggedObject::TaggedObject;

    NXString Name() const override;
    /* Refuses names of more than 384 characters (a feature's names are checked harder). */
    virtual void SetName(const NXString& name);
    NXString JournalIdentifier() const override;
    BasePart* OwningPart() const override;
    /* True for object occurrences and components. */
    bool IsOccurrence() const override;
    /* An occurrence's prototype object, a component's part (nullptr while unloaded), else
       the object itself. */
    NXObject* Prototype() override;
    /* The component an occurrence is seen through (a component: its parent); nullptr for
       objects that are no occurrence. */
    NXObject* OwningComponent() const override;

    /* type AttributeTypeAny matches every type; index -1 means the whole attribute. */
    bool HasUserAttribute(const NXString& title, AttributeType type, int index) const;
    /* Throws NXException (attribute not found) when there is none. */
    AttributeInformation GetUserAttribute(const NXString& title, AttributeType type,
                                          int index) const;
    std::vector<AttributeInformation> GetUserAttributes() const;
    NXString GetStringUserAttribute(const NXString& title, int index) const;
    /* The value as text: reals as %.14g, booleans "TRUE"/"FALSE". */
    NXString GetUserAttributeAsString(const NXString& title, AttributeType type, int index) const;
    /* Creates or replaces the attribute; a locked one throws NX_ERR_ATTRIBUTE_LOCKED.
       index > 0 writes that element of an array attribute. */
    void SetUserAttribute(const NXString& title, int index, const NXString& value,
                          int updateOption);
    void SetUserAttribute(const NXString& title, int index, const char* value, int updateOption);
    void SetUserAttribute(const NXString& title, int index, int value, int updateOption);
    void SetUserAttribute(const NXString& title, int index, double value, int updateOption);
    void SetUserAttribute(const AttributeInformation& information, int updateOption);
    /* The objects the attributes come from: the object itself (no inheritance). */
    std::vector<NXObject*> GetUserAttributeSourceObjects();
};

} // namespace NXOpen
