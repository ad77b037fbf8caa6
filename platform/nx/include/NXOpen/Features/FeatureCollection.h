// The features of a part in feature-list order, lookups by face and edge, and the builders
// that make features. Builders are freed with Destroy.
#pragma once

#include "../../uf_defs.h"
#include "../NXString.h"

#include <vector>

namespace NXOpen {

class Edge;
class Face;
class Sketch;
class SketchInPlaceBuilder;

namespace Features {

class DatumAxisBuilder;
class DatumCsysBuilder;
class DatumPlaneBuilder;
class AssociativeArcBuilder;
class BooleanBuilder;
class ChamferBuilder;
class ColorFeatureBuilder;
class ConeBuilder;
class CylinderBuilder;
class EdgeBlendBuilder;
class ExtractFaceBuilder;
class ExtrudeBuilder;
class Feature;
class HolePackageBuilder;
class PatternFeatureBuilder;
class RevolveBuilder;
class RuledBuilder;
class SphereBuilder;
class TubeBuilder;

// The builders of features that are not bound to solid topology (associative curves).
class BaseFeatureCollection {
public:
    explicit BaseFeatureCollection(tag_t part) : m_part(part) {}
    AssociativeArcBuilder* CreateAssociativeArcBuilder(Feature* feature);

protected:
    tag_t m_part;
};

class FeatureCollection : public BaseFeatureCollection {
public:
    explicit FeatureCollection(tag_t part) : BaseFeatureCollection(part) {}

    /* Builders of new features: the feature argument must be null (editing is not offered). */
    DatumCsysBuilder* CreateDatumCsysBuilder(Feature* feature);
    DatumAxisBuilder* CreateDatumAxisBuilder(Feature* feature);
    DatumPlaneBuilder* CreateDatumPlaneBuilder(Feature* feature);
    SketchInPlaceBuilder* CreateSketchInPlaceBuilder2(Sketch* sketch);
    ExtrudeBuilder* CreateExtrudeBuilder(Feature* feature);
    RevolveBuilder* CreateRevolveBuilder(Feature* feature);
    HolePackageBuilder* CreateHolePackageBuilder(Feature* feature);
    EdgeBlendBuilder* CreateEdgeBlendBuilder(Feature* feature);
    ChamferBuilder* CreateChamferBuilder(Feature* feature);
    RuledBuilder* CreateRuledBuilder(Feature* feature);
    BooleanBuilder* CreateBooleanBuilderUsingCollector(Feature* feature);
    /* nullptr: a new pattern; an existing "Pattern Feature" (of any part): its base features
       listed for reading, nothing to commit; another feature throws NX_ERR_INVALID_ARGUMENT. */
    PatternFeatureBuilder* CreatePatternFeatureBuilder(Feature* feature);
    CylinderBuilder* CreateCylinderBuilder(Feature* feature);
    ConeBuilder* CreateConeBuilder(Feature* feature);
    SphereBuilder* CreateSphereBuilder(Feature* feature);
    TubeBuilder* CreateTubeBuilder(Feature* feature);
    ExtractFaceBuilder* CreateExtractFaceBuilder(Feature* feature);
    ColorFeatureBuilder* CreateColorFeatureBuilder(Feature* feature);

    std::vector<Feature*> GetFeatures() const;
    /* Makes the feature data of the part ready for selection; the stand-in always keeps it
       loaded, so this only checks the part is. */
    void LoadFeatureDataForSelection();
    /* The feature whose journal identifier or feature name is given; throws when none. */
    Feature* FindObject(const NXString& name) const;
    /* The features that made the face or edge. */
    std::vector<Feature*> GetAssociatedFeaturesOfFace(Face* face) const;
    std::vector<Feature*> GetAssociatedFeaturesOfEdge(Edge* edge) const;

    /* Iteration in feature-list order over a copy taken by begin() and end(); begin() and end()
       give iterators of one copy in either order while the collection holds the same objects. */
    std::vector<Feature*>::iterator begin();
    std::vector<Feature*>::iterator end();

private:
    std::vector<Feature*> m_items;
};

} // namespace Features
} // namespace NXOpen
