// The rigid bodies of the top-level components, the base proxy object and the step of the
// ASSEMBLY command that makes them (optionally inside the assembly's mechatronics folder).
#include "geomcore/assembly/mcd/mcdRigidBodies.h"

#include "geomcore/assembly/asmMechatronics.h"
#include "geomcore/assembly/mcd/mcdNames.h"
#include "geomcore/assembly/mcd/mcdSupport.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Mechatronics/PhysicsManager.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/SmartObject.h"

#include <memory>
#include <vector>

namespace {

using NXOpen::Assemblies::Component;
namespace Mechatronics = NXOpen::Mechatronics;

constexpr int kProxyBuilderType = 1;
constexpr int kProxyAttributeType = 0;
// The only parameter gets id 1000 and the builder the maximum 1001; keep the two in step when
// changing either.
constexpr int kProxyParameterId = 1000;
constexpr int kProxyMaxParameterId = 1001;

// The first object of the collection whose name is the given one (names compare exactly).
template <class Object>
Object* findNamed(Mechatronics::McdCollection& collection, const mzComStringC& name) {
    // The first object with the name ends the search, even when it is of another type; the cast
    // then answers null, as if nothing had been found.
    for (Mechatronics::McdObject* object : collection) {
        if (NXStr2Str(object->Name()) == name) {
            return dynamic_cast<Object*>(object);
        }
    }
    return nullptr;
}

// The solid bodies of the component's part as the component shows them.
std::vector<NXOpen::NXObject*> solidOccurrences(const Component& component, NXOpen::Part& part) {
    std::vector<NXOpen::NXObject*> solids;
    // The part's own bodies are prototypes. The rigid body is made in the work part, so it needs
    // their occurrences under this component. Bodies without an occurrence and sheet bodies are
    // left out, so the list may be empty.
    for (NXOpen::Body* body : part.Bodies()->ToArray()) {
        auto* occurrence = dynamic_cast<NXOpen::Body*>(component.FindOccurrence(body));
        if (occurrence != nullptr && occurrence->IsSolidBody()) {
            solids.push_back(occurrence);
        }
    }
    return solids;
}

// Fixed values, not computed from the geometry: mass 1, the three moments 1 and the three products
// 0, the same for small and large parts.
void setMassProperties(Mechatronics::RigidBodyBuilder& builder) {
    builder.InertiaIxx()->SetValue(1.0);
    builder.InertiaIyy()->SetValue(1.0);
    builder.InertiaIzz()->SetValue(1.0);
    builder.InertiaIxy()->SetValue(0.0);
    builder.InertiaIxz()->SetValue(0.0);
    builder.InertiaIyz()->SetValue(0.0);
    builder.Mass()->SetValue(1.0);
}

void setPlacement(Mechatronics::RigidBodyBuilder& builder, NXOpen::Part& work,
                  const Component& component) {
    // The mass centre is the fixed point (1, 1, 1) of the work part, wherever the component
    // stands; only the coordinate system below follows the component's position.
    builder.SetMassCenterPoint(work.Points()->CreatePoint(NXOpen::Point3d{1.0, 1.0, 1.0}));
    NXOpen::Point3d origin;
    NXOpen::Matrix3x3 orientation;
    component.GetPosition(origin, orientation);
    NXOpen::CartesianCoordinateSystem* frame =
        work.CoordinateSystems()->CreateCoordinateSystem(origin, orientation, false);
    // The coordinate system is an object of the work part in its own right, so it is hidden to
    // keep one from showing for each component.
    frame->SetVisibility(NXOpen::SmartObject::VisibilityOptionInvisible);
    builder.SetOrientation(frame);
}

Mechatronics::RigidBody* commitRigidBody(NXOpen::Part& work, NXOpen::Part& part,
                                         Component& component, const mzComStringC& name) {
    mcdBuilderScopeT<Mechatronics::RigidBodyBuilder> builder(
        work.PhysicsManager()->RigidBodies()->CreateRigidBodyBuilder(nullptr));
    builder->SetName(Str2NXStr(name));
    for (NXOpen::NXObject* solid : solidOccurrences(component, part)) {
        builder->Geometry()->Add(solid);
    }
    setMassProperties(*builder.get());
    setPlacement(*builder.get(), work, component);
    // Only the commit is guarded. A refused body is told and answered as null, so the loop over
    // the components goes on with the next one; NX failures in the set-up above reach the caller.
    try {
        return dynamic_cast<Mechatronics::RigidBody*>(builder->Commit());
    } catch (const NXOpen::NXException& error) {
        const mzComStringC leaf = NXStr2Str(part.Leaf());
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Geometry engine; part '" + leaf + "'",
                            mzComStringC("Unable to create a rigid body from part \"%1\". "
                                         "Reason: %2")
                                .arg(leaf)
                                .arg(utf8ToString(error.Message())));
        return nullptr;
    }
}

// Answers the root's own part only when that part has an assembly with a root component; otherwise
// the work part. The null checks run from left to right, so their order matters.
NXOpen::Part* contextPart(Component* root, NXOpen::Part* work) {
    auto* part = root != nullptr ? dynamic_cast<NXOpen::Part*>(root->Prototype()) : nullptr;
    if (part == nullptr || part->ComponentAssembly() == nullptr ||
        part->ComponentAssembly()->RootComponent() == nullptr) {
        return work;
    }
    return part;
}

// The proxy object is made in the work part, but its parameter and the parameter's expression in
// the context part. The two can differ when the root's prototype is not the work part.
Mechatronics::ProxyObject* commitBaseProxy(NXOpen::Part& work, NXOpen::Part& context,
                                           const mzComStringC& text) {
    mcdBuilderScopeT<Mechatronics::ProxyObjectBuilder> builder(
        work.ProxyObjectCollection()->CreateProxyObjectBuilder(nullptr));
    builder->SetBuilderType(kProxyBuilderType);
    builder->SetProxyObjectName(makeNXObjectName(text));
    builder->SetContext(&context);
    // Empties the new builder's list first, so that the parameter appended below is the only one.
    builder->ParameterList()->Clear(0);
    Mechatronics::ProxyObjectParameterBuilder* parameter =
        context.ProxyObjectCollection()->CreateProxyObjectParameterBuilder();
    // The attribute takes the text as it is, while the object's name above goes through
    // makeNXObjectName; the two can therefore differ.
    parameter->SetAttrName(Str2NXStr(text));
    parameter->SetAttrType(kProxyAttributeType);
    // A right-hand side alone: NX names the new expression itself.
    parameter->SetBoolValue(context.Expressions()->CreateExpression("Boolean", "false"));
    parameter->SetParamId(kProxyParameterId);
    builder->ParameterList()->Append(parameter);
    builder->SetMaxParamId(kProxyMaxParameterId);
    return dynamic_cast<Mechatronics::ProxyObject*>(builder->Commit());
}

// The assembly's folder of that name, made when the part has none yet (a second run reuses it).
Mechatronics::PMNavFolderObject* assemblyFolder(NXOpen::Part& work, const mzComStringC& name) {
    Mechatronics::PMNavFolderObjectCollection* folders = work.PhysicsManager()->PMNavFolderObject();
    if (auto* found = findNamed<Mechatronics::PMNavFolderObject>(*folders, name)) {
        return found;
    }
    return folders->Create(Str2NXStr(name));
}

// Makes one rigid body per direct child of the root, then the base proxy, then moves them into the
// folder if asked, and updates last. Deeper components get no body of their own here. Without a
// root only the proxy is made.
int rigidBodiesBody(NXOpen::Assemblies::ComponentAssembly& theAsm, bool enableMCDContainers) {
    // Set before anything is made, because the update at the end runs against this mark. Its
    // destructor deletes it on each way out, which does not undo the objects already made.
    mcdSessionMarkC mark(mzComStringC("Create rigid bodies"));
    Component* root = theAsm.RootComponent();
    std::vector<NXOpen::NXObject*> made;
    if (root != nullptr) {
        for (Component* child : root->GetChildren()) {
            // Components that give no body are skipped, so the list handed to MoveObjects holds no
            // null. Bodies reused from an earlier run are in it too and are moved again.
            if (NXOpen::NXObject* body = createRigidBodyFromComponent(child)) {
                made.push_back(body);
            }
        }
    }
    if (NXOpen::NXObject* proxy = createBaseProxyObject(root)) {
        made.push_back(proxy);
    }
    NXOpen::Part* work = mcdWorkPart();
    if (enableMCDContainers && work != nullptr && root != nullptr) {
        assemblyFolder(*work, NXStr2Str(root->DisplayName()))->MoveObjects(made);
    }
    // The update runs while the mark still exists; the mark is deleted only after the result has
    // been taken.
    return mark.update();
}

} // namespace

// Checks, loads, looks for an existing body and only then builds. Null covers a missing component
// or work part, a part without bodies and a refused commit; callers skip it.
Mechatronics::RigidBody* createRigidBodyFromComponent(Component* component) {
    NXOpen::Part* work = mcdWorkPart();
    auto* part =
        component != nullptr ? dynamic_cast<NXOpen::Part*>(component->Prototype()) : nullptr;
    if (part == nullptr || work == nullptr) {
        return nullptr;
    }
    // Loading comes first, since a partly loaded part may not show its bodies. NX hands over the
    // load status, and the unique_ptr frees it.
    std::unique_ptr<NXOpen::PartLoadStatus> status(part->LoadFully());
    // Counts bodies of any kind; solidOccurrences picks out the solid ones later.
    if (part->Bodies()->ToArray().empty()) {
        return nullptr;
    }
    const mzComStringC name = mcdRigidBodyName(component);
    // Reuse by the name this step gives, so that a second run adds no second rigid body.
    if (auto* found =
            findNamed<Mechatronics::RigidBody>(*work->PhysicsManager()->RigidBodies(), name)) {
        return found;
    }
    return commitRigidBody(*work, *part, *component, name);
}

// Unlike the rigid bodies, a failed commit is not caught here: the NX exception goes on to the
// caller.
Mechatronics::ProxyObject* createBaseProxyObject(Component* root) {
    NXOpen::Part* work = mcdWorkPart();
    if (work == nullptr) {
        return nullptr;
    }
    NXOpen::Part* context = contextPart(root, work);
    // With a null root, contextPart has answered the work part, so this names the proxy after the
    // work part's own root component, if it has one.
    Component* named = root != nullptr ? root : context->ComponentAssembly()->RootComponent();
    const mzComStringC text =
        mcdBaseProxyText(named != nullptr ? NXStr2Str(named->DisplayName()) : mzComStringC());
    // Uses the same conversion as commitBaseProxy, so a second run finds the object under the name
    // it was given. The unconverted text is what gets passed on, as the attribute name needs it.
    const mzComStringC name = NXStr2Str(makeNXObjectName(text));
    if (auto* found = findNamed<Mechatronics::ProxyObject>(*work->ProxyObjectCollection(), name)) {
        return found;
    }
    return commitBaseProxy(*work, *context, text);
}

// Answers the result of NX's update, not the number of bodies made; components that were left out
// do not show in it.
int createRigidBodiesFromAsmComponents(NXOpen::Assemblies::ComponentAssembly& theAsm,
                                       bool enableMCDContainers) {
    return UG_PUBLIC_FUNCTION("createRigidBodiesFromAsmComponents(theAsm, enableMCDContainers)",
                              rigidBodiesBody(theAsm, enableMCDContainers));
}
