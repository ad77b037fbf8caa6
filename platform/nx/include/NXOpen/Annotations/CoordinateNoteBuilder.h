// The builder of a PMI coordinate note (PmiAttributeCollection::CreateCoordinateNoteBuilder):
// every setting, the origin, the leaders and the associated objects are recorded in order, and
// Commit makes a CoordinateNote (UF_stand_in_pmi_type) that keeps them.
#pragma once

#include "../Builder.h"
#include "../NXMathTypes.h"
#include "../NXString.h"
#include "../SelectObjectList.h"
#include "AnnotationData.h"

#include <vector>

namespace NXOpen {

class Point;

namespace Annotations {

class CoordinateNote;

class PlaneBuilder : public RecordedValues {
public:
    void SetPlaneMethod(int method);
};

class OriginBuilder : public RecordedValues {
public:
    void SetAnchor(int anchor);
    void SetInferRelativeToGeometry(bool infer);
    void SetOriginPoint(const Point3d& point);
    PlaneBuilder* Plane() { return &m_plane; }
    const PlaneBuilder& PlaneValues() const { return m_plane; }

private:
    PlaneBuilder m_plane;
};

class LeaderDataList {
public:
    /* A null entry throws NX_ERR_INVALID_ARGUMENT. */
    void Append(LeaderData* leader);
    const std::vector<LeaderData*>& Items() const { return m_items; }

private:
    std::vector<LeaderData*> m_items;
};

class LeaderBuilder {
public:
    LeaderDataList* Leaders() { return &m_leaders; }

private:
    LeaderDataList m_leaders;
};

class AssociatedObjectsBuilder {
public:
    SelectNXObjectList* Nxobjects() { return &m_objects; }

private:
    SelectNXObjectList m_objects;
};

class CoordinateNoteBuilder : public Builder, public RecordedValues {
public:
    explicit CoordinateNoteBuilder(tag_t part) : Builder(part) {}

    void SetTitle(const NXString& title);
    void SetCategory(const NXString& category);
    void SetIdentifier(const NXString& identifier);
    void SetRevision(const NXString& revision);
    void SetToggleLabel(bool toggle);
    void SetStringSuffixLabel(const NXString& label);
    void SetTrackingPoint(Point* point);
    OriginBuilder* Origin() { return &m_origin; }
    LeaderBuilder* Leader() { return &m_leader; }
    AssociatedObjectsBuilder* AssociatedObjects() { return &m_associated; }
    /* The note (objects of another part in the lists are kept as given). */
    NXObject* Commit() override;

private:
    OriginBuilder m_origin;
    LeaderBuilder m_leader;
    AssociatedObjectsBuilder m_associated;
};

class PmiAttributeCollection {
public:
    explicit PmiAttributeCollection(tag_t part) : m_part(part) {}
    /* note: an existing note to edit is not built (non-null throws NX_ERR_INVALID_ARGUMENT). */
    CoordinateNoteBuilder* CreateCoordinateNoteBuilder(CoordinateNote* note);

private:
    tag_t m_part;
};

class PmiManager {
public:
    explicit PmiManager(tag_t part) : m_attributes(part) {}
    PmiAttributeCollection* PmiAttributes() { return &m_attributes; }

private:
    PmiAttributeCollection m_attributes;
};

} // namespace Annotations
} // namespace NXOpen
