// The names shared by the rigid bodies, proxy objects, joints and controls of an assembly.
#include "geomcore/assembly/mcd/mcdNames.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugtools.h"

#include "NXOpen/Assemblies/Component.h"

namespace {

// NX's component journal identifiers start with "COMPONENT " (ten characters).
constexpr int32_t kJournalPrefixLength = 10;
constexpr int32_t kNumberDecimals = 14;

} // namespace

mzComStringC mcdComponentIdentifier(const NXOpen::Assemblies::Component* component) {
    if (component == nullptr) {
        return mzComStringC();
    }
    mzComStringC text = NXStr2Str(component->JournalIdentifier());
    (void)text.remove(0, kJournalPrefixLength);
    return makeNXIdentifier(text.trimmed());
}

mzComStringC mcdRigidBodyName(const NXOpen::Assemblies::Component* component) {
    return NXStr2Str(makeNXObjectName("RB_" + mcdComponentIdentifier(component)));
}

mzComStringC mcdBaseProxyText(const mzComStringC& displayName) {
    return "BASE_" + makeNXIdentifier(displayName);
}

mzComStringC mcdLookupText(const char* kind, const mzComStringC& name) {
    return mzComStringC(kind) + "[" + name + "]";
}

mzComStringC mcdNumberText(double value) {
    return mzComStringC::number(value, 'f', kNumberDecimals);
}
