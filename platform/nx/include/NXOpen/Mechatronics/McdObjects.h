// Mechatronics objects of a part, kept as their builders recorded them: rigid bodies (type
// UF_rigid_body_type), proxy objects, joints, controls, profiles, signals, Gantt operations,
// transport surfaces, collision bodies, sensors and folders (UF_stand_in_mcd_type). An object's
// journal identifier is its name; a collection finds it by "<Kind>[<name>]" and throws
// NX_ERR_MCD_OBJECT_NOT_FOUND when absent. inspect::mcdObjects lists them with their settings.
#pragma once

#include "../NXObject.h"

#include <vector>

namespace NXOpen {
namespace Mechatronics {

class McdObject : public NXObject {
public:
    using NXObject::NXObject;
    /* The name the object was committed with. */
    NXString JournalIdentifier() const override;
};

#define NX_MCD_OBJECT(Class)                                                                       \
    class Class : public McdObject {                                                               \
    public:                                                                                        \
        using McdObject::McdObject;                                                                \
    };
NX_MCD_OBJECT(ProxyObject)
NX_MCD_OBJECT(FixedJoint)
NX_MCD_OBJECT(HingeJoint)
NX_MCD_OBJECT(SlidingJoint)
NX_MCD_OBJECT(CylindricalJoint)
NX_MCD_OBJECT(PositionControl)
NX_MCD_OBJECT(GraphControl)
NX_MCD_OBJECT(MotionProfile)
NX_MCD_OBJECT(SignalAdapter)
NX_MCD_OBJECT(AdapterSignal)
NX_MCD_OBJECT(GanttOperation)
NX_MCD_OBJECT(TransportSurface)
NX_MCD_OBJECT(CollisionBody)
NX_MCD_OBJECT(CollisionSensor)
NX_MCD_OBJECT(DistanceSensor)
#undef NX_MCD_OBJECT

// A rigid body: made on bodies seen through a component, it is owned by that component.
class RigidBody : public McdObject {
public:
    using McdObject::McdObject;
    /* The component its first body is seen through, nullptr for bodies of the part itself. */
    NXObject* OwningComponent() const override;
};

// A folder of the physics navigator.
class PMNavFolderObject : public McdObject {
public:
    using McdObject::McdObject;
    /* Records the objects as the folder's members; a null entry throws
       NX_ERR_INVALID_ARGUMENT and records nothing. */
    void MoveObjects(const std::vector<NXObject*>& objects);
};

// The objects of one kind in a part, in creation order.
class McdCollection {
public:
    McdCollection(tag_t part, const char* kind) : m_part(part), m_kind(kind) {}

    /* "<Kind>[<name>]" ("RigidBody[RB_1]"); throws NX_ERR_MCD_OBJECT_NOT_FOUND when absent. */
    McdObject* FindObject(const NXString& journalIdentifier);
    /* Iteration over a copy taken by begin() and end(); begin() and end()
       give iterators of one copy in either order while the collection holds the same objects. */
    std::vector<McdObject*>::iterator begin();
    std::vector<McdObject*>::iterator end();

protected:
    tag_t Part() const { return m_part; }

private:
    tag_t m_part;
    const char* m_kind;
    std::vector<McdObject*> m_items;
};

} // namespace Mechatronics
} // namespace NXOpen
