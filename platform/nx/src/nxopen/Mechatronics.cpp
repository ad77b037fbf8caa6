// Mechatronics objects, their builders and collections in the object interface.
#include "NXOpen/Mechatronics/PhysicsManager.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Expression.h"
#include "nxopen/partFronts.h"
#include "nxopen/proxies.h"
#include "records/recordedObjects.h"
#include "session/entryGuard.h"
#include "session/expressionC.h"

#include <cctype>

using namespace nxstandin;

namespace NXOpen {
namespace Mechatronics {

namespace {

const char* const kMcdModel = "mcd";

// A null pointer is written as the text of NULL_TAG instead of failing, so a record can hold an
// empty reference. The leading '#' is what RigidBody::OwningComponent strips when it turns such a
// text back into a tag.
std::string objectText(const NXObject* object) {
    return "#" + std::to_string(object ? object->Tag() : NULL_TAG);
}

// Finds objects by the "kind" value stored in their record, not by object type. McdBuilder::Commit
// and PMNavFolderObjectCollection::Create both write that value; a record without a matching one
// does not show up in FindObject, in iteration or in the count behind default names.
std::vector<tag_t> objectsOfKind(const sessionC& session, tag_t part, const std::string& kind) {
    std::vector<tag_t> found;
    for (tag_t object : recordedObjects(session, part, kMcdModel)) {
        if (lastValue(recordedOf(session, object, kMcdModel), "kind") == kind) {
            found.push_back(object);
        }
    }
    return found;
}

// Null means that a new object is wanted and passes. The collection Create methods call this
// before they allocate a builder, so a refusal leaves nothing behind.
void refuseEditing(const NXObject* existing) {
    if (existing) {
        fail(NX_ERR_INVALID_ARGUMENT, "editing a mechatronics object is not built");
    }
}

} // namespace

// The result of recordedOf is dropped; the identifier itself is the name held by the session
// object.
NXString McdObject::JournalIdentifier() const {
    return openCall("McdObject::JournalIdentifier", [&](sessionC& session) {
        recordedOf(session, Tag(), kMcdModel);
        return NXString(session.object(Tag()).name);
    });
}

// Follows the first recorded "geometry" entry, which RigidBodyBuilder::Commit writes, back to the
// body and asks that body for its component. Later bodies play no part in the answer.
NXObject* RigidBody::OwningComponent() const {
    tag_t first = openCall("RigidBody::OwningComponent", [&](sessionC& session) {
        std::vector<std::string> geometry = recordedOf(session, Tag(), kMcdModel).all("geometry");
        // A usable reference has '#' and at least one digit. Shorter text would leave std::stoul
        // nothing to convert, and it would throw.
        if (geometry.empty() || geometry.front().size() < 2) {
            return NULL_TAG;
        }
        // Drops the '#' before converting: "#1234" gives tag 1234.
        return static_cast<tag_t>(std::stoul(geometry.front().substr(1)));
    });
    // The tag is resolved after the guarded call has returned. The cast yields null when there is
    // no such object or it has another type, and the method then returns null.
    auto* body = dynamic_cast<NXObject*>(NXObjectManager::Get(first));
    return body ? body->OwningComponent() : nullptr;
}

// Records the objects as "member" references on the folder; the objects themselves are not edited
// here.
void PMNavFolderObject::MoveObjects(const std::vector<NXObject*>& objects) {
    openCall("PMNavFolderObject::MoveObjects", [&](sessionC& session) {
        recordedOf(session, Tag(), kMcdModel);
        // The whole list is built before anything is appended, so an object that required()
        // refuses leaves the folder's record as it was.
        recordedValuesT members;
        for (const NXObject* object : objects) {
            members.emplace_back("member", objectText(required(object, "object")));
        }
        appendRecorded(session, Tag(), members);
    });
}

// Accepts identifiers of the form kind[name] and compares the name exactly. Text in another form
// and a name that is not found end in the same error.
McdObject* McdCollection::FindObject(const NXString& journalIdentifier) {
    return openCall("McdCollection::FindObject", [&](sessionC& session) {
        const std::string prefix = std::string(m_kind) + "[";
        const std::string& wanted = journalIdentifier.str();
        if (wanted.size() > prefix.size() && wanted.compare(0, prefix.size(), prefix) == 0 &&
            wanted.back() == ']') {
            // With kind "RigidBody" and "RigidBody[Base]", the prefix has 10 characters and the
            // text 15, so 15 - 10 - 1 = 4 characters are taken: "Base".
            std::string name = wanted.substr(prefix.size(), wanted.size() - prefix.size() - 1);
            for (tag_t object : objectsOfKind(session, m_part, m_kind)) {
                if (session.object(object).name == name) {
                    return proxyAs<McdObject>(session, object);
                }
            }
        }
        fail(NX_ERR_MCD_OBJECT_NOT_FOUND, "'" + wanted + "'");
    });
}

// Runs the kind query afresh on each call and passes the resulting proxies to iterationCopy
// together with m_items, so a new loop sees objects committed since the last one.
std::vector<McdObject*>::iterator McdCollection::begin() {
    return openCall("McdCollection::begin", [&](sessionC& session) {
        return iterationCopy(m_items,
                             proxiesAs<McdObject>(session, objectsOfKind(session, m_part, m_kind)))
            .begin();
    });
}

// Repeats the query made by begin(). Creating objects of this kind while a loop is running can
// therefore change the list between the two calls.
std::vector<McdObject*>::iterator McdCollection::end() {
    return openCall("McdCollection::end", [&](sessionC& session) {
        return iterationCopy(m_items,
                             proxiesAs<McdObject>(session, objectsOfKind(session, m_part, m_kind)))
            .end();
    });
}

// The kind serves three ends: it prefixes the journaled call names, is stored as the record's
// "kind" and starts the default object name. The type is handed on when the object is added.
McdBuilder::McdBuilder(tag_t part, const char* kind, int type)
    : Builder(part), m_kind(kind), m_type(type) {}

// A setting made through a setter (its name starts in upper case, or is the name) runs as
// that method of the builder ("RigidBodyBuilder::SetMassCenterPoint"), so it is journaled and
// can be made to fail; the lists a Commit records are kept directly.
void McdBuilder::RecordText(const std::string& setting, const std::string& value) {
    // Emptiness is tested before the first character is read, and the cast is needed because
    // std::isupper is undefined for negative char values. "parameter1.SetAttrName" starts in lower
    // case and so is stored directly, although it contains a setter's name.
    if (setting != "name" &&
        (setting.empty() || !std::isupper(static_cast<unsigned char>(setting[0])))) {
        m_values.emplace_back(setting, value);
        return;
    }
    // "name" is journaled as SetName but stored under "name", the key that Commit looks for.
    std::string call =
        std::string(m_kind) + "Builder::" + (setting == "name" ? "SetName" : setting);
    // The value is added inside the callback, so a call that fails before reaching it records
    // nothing. Pairs are appended: a setting made twice is kept twice, in call order.
    openCall(call.c_str(), [&](sessionC&) { m_values.emplace_back(setting, value); });
}

// Goes through RecordText, so the first letter of the setting decides here too whether the call is
// journaled. The same holds for the object, point and vector forms.
void McdBuilder::RecordNumber(const std::string& setting, double value) {
    RecordText(setting, recordedReal(value));
}

// Stores the object's tag as text, not its state. A null object is recorded as a reference to
// NULL_TAG.
void McdBuilder::RecordObject(const std::string& setting, const NXObject* object) {
    RecordText(setting, objectText(object));
}

// Packs the three coordinates into one value, X then Y then Z with single spaces between, so a
// point counts as one setting and one journaled call.
void McdBuilder::RecordPoint(const std::string& setting, const Point3d& point) {
    RecordText(setting,
               recordedReal(point.X) + " " + recordedReal(point.Y) + " " + recordedReal(point.Z));
}

void McdBuilder::RecordVector(const std::string& setting, const Vector3d& vector) {
    RecordPoint(setting, {vector.X, vector.Y, vector.Z});
}

// Gives each setting one expression per builder. The first request creates it in the builder's
// part with right-hand side "0"; later requests return the same one, so a caller may fetch it
// repeatedly and edit it in steps.
Expression* McdBuilder::ExpressionOf(const std::string& setting) {
    std::string call = std::string(m_kind) + "Builder::" + setting;
    return openCall(call.c_str(), [&](sessionC& session) {
        for (const auto& [name, tag] : m_expressions) {
            if (name == setting) {
                return proxyAs<Expression>(session, tag);
            }
        }
        const partStateC& state = *session.part(Part()).state;
        tag_t made =
            addExpression(session, Part(), "Number", nextSystemExpressionName(state), "0", true);
        // Only the tag is kept. Settings() reads the right-hand side through it later, so edits
        // made after this call still reach the committed record.
        m_expressions.emplace_back(setting, made);
        return proxyAs<Expression>(session, made);
    });
}

// Returns the recorded values followed by the expression settings, whatever order they were made
// in. Each expression contributes its right-hand side as it stands now, so the result can change
// between two calls. The builder's own list is copied, not altered.
std::vector<std::pair<std::string, std::string>> McdBuilder::Settings() const {
    return openCall("McdBuilder::Settings", [&](sessionC& session) {
        auto settings = m_values;
        for (const auto& [setting, tag] : m_expressions) {
            const auto* data = session.object(tag).as<expressionDataC>();
            // An object that carries no expression data still yields its setting, with an empty
            // value.
            settings.emplace_back(setting, data ? data->rhs : std::string());
        }
        return settings;
    });
}

// Turns the collected settings into one recorded object. The derived builders first move their
// selections and parameter lists into the settings and then call this method, since it sees only
// what Settings() returns.
NXObject* McdBuilder::Commit() {
    std::string call = std::string(m_kind) + "Builder::Commit";
    return openCall(call.c_str(), [&](sessionC& session) {
        // The kind goes in first; objectsOfKind needs it to find the object again.
        recordedValuesT values{{"kind", m_kind}};
        std::string name;
        for (const auto& [setting, value] : Settings()) {
            if (setting == "name") {
                // The name becomes the object's name and is left out of the recorded values. If it
                // was set more than once, the last one wins.
                name = value;
            } else {
                values.emplace_back(setting, value);
            }
        }
        // A missing or empty name is replaced by kind and count: with two rigid bodies already in
        // the part, the next becomes "RigidBody(3)".
        if (name.empty()) {
            name = std::string(m_kind) + "(" +
                   std::to_string(objectsOfKind(session, Part(), m_kind).size() + 1) + ")";
        }
        // Given and generated names pass the same check, and it runs before the object is added,
        // so a refused name creates nothing.
        checkObjectName(name);
        tag_t made = addRecordedObject(session, Part(), m_type, kMcdModel, name, values);
        SetCommitted({made});
        return proxyAs<NXObject>(session, made);
    });
}

// Moves the selected bodies into the settings as "geometry" entries in selection order. The first
// of them is the one RigidBody::OwningComponent follows.
NXObject* RigidBodyBuilder::Commit() {
    for (const NXObject* body : m_geometry.GetArray()) {
        RecordObject("geometry", body);
    }
    // The bodies now stand in the settings, which Commit does not empty. Without this, a second
    // Commit on the same builder would record them twice.
    m_geometry.Clear();
    return McdBuilder::Commit();
}

namespace {

// A setting of a parameter record, run as that method (journaled, injectable).
void recordParameter(const char* call, const char* setting, const std::string& value,
                     std::vector<std::pair<std::string, std::string>>& values) {
    openCall(call, [&](sessionC&) { values.emplace_back(setting, value); });
}

} // namespace

// The parameter setters below only collect pairs in the parameter builder. They reach an object
// when the builder whose list holds the parameter is committed.
void ProxyObjectParameterBuilder::SetAttrName(const NXString& name) {
    recordParameter("ProxyObjectParameterBuilder::SetAttrName", "SetAttrName", name.str(),
                    m_values);
}

void ProxyObjectParameterBuilder::SetAttrType(int type) {
    recordParameter("ProxyObjectParameterBuilder::SetAttrType", "SetAttrType", std::to_string(type),
                    m_values);
}

// Keeps a reference to the expression, not its current value; a null expression is stored as
// NULL_TAG.
void ProxyObjectParameterBuilder::SetBoolValue(Expression* value) {
    recordParameter("ProxyObjectParameterBuilder::SetBoolValue", "SetBoolValue", objectText(value),
                    m_values);
}

void ProxyObjectParameterBuilder::SetParamId(int id) {
    recordParameter("ProxyObjectParameterBuilder::SetParamId", "SetParamId", std::to_string(id),
                    m_values);
}

void GanttOperationParameterBuilder::SetPropertyId(int id) {
    recordParameter("GanttOperationParameterBuilder::SetPropertyId", "SetPropertyId",
                    std::to_string(id), m_values);
}

void GanttOperationParameterBuilder::SetParameterName(const NXString& name) {
    recordParameter("GanttOperationParameterBuilder::SetParameterName", "SetParameterName",
                    name.str(), m_values);
}

void GanttOperationParameterBuilder::SetParameterValue(const NXString& value) {
    recordParameter("GanttOperationParameterBuilder::SetParameterValue", "SetParameterValue",
                    value.str(), m_values);
}

// The list holds the pointer that the collection handed out and copies no values, so settings made
// on the parameter after Append but before Commit are still recorded.
void ProxyObjectParameterBuilderList::Append(ProxyObjectParameterBuilder* parameter) {
    openCall("ProxyObjectParameterBuilderList::Append",
             [&](sessionC&) { m_items.push_back(required(parameter, "parameter")); });
}

// Flattens the parameter list into numbered settings. The first parameter's name becomes
// "parameter1.SetAttrName", the second's "parameter2.SetAttrName". Numbers follow the order of
// Append and start at 1.
NXObject* ProxyObjectBuilder::Commit() {
    int index = 0;
    for (const ProxyObjectParameterBuilder* parameter : m_parameters.Items()) {
        ++index;
        // A parameter without values adds nothing but still uses up its number.
        for (const auto& [setting, value] : parameter->Values()) {
            RecordText("parameter" + std::to_string(index) + "." + setting, value);
        }
    }
    // The values have been copied into the settings, so the list is emptied before the commit to
    // keep a repeated Commit from adding them again.
    m_parameters.Clear(0);
    return McdBuilder::Commit();
}

// The axis control is recorded only if one was selected, so no null reference is written for it.
// The setting starts in upper case and therefore runs as a journaled call during the commit.
NXObject* GraphControlBuilder::Commit() {
    if (m_axisControl.Value()) {
        RecordObject("SelectAxisControl", m_axisControl.Value());
    }
    return McdBuilder::Commit();
}

// Packs one profile element into a single text, so each element is one setting and one journaled
// call. Fields are told apart by position only: tag 12, name Cam and flags true, false, true give
// "#12 'Cam'", then six numbers, then "true false true".
void MotionProfileBuilder::AddElement(NXObject* part, const NXString& name, double master,
                                      double slave, double slopeIn, double slopeOut, double first,
                                      double second, bool flag1, bool flag2, bool flag3) {
    std::string text = objectText(part) + " '" + name.str() + "'";
    // The order of this list is the order in the recorded text; changing it changes the meaning of
    // the values for a reader of the record.
    for (double value : {master, slave, slopeIn, slopeOut, first, second}) {
        text += " " + recordedReal(value);
    }
    for (bool flag : {flag1, flag2, flag3}) {
        text += flag ? " true" : " false";
    }
    RecordText("AddElement", text);
}

void GanttOperationParameterBuilderList::Append(GanttOperationParameterBuilder* parameter) {
    openCall("GanttOperationParameterBuilderList::Append",
             [&](sessionC&) { m_items.push_back(required(parameter, "parameter")); });
}

// Numbers and flattens the parameters as ProxyObjectBuilder::Commit does: the second parameter's
// id is recorded as "parameter2.SetPropertyId".
NXObject* GanttOperationBuilder::Commit() {
    int index = 0;
    for (const GanttOperationParameterBuilder* parameter : m_parameters.Items()) {
        ++index;
        for (const auto& [setting, value] : parameter->Values()) {
            RecordText("parameter" + std::to_string(index) + "." + setting, value);
        }
    }
    m_parameters.Clear(0);
    return McdBuilder::Commit();
}

// Writes four settings per parameter under the same four keys each time. Nothing in the keys
// numbers them, so the order of the entries is what ties a formula to its name.
void SignalAdapterBuilder::SetParameterData(const std::vector<ParameterData>& parameters) {
    for (const ParameterData& parameter : parameters) {
        RecordText("parameter.name", parameter.Name.str());
        RecordObject("parameter.object", parameter.ParameterObject);
        RecordNumber("parameter.property", parameter.Property);
        RecordText("parameter.formula", parameter.Formula.str());
    }
}

// Writes six settings per signal, again grouped by order alone. The keys start in lower case, so
// none of them is journaled as a call of its own.
void SignalAdapterBuilder::SetSignalData(const std::vector<SignalData>& signals) {
    for (const SignalData& signal : signals) {
        RecordText("signal.name", signal.Name.str());
        RecordNumber("signal.dataType", signal.DataType);
        RecordNumber("signal.first", signal.First);
        RecordNumber("signal.second", signal.Second);
        RecordText("signal.flag", signal.Flag ? "true" : "false");
        RecordNumber("signal.id", signal.SignalId);
    }
}

// Moves the selected faces into the settings and empties the selection for the same reason as in
// RigidBodyBuilder::Commit.
NXObject* TransportSurfaceBuilder::Commit() {
    for (const Face* face : m_faces.GetArray()) {
        RecordObject("face", face);
    }
    m_faces.Clear();
    return McdBuilder::Commit();
}

// Each object becomes a journaled SetGeometry call of its own: three objects give three calls, an
// empty vector none.
void CollisionBodyBuilder::SetGeometry(const std::vector<NXObject*>& geometry) {
    for (const NXObject* object : geometry) {
        RecordObject("SetGeometry", object);
    }
}

void CollisionSensorBuilder::SetGeometry(const std::vector<NXObject*>& geometry) {
    for (const NXObject* object : geometry) {
        RecordObject("SetGeometry", object);
    }
}

// The "RigidBody" setting starts in upper case, so each selected body runs as a journaled call at
// commit time, unlike the lower-case "geometry" of RigidBodyBuilder.
NXObject* DistanceSensorBuilder::Commit() {
    for (const NXObject* body : m_rigidBody.GetArray()) {
        RecordObject("RigidBody", body);
    }
    m_rigidBody.Clear();
    return McdBuilder::Commit();
}

// Defines a collection's Create method, pasting the method name and the call name from the
// arguments. The part is looked up and editing refused before the builder is allocated. The macro
// keeps no pointer to the builder it returns.
#define NX_MCD_COLLECTION_CREATE(Collection, Builder)                                              \
    Builder* Collection::Create##Builder(NXObject* existing) {                                     \
        return openCall(#Collection "::Create" #Builder, [&](sessionC& session) {                  \
            session.part(Part());                                                                  \
            refuseEditing(existing);                                                               \
            return new Builder(Part());                                                            \
        });                                                                                        \
    }
// This line defines RigidBodyCollection::CreateRigidBodyBuilder. The method is named after the
// builder, not the collection, so GanttCollection gets CreateGanttOperationBuilder.
NX_MCD_COLLECTION_CREATE(RigidBodyCollection, RigidBodyBuilder)
NX_MCD_COLLECTION_CREATE(FixedJointCollection, FixedJointBuilder)
NX_MCD_COLLECTION_CREATE(HingeJointCollection, HingeJointBuilder)
NX_MCD_COLLECTION_CREATE(SlidingJointCollection, SlidingJointBuilder)
NX_MCD_COLLECTION_CREATE(CylindricalJointCollection, CylindricalJointBuilder)
NX_MCD_COLLECTION_CREATE(PositionControlCollection, PositionControlBuilder)
NX_MCD_COLLECTION_CREATE(GraphControlCollection, GraphControlBuilder)
NX_MCD_COLLECTION_CREATE(MotionProfileCollection, MotionProfileBuilder)
NX_MCD_COLLECTION_CREATE(SignalAdapterCollection, SignalAdapterBuilder)
NX_MCD_COLLECTION_CREATE(TransportSurfaceCollection, TransportSurfaceBuilder)
NX_MCD_COLLECTION_CREATE(CollisionBodyCollection, CollisionBodyBuilder)
NX_MCD_COLLECTION_CREATE(CollisionSensorCollection, CollisionSensorBuilder)
NX_MCD_COLLECTION_CREATE(DistanceSensorCollection, DistanceSensorBuilder)
NX_MCD_COLLECTION_CREATE(ProxyObjectCollection, ProxyObjectBuilder)
NX_MCD_COLLECTION_CREATE(GanttCollection, GanttOperationBuilder)
#undef NX_MCD_COLLECTION_CREATE

ProxyObjectParameterBuilder* ProxyObjectCollection::CreateProxyObjectParameterBuilder() {
    return openCall("ProxyObjectCollection::CreateProxyObjectParameterBuilder", [&](sessionC&) {
        // The collection owns the parameter builder. The raw pointer returned stays valid when the
        // vector grows, because only the unique_ptr elements move; parameter lists rely on this
        // until Commit.
        m_parameters.push_back(std::make_unique<ProxyObjectParameterBuilder>());
        return m_parameters.back().get();
    });
}

GanttOperationParameterBuilder* GanttCollection::CreateGanttOperationParameterBuilder() {
    return openCall("GanttCollection::CreateGanttOperationParameterBuilder", [&](sessionC&) {
        // Owned by the collection in the same way, so a caller must not delete the returned
        // pointer.
        m_parameters.push_back(std::make_unique<GanttOperationParameterBuilder>());
        return m_parameters.back().get();
    });
}

// Adds the folder at once, without a builder. The name is checked first, and there is no generated
// default as in McdBuilder::Commit. The folder starts without members; MoveObjects adds them.
PMNavFolderObject* PMNavFolderObjectCollection::Create(const NXString& name) {
    return openCall("PMNavFolderObjectCollection::Create", [&](sessionC& session) {
        checkObjectName(name.str());
        tag_t folder = addRecordedObject(session, Part(), UF_stand_in_mcd_type, kMcdModel,
                                         name.str(), {{"kind", "PMNavFolderObject"}});
        return proxyAs<PMNavFolderObject>(session, folder);
    });
}

} // namespace Mechatronics

// Hands this part's tag and a fixed name to partFront. The two accessors below follow the same
// pattern with their own type and name.
Mechatronics::PhysicsManager* Part::PhysicsManager() {
    return openCall("Part::PhysicsManager", [&](sessionC& session) {
        return partFront<Mechatronics::PhysicsManager>(session, Tag(), "physics");
    });
}

Mechatronics::ProxyObjectCollection* Part::ProxyObjectCollection() {
    return openCall("Part::ProxyObjectCollection", [&](sessionC& session) {
        return partFront<Mechatronics::ProxyObjectCollection>(session, Tag(), "proxyObjects");
    });
}

Mechatronics::GanttCollection* Part::GanttCollection() {
    return openCall("Part::GanttCollection", [&](sessionC& session) {
        return partFront<Mechatronics::GanttCollection>(session, Tag(), "gantt");
    });
}

} // namespace NXOpen
