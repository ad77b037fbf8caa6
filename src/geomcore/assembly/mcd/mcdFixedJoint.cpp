// The fixed joint between two components' rigid bodies, or between a component's rigid body and
// the assembly's base proxy object.
#include "geomcore/assembly/mcd/mcdJoints.h"
#include "geomcore/assembly/mcd/mcdNames.h"
#include "geomcore/assembly/mcd/mcdSupport.h"

#include "buildercommon/nxText.h"
#include "buildercommon/undoMarkC.h"

#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Mechatronics/PhysicsManager.h"
#include "NXOpen/NXException.h"
#include "NXOpen/SmartObject.h"
#include "uf_obj.h"
#include "uf_undo.h"

namespace {

using NXOpen::Assemblies::Component;
namespace Mechatronics = NXOpen::Mechatronics;

// The C interface's type of rigid bodies.
constexpr int kRigidBodyType = 91;

bool belongsTo(const NXOpen::NXObject* rigidBody, const Component* component) {
    return rigidBody != nullptr && rigidBody->OwningComponent() == component;
}

// The rigid body named for the component that the component owns; the name may be shared by
// rigid bodies of other components (NX finds occurrences too), so the search goes on by name
// and type. Null when none of them is the component's: a joint on another component's rigid
// body would be wrong.
NXOpen::NXObject* rigidBodyOf(NXOpen::Part& work, Component* component) {
    const mzComStringC name = "RB_" + mcdComponentIdentifier(component);
    NXOpen::NXObject* found = nullptr;
    try {
        found = work.PhysicsManager()->RigidBodies()->FindObject(
            Str2NXStr(mcdLookupText("RigidBody", name)));
    } catch (const NXOpen::NXException&) {
        return nullptr;
    }
    const std::string text = name.toUtf8();
    tag_t next = found->Tag();
    while (!belongsTo(found, component)) {
        if (UF_OBJ_cycle_by_name_and_type(work.Tag(), text.c_str(), kRigidBodyType, true, &next) !=
                0 ||
            next == NULL_TAG) {
            return nullptr;
        }
        found = dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(next));
    }
    return found;
}

NXOpen::Part* owningPartOf(Component* component, NXOpen::Part* work) {
    auto* part =
        component != nullptr ? dynamic_cast<NXOpen::Part*>(component->OwningPart()) : nullptr;
    return part != nullptr ? part : work;
}

// Step 4 with no second component: the part's base proxy object; not found, no base.
void setProxyBase(Mechatronics::FixedJointBuilder& builder, NXOpen::Part& part) {
    try {
        Component* root = part.ComponentAssembly()->RootComponent();
        const mzComStringC display = root != nullptr ? NXStr2Str(root->DisplayName()) : "";
        builder.SetBase(part.ProxyObjectCollection()->FindObject(
            Str2NXStr(mcdLookupText("ProxyObject", mcdBaseProxyText(display)))));
    } catch (const NXOpen::NXException&) {
        // A joint without base still holds the component in place.
    }
}

// Step 4 with a second component: its rigid body, and its identifier in the name.
void setComponentBase(Mechatronics::FixedJointBuilder& builder, NXOpen::Part& work,
                      Component* toObj, mzComStringC& name) {
    try {
        NXOpen::NXObject* base = rigidBodyOf(work, toObj);
        if (base == nullptr) {
            return;
        }
        builder.SetBase(base);
        name += mcdComponentIdentifier(toObj) + "_to_";
    } catch (const NXOpen::NXException&) {
        // No base; the name stays "Fix_".
    }
}

NXOpen::NXObject* buildFixedJoint(NXOpen::Part& work, Component* fromObj, Component* toObj) {
    NXOpen::Part* part = owningPartOf(fromObj, &work);
    mcdBuilderScopeT<Mechatronics::FixedJointBuilder> builder(
        part->PhysicsManager()->FixedJoints()->CreateFixedJointBuilder(nullptr));
    mzComStringC name("Fix_");
    if (toObj == nullptr) {
        setProxyBase(*builder.get(), *part);
    } else {
        setComponentBase(*builder.get(), work, toObj, name);
    }
    NXOpen::NXObject* attachment = rigidBodyOf(work, fromObj);
    if (attachment == nullptr) {
        return nullptr;
    }
    builder->SetAttachment(attachment);
    name += mcdComponentIdentifier(fromObj);
    builder->SetName(makeNXObjectName(name));
    NXOpen::Point3d origin;
    NXOpen::Matrix3x3 orientation;
    fromObj->GetPosition(origin, orientation);
    builder->SetFeedbackPoint(work.Points()->CreatePoint(origin));
    return builder->Commit();
}

NXOpen::NXObject* fixedJointBody(Component* fromObj, Component* toObj) {
    const undoMarkC mark;
    NXOpen::Part* work = mcdWorkPart();
    if (work == nullptr || fromObj == nullptr) {
        return nullptr;
    }
    try {
        return buildFixedJoint(*work, fromObj, toObj);
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Geometry engine",
                            "Joint creation failed: " + utf8ToString(error.Message()));
        if (mark.markId != 0) {
            (void)UF_UNDO_undo_to_mark(mark.markId, nullptr);
        }
        return nullptr;
    }
}

} // namespace

NXOpen::NXObject* createFixedJoint(Component* fromObj, Component* toObj) {
    return UG_PUBLIC_FUNCTION("createFixedJoint(fromObj, toObj)", fixedJointBody(fromObj, toObj));
}
