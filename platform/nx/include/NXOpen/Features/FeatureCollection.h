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
class BooleanBuilder;
class ChamferBuilder;
class EdgeBlendBuilder;
class ExtrudeBuilder;
class Feature;
class HolePackageBuilder;
class PatternFeatureBuilder;
class RevolveBuilder;
class RuledBuilder;

class FeatureCollection {
public:
    explicit FeatureCollection(tag_t part) : m_part(part) {}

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
    PatternFeatureBuilder* CreatePatternFeatureBuilder(Feature* feature);

    std::vector<Feature*> GetFeatures() const;
    /* The feature whose journal identifier or feature name is given; throws when none. */
    Feature* FindObject(const NXString& name) const;
    /* The features that made the face or edge. */
    std::vector<Feature*> GetAssociatedFeaturesOfFace(Face* face) const;
    std::vector<Feature*> GetAssociatedFeaturesOfEdge(Edge* edge) const;

    /* Iteration in feature-list order over a copy taken when begin() is called. */
    std::vector<Feature*>::iterator begin();
    std::vector<Feature*>::iterator end();

private:
    tag_t m_part;
    std::vector<Feature*> m_items;
};

} // namespace Features
} // namespace NXOpen
