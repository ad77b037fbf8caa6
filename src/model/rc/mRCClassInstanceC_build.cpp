// Building an instance from its class definition: NAME, the property values, then one nested
// instance per instantiated base class; and creating an instance by class name (see
// mRCClassInstanceC.h).

#include "model/rc/mRCClassInstanceC.h"

#include "model/rc/internal/rcBuildContextC.h"
#include "model/rc/internal/rcFields.h"
#include "model/rc/mRCClassDefinitionC.h"
#include "model/rc/mRCClassInstanceBaseClassesC.h"
#include "model/rc/mRCClassInstancePropertyListBaseC.h"

namespace {

// The definition of an entry's base class when it is to be built: its modifier is 0 (or has no
// value) and the container holds the class; else an empty definition.
mRCClassDefinitionC instantiatedBase(mRCBaseClassDefinitionEntryC& entry,
                                     const metaObjectC& container) {
    if (entry.getItemModifier().getInt() != 0) {
        return mRCClassDefinitionC();
    }
    mRCClassDefinitionC base =
        mRCClassDefinitionC::findDefinition(container, rcFields::nameOf(entry));
    if (!base.isClassDefinition()) {
        return mRCClassDefinitionC();
    }
    return base;
}

// Builds the bases of the definition into the instance, in entry order.
void buildBases(mRCClassInstanceC& instance, mRCClassDefinitionC& definition,
                const metaObjectC& container, rcBuildContextC& context) {
    mRCBaseClassDefinitionEntriesC entries = definition.getBaseClasses();
    // Counted again after each entry: a container that is the definition's own tree may grow.
    for (int32_t i = 0; i < entries.count(); ++i) {
        mRCBaseClassDefinitionEntryC entry = entries.entryAt(i);
        mRCClassDefinitionC base = instantiatedBase(entry, container);
        if (base.hasNode() == 0) {
            continue;
        }
        const rcNestingChainC::refusalE refusal = context.chain().refusalFor(base.getNodeHandle());
        if (refusal != rcNestingChainC::refusalE::None) {
            context.reportLeftOut(rcFields::nameOf(base), refusal, false);
            continue;
        }
        mRCClassInstanceC baseInstance = instance.getBaseClasses().addInstance();
        rcBuild::buildInstance(baseInstance, base, container, context);
    }
}

} // namespace

void rcBuild::buildInstance(mRCClassInstanceC& instance, mRCClassDefinitionC& definition,
                            const metaObjectC& container, rcBuildContextC& context) {
    if (instance.hasNode() == 0) {
        return;
    }
    const rcNestingScopeC scope(context.chain(), definition.getNodeHandle());
    if (!scope.entered()) {
        context.reportLeftOut(rcFields::nameOf(definition), scope.refusal(), false);
        return;
    }
    rcFields::writeText(instance, rcFields::kName, rcFields::nameOf(definition));
    mRCClassInstancePropertiesC properties = instance.getProperties();
    buildProperties(properties, definition.getProperties(), container, context);
    buildBases(instance, definition, container, context);
}

bool rcBuild::createInstance(const metaObjectC& container, const mzComStringC& className,
                             mRCClassInstanceC& out, rcBuildContextC& context) {
    mRCClassDefinitionC definition = mRCClassDefinitionC::findDefinition(container, className);
    if (definition.hasNode() == 0) {
        return false;
    }
    const rcNestingChainC::refusalE refusal =
        context.chain().refusalFor(definition.getNodeHandle());
    if (refusal != rcNestingChainC::refusalE::None) {
        context.reportLeftOut(className, refusal, false);
        return false;
    }
    out.bindNode(mRCClassInstanceC::newFreeInstance(0).getNodeHandle(), 1);
    buildInstance(out, definition, container, context);
    return true;
}

void mRCClassInstanceC::buildFromDefinition(mRCClassDefinitionC& definition,
                                            const metaObjectC& container) {
    rcBuildContextC context;
    rcBuild::buildInstance(*this, definition, container, context);
}

bool mRCClassInstanceC::createClassInstance(const metaObjectC& container,
                                            const mzComStringC& className, mRCClassInstanceC& out) {
    rcBuildContextC context;
    return rcBuild::createInstance(container, className, out, context);
}
