// PMI dimensions and coordinate notes in the object interface.
#include "NXOpen/Annotations/CoordinateNoteBuilder.h"
#include "NXOpen/Annotations/Dimension.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/View.h"
#include "nxopen/partFronts.h"
#include "nxopen/proxies.h"
#include "records/recordedObjects.h"
#include "session/entryGuard.h"
#include "ui/partViews.h"

#include <algorithm>

using namespace nxstandin;

namespace NXOpen {

namespace Annotations {

namespace {

// Stores PMI dimensions and coordinate notes as recorded objects, each an ordered list of name and
// value texts filed under this model name. The dimension creators all go through makeDimension,
// which checks its input before it records anything. The note builder gathers settings one by one,
// and Commit flattens them, with those of the origin, plane and leaders, into one list. The
// annotation setters extend such a list later and first look the object up under the same name. No
// geometry is computed here.
const char* const kPmiModel = "pmi";

// Gives "X Y Z" with single blanks. Origins, text positions and leader points share it, so a
// change alters all of these entries.
std::string pointText(const Point3d& point) {
    return recordedReal(point.X) + " " + recordedReal(point.Y) + " " + recordedReal(point.Z);
}

// The kind is mere text and T only decides the proxy, so a caller must keep the two in step. The
// entries come in a fixed order: kind, dimension data, PMI data, extras, xform, text position.
template <class T>
T* makeDimension(sessionC& session, tag_t part, const char* kind, const DimensionData* data,
                 const PmiData* pmi, bool needsPmi, const Xform* xform, const Point3d& textPosition,
                 recordedValuesT extra = {}) {
    session.part(part);
    required(data, "dimension data");
    // The flag decides only whether PMI data is demanded; data that is passed is recorded either
    // way.
    if (needsPmi) {
        required(pmi, "PMI data");
    }
    const auto& values = data->Values();
    // Values are text, so this looks for the exact pair "associativity" and "1". Data holding only
    // an associativity "2" is refused, while "1" and "2" together pass in either order.
    bool associated = std::any_of(values.begin(), values.end(), [](const auto& value) {
        return value.first == "associativity" && value.second == "1";
    });
    if (!associated) {
        fail(NX_ERR_INVALID_ARGUMENT, "the dimension data has no first associativity");
    }
    recordedValuesT recorded{{"kind", kind}};
    recorded.insert(recorded.end(), values.begin(), values.end());
    if (pmi) {
        for (const auto& [setting, value] : pmi->Values()) {
            // The prefix keeps a PMI setting apart from a dimension setting of the same name.
            recorded.emplace_back("pmi." + setting, value);
        }
    }
    recorded.insert(recorded.end(), extra.begin(), extra.end());
    // The entry is left out when there is no xform. Objects are referred to as "#" and the tag, so
    // tag 57 is written "#57".
    if (xform) {
        recorded.emplace_back("xform", "#" + std::to_string(xform->Tag()));
    }
    recorded.emplace_back("textPosition", pointText(textPosition));
    // All checks lie above this call, so refused input leaves no recorded object behind.
    tag_t made =
        addRecordedObject(session, part, UF_stand_in_pmi_type, kPmiModel, "", std::move(recorded));
    return proxyAs<T>(session, made);
}

} // namespace

void Annotation::SetViews(const std::vector<View*>& views) {
    openCall("Annotation::SetViews", [&](sessionC& session) {
        // The result is unused; the lookup ties the call to an object recorded under the PMI model
        // before any view is examined.
        recordedOf(session, Tag(), kPmiModel);
        // The count comes first and the names follow in the order given: views "Top" and "Front"
        // yield views=2, view=Top, view=Front. An empty list yields views=0 alone.
        recordedValuesT recorded{{"views", std::to_string(views.size())}};
        for (const View* view : views) {
            tag_t tag = tagOf(view, "view");
            // Views of another part are refused, since the record keeps only the view's name,
            // which would not tell the parts apart.
            if (partOfView(session, tag) != session.owningPart(Tag())) {
                fail(NX_ERR_WRONG_OBJECT_TYPE,
                     "tag " + std::to_string(tag) + " is no view of the annotation's part");
            }
            recorded.emplace_back("view", viewOfTag(session, tag).name);
        }
        // Appended in one go after every view has passed, so one wrong view leaves the annotation
        // unchanged.
        appendRecorded(session, Tag(), recorded);
    });
}

void Annotation::SetAnnotationOrigin(const Point3d& origin) {
    openCall("Annotation::SetAnnotationOrigin", [&](sessionC& session) {
        recordedOf(session, Tag(), kPmiModel);
        // The point is added as a further entry; the "textPosition" written at creation has its
        // own name and is not touched.
        appendRecorded(session, Tag(), {{"origin", pointText(origin)}});
    });
}

// The vertical, horizontal and parallel creators differ only in the kind text and the proxy type.
// All three demand PMI data, while the xform may be null.
PmiVerticalDimension* DimensionCollection::CreatePmiVerticalDimension(DimensionData* data,
                                                                      PmiData* pmi, Xform* xform,
                                                                      const Point3d& position) {
    return openCall("DimensionCollection::CreatePmiVerticalDimension", [&](sessionC& session) {
        return makeDimension<PmiVerticalDimension>(session, m_part, "vertical", data, pmi, true,
                                                   xform, position);
    });
}

PmiHorizontalDimension* DimensionCollection::CreatePmiHorizontalDimension(DimensionData* data,
                                                                          PmiData* pmi,
                                                                          Xform* xform,
                                                                          const Point3d& position) {
    return openCall("DimensionCollection::CreatePmiHorizontalDimension", [&](sessionC& session) {
        return makeDimension<PmiHorizontalDimension>(session, m_part, "horizontal", data, pmi, true,
                                                     xform, position);
    });
}

PmiParallelDimension* DimensionCollection::CreatePmiParallelDimension(DimensionData* data,
                                                                      PmiData* pmi, Xform* xform,
                                                                      const Point3d& position) {
    return openCall("DimensionCollection::CreatePmiParallelDimension", [&](sessionC& session) {
        return makeDimension<PmiParallelDimension>(session, m_part, "parallel", data, pmi, true,
                                                   xform, position);
    });
}

PmiRadiusDimension* DimensionCollection::CreatePmiRadiusDimension(DimensionData* data,
                                                                  int radiusType, PmiData* pmi,
                                                                  Xform* xform,
                                                                  const Point3d& position) {
    return openCall("DimensionCollection::CreatePmiRadiusDimension", [&](sessionC& session) {
        return makeDimension<PmiRadiusDimension>(session, m_part, "radius", data, pmi, true, xform,
                                                 position,
                                                 {{"radiusType", std::to_string(radiusType)}});
    });
}

MajorAngularDimension* DimensionCollection::CreateMajorAngularDimension(DimensionData* data,
                                                                        const Point3d& position) {
    return openCall("DimensionCollection::CreateMajorAngularDimension", [&](sessionC& session) {
        // This dimension takes neither PMI data nor an xform, so its record holds just the kind,
        // the dimension data and the text position.
        return makeDimension<MajorAngularDimension>(session, m_part, "majorAngular", data, nullptr,
                                                    false, nullptr, position);
    });
}

void PlaneBuilder::SetPlaneMethod(int method) {
    openCall("PlaneBuilder::SetPlaneMethod",
             [&](sessionC&) { Record("planeMethod", std::to_string(method)); });
}
void OriginBuilder::SetAnchor(int anchor) {
    openCall("OriginBuilder::SetAnchor",
             [&](sessionC&) { Record("anchor", std::to_string(anchor)); });
}
void OriginBuilder::SetInferRelativeToGeometry(bool infer) {
    // Toggles are recorded as the words "true" and "false", not as 1 and 0 like the associativity
    // above; readers must compare accordingly.
    openCall("OriginBuilder::SetInferRelativeToGeometry",
             [&](sessionC&) { Record("inferRelativeToGeometry", infer ? "true" : "false"); });
}
void OriginBuilder::SetOriginPoint(const Point3d& point) {
    // The point is handed to Record as it is, whereas the setters above convert their values to
    // text first.
    openCall("OriginBuilder::SetOriginPoint", [&](sessionC&) { Record("originPoint", point); });
}

void LeaderDataList::Append(LeaderData* leader) {
    // A null leader is refused here, so Commit can use the items without a test. The list holds
    // pointers: the leader must still exist at Commit, and changes made to it after Append reach
    // the note.
    openCall("LeaderDataList::Append",
             [&](sessionC&) { m_items.push_back(required(leader, "leader data")); });
}

// Like the setters below, this only records a value in the builder; the part gets nothing until
// Commit.
void CoordinateNoteBuilder::SetTitle(const NXString& title) {
    openCall("CoordinateNoteBuilder::SetTitle", [&](sessionC&) { Record("title", title.str()); });
}
void CoordinateNoteBuilder::SetCategory(const NXString& category) {
    openCall("CoordinateNoteBuilder::SetCategory",
             [&](sessionC&) { Record("category", category.str()); });
}
void CoordinateNoteBuilder::SetIdentifier(const NXString& identifier) {
    openCall("CoordinateNoteBuilder::SetIdentifier",
             [&](sessionC&) { Record("identifier", identifier.str()); });
}
void CoordinateNoteBuilder::SetRevision(const NXString& revision) {
    openCall("CoordinateNoteBuilder::SetRevision",
             [&](sessionC&) { Record("revision", revision.str()); });
}
void CoordinateNoteBuilder::SetToggleLabel(bool toggle) {
    openCall("CoordinateNoteBuilder::SetToggleLabel",
             [&](sessionC&) { Record("toggleLabel", toggle ? "true" : "false"); });
}
void CoordinateNoteBuilder::SetStringSuffixLabel(const NXString& label) {
    openCall("CoordinateNoteBuilder::SetStringSuffixLabel",
             [&](sessionC&) { Record("stringSuffixLabel", label.str()); });
}
void CoordinateNoteBuilder::SetTrackingPoint(Point* point) {
    // The cast to the base class passes the point to Record as an object instead of as text.
    openCall("CoordinateNoteBuilder::SetTrackingPoint",
             [&](sessionC&) { Record("trackingPoint", static_cast<const NXObject*>(point)); });
}

// Builds a fresh list on each call and adds a new recorded object from it; the builder's own
// settings are read, not used up.
NXObject* CoordinateNoteBuilder::Commit() {
    return openCall("CoordinateNoteBuilder::Commit", [&](sessionC& session) {
        recordedValuesT recorded{{"kind", "coordinateNote"}};
        const auto& own = Values();
        recorded.insert(recorded.end(), own.begin(), own.end());
        // Settings of sub-builders get a path in front, so an "anchor" in the origin becomes
        // "origin.anchor" and cannot be mistaken for one of the note's own.
        for (const auto& [setting, value] : m_origin.Values()) {
            recorded.emplace_back("origin." + setting, value);
        }
        for (const auto& [setting, value] : m_origin.PlaneValues().Values()) {
            recorded.emplace_back("origin.plane." + setting, value);
        }
        int leaders = 0;
        for (const LeaderData* leader : m_leader.Leaders()->Items()) {
            // Numbers start at 1, and each number opens a group: the "leader." entries up to the
            // next number belong to that leader. Without these markers two leaders with the same
            // settings would run together.
            recorded.emplace_back("leader", std::to_string(++leaders));
            for (const auto& [setting, value] : leader->Values()) {
                recorded.emplace_back("leader." + setting, value);
            }
            const SelectDisplayableObject& target = leader->LeaderValue();
            // A leader without a selected object is still recorded with its settings. The pick
            // point is written only together with the object it was picked on.
            if (target.Value()) {
                recorded.emplace_back("leader.object", "#" + std::to_string(target.Value()->Tag()));
                recorded.emplace_back("leader.point", pointText(target.PickPoint()));
            }
        }
        for (const NXObject* object : m_associated.Nxobjects()->GetArray()) {
            recorded.emplace_back("associatedObject", "#" + std::to_string(object->Tag()));
        }
        tag_t note = addRecordedObject(session, Part(), UF_stand_in_pmi_type, kPmiModel, "",
                                       std::move(recorded));
        // Tells the builder which object came out of the commit; this has to follow the recording,
        // which supplies the tag.
        SetCommitted({note});
        return proxyAs<NXObject>(session, note);
    });
}

CoordinateNoteBuilder* PmiAttributeCollection::CreateCoordinateNoteBuilder(CoordinateNote* note) {
    return openCall("PmiAttributeCollection::CreateCoordinateNoteBuilder", [&](sessionC& session) {
        session.part(m_part);
        // Only new notes can be made; passing an existing one fails before a builder is allocated.
        if (note) {
            fail(NX_ERR_INVALID_ARGUMENT, "editing a coordinate note is not built");
        }
        return new CoordinateNoteBuilder(m_part);
    });
}

} // namespace Annotations

// The front is fetched through partFront by type, tag and name, so the part proxy keeps no pointer
// of its own; the PMI manager below is reached the same way under another name.
Annotations::DimensionCollection* Part::Dimensions() {
    return openCall("Part::Dimensions", [&](sessionC& session) {
        return partFront<NXOpen::Annotations::DimensionCollection>(session, Tag(), "dimensions");
    });
}

Annotations::PmiManager* Part::PmiManager() {
    return openCall("Part::PmiManager", [&](sessionC& session) {
        return partFront<NXOpen::Annotations::PmiManager>(session, Tag(), "pmi");
    });
}

} // namespace NXOpen
