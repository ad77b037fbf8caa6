// The mechatronics collections of a part (Part::PhysicsManager, Part::ProxyObjectCollection,
// Part::GanttCollection): each makes the builders of its kind (the caller destroys them) and
// finds and iterates its objects (McdObjects.h).
#pragma once

#include "McdBuilders.h"
#include "McdObjects.h"

#include <memory>

namespace NXOpen {
namespace Mechatronics {

#define NX_MCD_COLLECTION(Collection, Kind, Builder)                                               \
    class Collection : public McdCollection {                                                      \
    public:                                                                                        \
        explicit Collection(tag_t part) : McdCollection(part, Kind) {}                             \
        /* existing: editing an object is not built (non-null throws NX_ERR_INVALID_ARGUMENT). */  \
        Builder* Create##Builder(NXObject* existing);                                              \
    };
NX_MCD_COLLECTION(RigidBodyCollection, "RigidBody", RigidBodyBuilder)
NX_MCD_COLLECTION(FixedJointCollection, "FixedJoint", FixedJointBuilder)
NX_MCD_COLLECTION(HingeJointCollection, "HingeJoint", HingeJointBuilder)
NX_MCD_COLLECTION(SlidingJointCollection, "SlidingJoint", SlidingJointBuilder)
NX_MCD_COLLECTION(CylindricalJointCollection, "CylindricalJoint", CylindricalJointBuilder)
NX_MCD_COLLECTION(PositionControlCollection, "PositionControl", PositionControlBuilder)
NX_MCD_COLLECTION(GraphControlCollection, "GraphControl", GraphControlBuilder)
NX_MCD_COLLECTION(MotionProfileCollection, "MotionProfile", MotionProfileBuilder)
NX_MCD_COLLECTION(SignalAdapterCollection, "SignalAdapter", SignalAdapterBuilder)
NX_MCD_COLLECTION(TransportSurfaceCollection, "TransportSurface", TransportSurfaceBuilder)
NX_MCD_COLLECTION(CollisionBodyCollection, "CollisionBody", CollisionBodyBuilder)
NX_MCD_COLLECTION(CollisionSensorCollection, "CollisionSensor", CollisionSensorBuilder)
NX_MCD_COLLECTION(DistanceSensorCollection, "DistanceSensor", DistanceSensorBuilder)
#undef NX_MCD_COLLECTION

class AdapterSignalCollection : public McdCollection {
public:
    explicit AdapterSignalCollection(tag_t part) : McdCollection(part, "AdapterSignal") {}
};

class ProxyObjectCollection : public McdCollection {
public:
    explicit ProxyObjectCollection(tag_t part) : McdCollection(part, "ProxyObject") {}
    /* existing: editing is not built (non-null throws NX_ERR_INVALID_ARGUMENT). */
    ProxyObjectBuilder* CreateProxyObjectBuilder(NXObject* existing);
    /* Owned by the collection (kept until the session ends). */
    ProxyObjectParameterBuilder* CreateProxyObjectParameterBuilder();

private:
    std::vector<std::unique_ptr<ProxyObjectParameterBuilder>> m_parameters;
};

class GanttCollection : public McdCollection {
public:
    explicit GanttCollection(tag_t part) : McdCollection(part, "GanttOperation") {}
    GanttOperationBuilder* CreateGanttOperationBuilder(NXObject* existing);
    /* Owned by the collection (kept until the session ends). */
    GanttOperationParameterBuilder* CreateGanttOperationParameterBuilder();

private:
    std::vector<std::unique_ptr<GanttOperationParameterBuilder>> m_parameters;
};

class PMNavFolderObjectCollection : public McdCollection {
public:
    explicit PMNavFolderObjectCollection(tag_t part) : McdCollection(part, "PMNavFolderObject") {}
    /* A new folder of that name. */
    PMNavFolderObject* Create(const NXString& name);
};

class PhysicsManager {
public:
    explicit PhysicsManager(tag_t part)
        : m_rigidBodies(part), m_fixed(part), m_hinge(part), m_sliding(part), m_cylindrical(part),
          m_positions(part), m_graphs(part), m_profiles(part), m_adapters(part), m_signals(part),
          m_transport(part), m_collisionBodies(part), m_collisionSensors(part),
          m_distanceSensors(part), m_folders(part) {}

    RigidBodyCollection* RigidBodies() { return &m_rigidBodies; }
    FixedJointCollection* FixedJoints() { return &m_fixed; }
    HingeJointCollection* HingeJoints() { return &m_hinge; }
    SlidingJointCollection* SlidingJoints() { return &m_sliding; }
    CylindricalJointCollection* CylindricalJoints() { return &m_cylindrical; }
    PositionControlCollection* PositionControls() { return &m_positions; }
    GraphControlCollection* GraphControls() { return &m_graphs; }
    MotionProfileCollection* MotionProfiles() { return &m_profiles; }
    SignalAdapterCollection* SignalAdapters() { return &m_adapters; }
    AdapterSignalCollection* AdapterSignals() { return &m_signals; }
    Mechatronics::TransportSurfaceCollection* TransportSurfaceCollection() { return &m_transport; }
    Mechatronics::CollisionBodyCollection* CollisionBodyCollection() { return &m_collisionBodies; }
    Mechatronics::CollisionSensorCollection* CollisionSensorCollection() {
        return &m_collisionSensors;
    }
    Mechatronics::DistanceSensorCollection* DistanceSensorCollection() {
        return &m_distanceSensors;
    }
    PMNavFolderObjectCollection* PMNavFolderObject() { return &m_folders; }

private:
    RigidBodyCollection m_rigidBodies;
    FixedJointCollection m_fixed;
    HingeJointCollection m_hinge;
    SlidingJointCollection m_sliding;
    CylindricalJointCollection m_cylindrical;
    PositionControlCollection m_positions;
    GraphControlCollection m_graphs;
    MotionProfileCollection m_profiles;
    SignalAdapterCollection m_adapters;
    AdapterSignalCollection m_signals;
    Mechatronics::TransportSurfaceCollection m_transport;
    Mechatronics::CollisionBodyCollection m_collisionBodies;
    Mechatronics::CollisionSensorCollection m_collisionSensors;
    Mechatronics::DistanceSensorCollection m_distanceSensors;
    PMNavFolderObjectCollection m_folders;
};

} // namespace Mechatronics
} // namespace NXOpen
