// The builders of mechatronics objects: each records every setting in order (numbers as
// %.17g, points "x y z", objects "#<tag>"); values that are expressions (Mass, Speed, Offset
// ...) are expressions of the part made when first asked for, whose right-hand side is
// recorded at Commit exactly as the caller wrote it. Commit makes the object named by SetName
// (or the kind's own name setter), "<Kind>(<n>)" when unnamed.
#pragma once

#include "../Builder.h"
#include "../NXMathTypes.h"
#include "../NXString.h"
#include "../SelectObjectList.h"

#include <string>
#include <utility>
#include <vector>

namespace NXOpen {

class Expression;

namespace Mechatronics {

class McdBuilder : public Builder {
public:
    void SetName(const NXString& name) { RecordText("name", name.str()); }
    /* The settings so far, in order (expressions as their right-hand sides now). */
    std::vector<std::pair<std::string, std::string>> Settings() const;
    NXObject* Commit() override;

protected:
    McdBuilder(tag_t part, const char* kind, int type);
    void RecordText(const std::string& setting, const std::string& value);
    void RecordNumber(const std::string& setting, double value);
    void RecordObject(const std::string& setting, const NXObject* object);
    void RecordPoint(const std::string& setting, const Point3d& point);
    void RecordVector(const std::string& setting, const Vector3d& vector);
    Expression* ExpressionOf(const std::string& setting);

private:
    const char* m_kind;
    int m_type;
    std::vector<std::pair<std::string, std::string>> m_values;
    std::vector<std::pair<std::string, tag_t>> m_expressions;
};

#define NX_MCD_TEXT(Setter)                                                                        \
    void Setter(const NXString& v) {                                                               \
        RecordText(#Setter, v.str());                                                              \
    }
#define NX_MCD_INT(Setter)                                                                         \
    void Setter(int v) {                                                                           \
        RecordNumber(#Setter, v);                                                                  \
    }
#define NX_MCD_BOOL(Setter)                                                                        \
    void Setter(bool v) {                                                                          \
        RecordText(#Setter, v ? "true" : "false");                                                 \
    }
#define NX_MCD_REAL(Setter)                                                                        \
    void Setter(double v) {                                                                        \
        RecordNumber(#Setter, v);                                                                  \
    }
#define NX_MCD_OBJECT(Setter)                                                                      \
    void Setter(NXObject* v) {                                                                     \
        RecordObject(#Setter, v);                                                                  \
    }
#define NX_MCD_EXPRESSION(Getter)                                                                  \
    Expression* Getter() {                                                                         \
        return ExpressionOf(#Getter);                                                              \
    }

class RigidBodyBuilder : public McdBuilder {
public:
    explicit RigidBodyBuilder(tag_t part) : McdBuilder(part, "RigidBody", UF_rigid_body_type) {}
    NX_MCD_EXPRESSION(Mass)
    NX_MCD_EXPRESSION(InertiaIxx)
    NX_MCD_EXPRESSION(InertiaIyy)
    NX_MCD_EXPRESSION(InertiaIzz)
    NX_MCD_EXPRESSION(InertiaIxy)
    NX_MCD_EXPRESSION(InertiaIxz)
    NX_MCD_EXPRESSION(InertiaIyz)
    NX_MCD_OBJECT(SetMassCenterPoint)
    NX_MCD_OBJECT(SetOrientation)
    /* The bodies of the rigid body (recorded at Commit). */
    SelectNXObjectList* Geometry() { return &m_geometry; }
    NXObject* Commit() override;

private:
    SelectNXObjectList m_geometry;
};

class ProxyObjectParameterBuilder {
public:
    void SetAttrName(const NXString& name);
    void SetAttrType(int type);
    /* The value's expression (recorded by its tag). */
    void SetBoolValue(Expression* value);
    void SetParamId(int id);
    const std::vector<std::pair<std::string, std::string>>& Values() const { return m_values; }

private:
    std::vector<std::pair<std::string, std::string>> m_values;
};

class ProxyObjectParameterBuilderList {
public:
    void Clear(int) { m_items.clear(); }
    /* A null entry throws NX_ERR_INVALID_ARGUMENT. */
    void Append(ProxyObjectParameterBuilder* parameter);
    const std::vector<ProxyObjectParameterBuilder*>& Items() const { return m_items; }

private:
    std::vector<ProxyObjectParameterBuilder*> m_items;
};

class ProxyObjectBuilder : public McdBuilder {
public:
    explicit ProxyObjectBuilder(tag_t part)
        : McdBuilder(part, "ProxyObject", UF_stand_in_mcd_type) {}
    NX_MCD_INT(SetBuilderType)
    void SetProxyObjectName(const NXString& name) { SetName(name); }
    NX_MCD_OBJECT(SetContext)
    NX_MCD_INT(SetMaxParamId)
    ProxyObjectParameterBuilderList* ParameterList() { return &m_parameters; }
    NXObject* Commit() override;

private:
    ProxyObjectParameterBuilderList m_parameters;
};

class PhysicsJointBuilder : public McdBuilder {
public:
    NX_MCD_OBJECT(SetBase)
    NX_MCD_OBJECT(SetAttachment)

protected:
    using McdBuilder::McdBuilder;
};

class FixedJointBuilder : public PhysicsJointBuilder {
public:
    explicit FixedJointBuilder(tag_t part)
        : PhysicsJointBuilder(part, "FixedJoint", UF_stand_in_mcd_type) {}
    NX_MCD_OBJECT(SetFeedbackPoint)
};

class HingeJointBuilder : public PhysicsJointBuilder {
public:
    explicit HingeJointBuilder(tag_t part)
        : PhysicsJointBuilder(part, "HingeJoint", UF_stand_in_mcd_type) {}
    NX_MCD_OBJECT(SetAxisVector)
    NX_MCD_OBJECT(SetPoint)
    NX_MCD_EXPRESSION(StartAngle)
    NX_MCD_EXPRESSION(UpperLimit)
    NX_MCD_EXPRESSION(LowerLimit)
    NX_MCD_BOOL(SetEnableUpperLimit)
    NX_MCD_BOOL(SetEnableLowerLimit)
};

class SlidingJointBuilder : public PhysicsJointBuilder {
public:
    explicit SlidingJointBuilder(tag_t part)
        : PhysicsJointBuilder(part, "SlidingJoint", UF_stand_in_mcd_type) {}
    NX_MCD_OBJECT(SetVector)
    NX_MCD_OBJECT(SetFeedbackPoint)
    NX_MCD_EXPRESSION(Offset)
    NX_MCD_EXPRESSION(UpperLimit)
    NX_MCD_EXPRESSION(LowerLimit)
    NX_MCD_BOOL(SetEnableUpperLimit)
    NX_MCD_BOOL(SetEnableLowerLimit)
};

class CylindricalJointBuilder : public PhysicsJointBuilder {
public:
    explicit CylindricalJointBuilder(tag_t part)
        : PhysicsJointBuilder(part, "CylindricalJoint", UF_stand_in_mcd_type) {}
    NX_MCD_OBJECT(SetAxisVector)
    NX_MCD_OBJECT(SetAnchorPoint)
    NX_MCD_EXPRESSION(Offset)
    NX_MCD_EXPRESSION(StartAngle)
    NX_MCD_EXPRESSION(LinearUpperLimit)
    NX_MCD_EXPRESSION(LinearLowerLimit)
    NX_MCD_EXPRESSION(AngularUpperLimit)
    NX_MCD_EXPRESSION(AngularLowerLimit)
    NX_MCD_BOOL(SetEnableLinearUpperLimit)
    NX_MCD_BOOL(SetEnableLinearLowerLimit)
    NX_MCD_BOOL(SetEnableAngularUpperLimit)
    NX_MCD_BOOL(SetEnableAngularLowerLimit)
};

class PhysicsConstraintBuilder : public McdBuilder {
protected:
    using McdBuilder::McdBuilder;
};

class PositionControlBuilder : public PhysicsConstraintBuilder {
public:
    enum Axis { AxisAngular = 0, AxisLinear = 1 };
    explicit PositionControlBuilder(tag_t part)
        : PhysicsConstraintBuilder(part, "PositionControl", UF_stand_in_mcd_type) {}
    NX_MCD_INT(SetAxisType)
    NX_MCD_EXPRESSION(Speed)
    NX_MCD_EXPRESSION(Destination)
    NX_MCD_BOOL(SetUseAcceleration)
    NX_MCD_EXPRESSION(MaxAcceleration)
    NX_MCD_EXPRESSION(MaxDeceleration)
    NX_MCD_INT(SetAngularPath)
    NX_MCD_OBJECT(SetAxisJoint)
};

// The physics constraint a graph control follows.
class SelectPhysicsConstraint {
public:
    void SetValue(NXObject* constraint) { m_value = constraint; }
    NXObject* Value() const { return m_value; }

private:
    NXObject* m_value = nullptr;
};

class GraphControlBuilder : public PhysicsConstraintBuilder {
public:
    explicit GraphControlBuilder(tag_t part)
        : PhysicsConstraintBuilder(part, "GraphControl", UF_stand_in_mcd_type) {}
    NX_MCD_EXPRESSION(InitialTime)
    NX_MCD_EXPRESSION(SlaveOffset)
    NX_MCD_EXPRESSION(MasterScaleFactor)
    NX_MCD_EXPRESSION(SlaveScaleFactor)
    NX_MCD_INT(SetMasterBaseType)
    NX_MCD_INT(SetMasterUnit)
    NX_MCD_INT(SetSlaveUnit)
    SelectPhysicsConstraint* SelectAxisControl() { return &m_axisControl; }
    void SetMotionProfile(NXObject* profile) {
        m_profile = profile;
        RecordObject("SetMotionProfile", profile);
    }
    NXObject* MotionProfile() const { return m_profile; }
    NXObject* Commit() override;

private:
    SelectPhysicsConstraint m_axisControl;
    NXObject* m_profile = nullptr;
};

class MotionProfileBuilder : public McdBuilder {
public:
    explicit MotionProfileBuilder(tag_t part)
        : McdBuilder(part, "MotionProfile", UF_stand_in_mcd_type) {}
    NX_MCD_INT(SetMasterUnit)
    NX_MCD_INT(SetCyclicType)
    NX_MCD_INT(SetSlaveUnit)
    NX_MCD_EXPRESSION(MasterMinimum)
    NX_MCD_EXPRESSION(MasterMaximum)
    NX_MCD_EXPRESSION(SlaveMinimum)
    NX_MCD_EXPRESSION(SlaveMaximum)
    /* One element "master slave slopeIn slopeOut a b flags" of the profile. */
    void AddElement(NXObject* part, const NXString& name, double master, double slave,
                    double slopeIn, double slopeOut, double first, double second, bool flag1,
                    bool flag2, bool flag3);
};

class GanttOperationParameterBuilder {
public:
    void SetPropertyId(int id);
    void SetParameterName(const NXString& name);
    void SetParameterValue(const NXString& value);
    const std::vector<std::pair<std::string, std::string>>& Values() const { return m_values; }

private:
    std::vector<std::pair<std::string, std::string>> m_values;
};

class GanttOperationParameterBuilderList {
public:
    void Clear(int) { m_items.clear(); }
    /* A null entry throws NX_ERR_INVALID_ARGUMENT. */
    void Append(GanttOperationParameterBuilder* parameter);
    const std::vector<GanttOperationParameterBuilder*>& Items() const { return m_items; }

private:
    std::vector<GanttOperationParameterBuilder*> m_items;
};

class GanttOperationBuilder : public McdBuilder {
public:
    explicit GanttOperationBuilder(tag_t part)
        : McdBuilder(part, "GanttOperation", UF_stand_in_mcd_type) {}
    NX_MCD_REAL(SetStartTime)
    NX_MCD_REAL(SetDuration)
    NX_MCD_OBJECT(SetContext)
    NX_MCD_OBJECT(SetPhysics)
    NX_MCD_TEXT(SetOperationID)
    NX_MCD_TEXT(SetParentID)
    void SetOperationName(const NXString& name) { SetName(name); }
    NX_MCD_INT(SetOperationTypes)
    GanttOperationParameterBuilderList* ParameterList() { return &m_parameters; }
    NXObject* Commit() override;

private:
    GanttOperationParameterBuilderList m_parameters;
};

class SignalAdapterBuilder : public McdBuilder {
public:
    // The parameter a signal adapter drives, and its formula (kept verbatim).
    struct ParameterData {
        NXString Name;
        NXObject* ParameterObject = nullptr;
        int Property = 0;
        NXString Formula;
    };
    // A signal of the adapter: its name, type fields, input flag and id.
    struct SignalData {
        NXString Name;
        int DataType = 0;
        int First = 0;
        int Second = 0;
        bool Flag = false;
        int SignalId = 0;
    };
    explicit SignalAdapterBuilder(tag_t part)
        : McdBuilder(part, "SignalAdapter", UF_stand_in_mcd_type) {}
    void SetParameterData(const std::vector<ParameterData>& parameters);
    NX_MCD_INT(SetMaxSignalId)
    void SetSignalData(const std::vector<SignalData>& signals);
};

class TransportSurfaceBuilder : public McdBuilder {
public:
    explicit TransportSurfaceBuilder(tag_t part)
        : McdBuilder(part, "TransportSurface", UF_stand_in_mcd_type) {}
    NX_MCD_EXPRESSION(ParallelVelocity)
    /* The faces (recorded at Commit). */
    SelectFaceList* Faces() { return &m_faces; }
    NX_MCD_OBJECT(SetVelocityVector)
    NXObject* Commit() override;

private:
    SelectFaceList m_faces;
};

class CollisionBodyBuilder : public McdBuilder {
public:
    explicit CollisionBodyBuilder(tag_t part)
        : McdBuilder(part, "CollisionBody", UF_stand_in_mcd_type) {}
    NX_MCD_INT(SetCollisionShape)
    void SetGeometry(const std::vector<NXObject*>& geometry);
    NX_MCD_BOOL(SetHighlightOnCollision)
    void CalculateConvex() { RecordText("CalculateConvex", "true"); }
};

class CollisionShapeBuilder : public McdBuilder {
public:
    NX_MCD_OBJECT(SetOrientation)
    NX_MCD_OBJECT(SetCenterPoint)
    NX_MCD_EXPRESSION(Length)
    NX_MCD_EXPRESSION(Width)
    NX_MCD_EXPRESSION(Height)

protected:
    using McdBuilder::McdBuilder;
};

class CollisionSensorBuilder : public CollisionShapeBuilder {
public:
    explicit CollisionSensorBuilder(tag_t part)
        : CollisionShapeBuilder(part, "CollisionSensor", UF_stand_in_mcd_type) {}
    NX_MCD_INT(SetShapeProperties)
    NX_MCD_INT(SetCollisionShape)
    void SetGeometry(const std::vector<NXObject*>& geometry);
    /* The shape's settings are recorded with the sensor's. */
    CollisionShapeBuilder* CollisionShape() { return this; }
};

class DistanceSensorBuilder : public McdBuilder {
public:
    explicit DistanceSensorBuilder(tag_t part)
        : McdBuilder(part, "DistanceSensor", UF_stand_in_mcd_type) {}
    NX_MCD_EXPRESSION(Angle)
    NX_MCD_EXPRESSION(Range)
    NX_MCD_OBJECT(SetDirection)
    NX_MCD_OBJECT(SetPoint)
    /* The rigid body the sensor is attached to. */
    SelectNXObjectList* RigidBody() { return &m_rigidBody; }
    NXObject* Commit() override;

private:
    SelectNXObjectList m_rigidBody;
};

#undef NX_MCD_TEXT
#undef NX_MCD_INT
#undef NX_MCD_BOOL
#undef NX_MCD_REAL
#undef NX_MCD_OBJECT
#undef NX_MCD_EXPRESSION

} // namespace Mechatronics
} // namespace NXOpen
