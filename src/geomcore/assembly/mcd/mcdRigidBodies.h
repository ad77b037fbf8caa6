// The rigid bodies of an assembly's top-level components and its base proxy object, the
// objects the joints of the assembly connect; made in NX's work part (the assembly being built).
#pragma once

namespace NXOpen {
namespace Assemblies {
class Component;
}
namespace Mechatronics {
class ProxyObject;
class RigidBody;
} // namespace Mechatronics
} // namespace NXOpen

/// The rigid body of the component's solid bodies (their occurrences in the component), named
/// mcdRigidBodyName, mass 1, inertias 1 (Ixx, Iyy, Izz) and 0, mass centre (1, 1, 1), oriented as
/// the component. A rigid body of the work part already carrying that name is answered unchanged.
/// Null when the component's part is not loaded or has no bodies, and after a level-25 creation
/// warning when NX refuses the commit. Other NX failures throw NXException.
NXOpen::Mechatronics::RigidBody*
createRigidBodyFromComponent(NXOpen::Assemblies::Component* component);
/// The base proxy object "BASE_" + identifier of the root's display name (of the work part's
/// root component when root is null), with one Boolean parameter "false" (id 1000, maximum id
/// 1001). One of the work part already carrying that name is answered unchanged. Null without a
/// work part; NX failures throw NXException.
NXOpen::Mechatronics::ProxyObject* createBaseProxyObject(NXOpen::Assemblies::Component* root);
