// Building the property values of an instance from a definition's property list: one record per
// definition property, holding its defaults, with nested instances for class-valued properties
// and element lists for arrays (see mRCClassInstancePropertyListBaseC.h).

#include "model/rc/mRCClassInstancePropertyListBaseC.h"

#include "model/rc/internal/rcBuildContextC.h"
#include "model/rc/internal/rcFields.h"
#include "model/rc/mRCClassInstanceC.h"

namespace {

// The element kind of an array in the instance, by the definition's kind: the first row whose
// definition keyword equals the TYPE decides.
struct arrayTypeRowS {
    const char* m_definition;
    const char* m_instance;
};

const arrayTypeRowS kArrayTypes[] = {
    {"RCDPD", "RCIPD"},
    {"RCDPS", "RCIPS"},
    {"RCDPCLASS", "RCIPCLASS"},
    {"RCDPA", "RCIPA"},
};

mzComStringC instanceArrayType(const mzComStringC& definitionType) {
    for (const arrayTypeRowS& row : kArrayTypes) {
        if (definitionType == mzComStringC(row.m_definition)) {
            return mzComStringC(row.m_instance);
        }
    }
    return mzComStringC();
}

using propertyBuilderT = void (*)(mRCClassInstancePropertyListBaseC& list,
                                  mRCClassDefinitionPropertyC& definition,
                                  const metaObjectC& container, rcBuildContextC& context);

// A new record with the tag appended at the end of the list, its NAME that of the definition.
metaObjectC appendRecord(mRCClassInstancePropertyListBaseC& list, const mzComStringC& tag,
                         mRCClassDefinitionPropertyC& definition) {
    metaObjectC record(list.mRCClassInstancePropertyListT::addChild(tag), 0);
    rcFields::writeText(record, rcFields::kName, rcFields::nameOf(definition));
    return record;
}

void buildDouble(mRCClassInstancePropertyListBaseC& list, mRCClassDefinitionPropertyC& definition,
                 const metaObjectC& /*container*/, rcBuildContextC& /*context*/) {
    metaObjectC record = appendRecord(list, mRCClassInstanceDoublePropertyC::keyword(), definition);
    mRCClassDefinitionDoublePropertyC property(definition, -1);
    rcFields::writeDouble(record, rcFields::kValue, property.getDefaultValue());
}

void buildString(mRCClassInstancePropertyListBaseC& list, mRCClassDefinitionPropertyC& definition,
                 const metaObjectC& /*container*/, rcBuildContextC& /*context*/) {
    metaObjectC record = appendRecord(list, mRCClassInstanceStringPropertyC::keyword(), definition);
    mRCClassDefinitionStringPropertyC property(definition, -1);
    rcFields::writeText(record, rcFields::kValue, property.getDefaultValue());
}

void buildClass(mRCClassInstancePropertyListBaseC& list, mRCClassDefinitionPropertyC& definition,
                const metaObjectC& container, rcBuildContextC& context) {
    mRCClassInstanceClassPropertyC record(
        appendRecord(list, mRCClassInstanceClassPropertyC::keyword(), definition), -1);
    mRCClassDefinitionClassPropertyC property(definition, -1);
    // The value is built apart and copied in: the temporary instance's node goes with it.
    mRCClassInstanceC value;
    if (rcBuild::createInstance(container, property.getClassName(), value, context)) {
        record.setInstance(value);
    }
}

void buildArray(mRCClassInstancePropertyListBaseC& list, mRCClassDefinitionPropertyC& definition,
                const metaObjectC& container, rcBuildContextC& context) {
    mRCClassInstanceArrayPropertyC record(
        appendRecord(list, mRCClassInstanceArrayPropertyC::keyword(), definition), -1);
    mRCClassDefinitionArrayPropertyC property(definition, -1);
    const mzComStringC type = property.getType();
    record.setType(instanceArrayType(type));
    if (type == mRCClassDefinitionClassPropertyC::keyword()) {
        record.setSubType(property.getSubType());
    }
    const rcNestingScopeC scope(context.chain(), property.getNodeHandle());
    if (!scope.entered()) {
        context.reportLeftOut(rcFields::nameOf(property), scope.refusal(), true);
        return;
    }
    mRCClassInstanceArrayDataC elements = record.getArrayData();
    rcBuild::buildProperties(elements, property.getArrayData(), container, context);
}

// The builders by definition kind, tested in this order; the first matching tag decides.
struct propertyKindRowS {
    const char* m_tag;
    propertyBuilderT m_build;
};

const propertyKindRowS kPropertyKinds[] = {
    {"RCDPD", buildDouble},
    {"RCDPS", buildString},
    {"RCDPCLASS", buildClass},
    {"RCDPA", buildArray},
};

propertyBuilderT builderFor(const mRCClassDefinitionPropertyC& definition) {
    for (const propertyKindRowS& row : kPropertyKinds) {
        if (definition.hasTag(mzComStringC(row.m_tag)) != 0) {
            return row.m_build;
        }
    }
    return nullptr;
}

} // namespace

void rcBuild::buildProperties(mRCClassInstancePropertyListBaseC& list,
                              const mRCClassDefinitionPropertyListT& definitions,
                              const metaObjectC& container, rcBuildContextC& context) {
    if (list.hasNode() == 0) {
        return;
    }
    const int32_t count = definitions.count();
    for (int32_t i = 0; i < count; ++i) {
        mRCClassDefinitionPropertyC definition = definitions.at(i);
        const propertyBuilderT build = builderFor(definition);
        if (build != nullptr) {
            build(list, definition, container, context);
        }
    }
}

void mRCClassInstancePropertyListBaseC::buildFromDefinition(
    const mRCClassDefinitionPropertyListT& definitions, const metaObjectC& container) {
    rcBuildContextC context;
    rcBuild::buildProperties(*this, definitions, container, context);
}
