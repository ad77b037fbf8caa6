// Features of a part: type, names, timestamp, suppression, messages of the last rebuild, and the
// bodies, faces, edges and objects they made. Suppress and Unsuppress rebuild the part.
#pragma once

#include "../NXObject.h"

#include <vector>

namespace NXOpen {

class Body;
class DatumAxis;
class DatumPlane;
class Edge;
class Face;
class Sketch;

namespace Features {

class Feature : public NXObject {
public:
    using NXObject::NXObject;

    /* "EXTRUDE", "REVOLVED", "SKETCH", "DATUM_PLANE" ... */
    NXString FeatureType() const;
    /* The custom name or the type's display name, then "(<timestamp>)". */
    NXString GetFeatureName() const;
    /* At most 127 characters and none of @ * ! ? : < > | ` (else NX_ERR_INVALID_NAME). */
    void SetName(const NXString& name) override;
    int Timestamp() const;
    bool Suppressed() const;
    void Suppress();
    void Unsuppress();
    bool IsInternal() const;
    /* Features built from this one. */
    std::vector<Feature*> GetChildren() const;
    /* Objects the feature made (datums, sketches, coordinate systems). */
    std::vector<NXObject*> GetEntities() const;
    std::vector<Body*> GetBodies() const;
    std::vector<Face*> GetFaces() const;
    std::vector<Edge*> GetEdges() const;
    std::vector<NXString> GetFeatureErrorMessages() const;
    std::vector<NXString> GetFeatureWarningMessages() const;
    /* The feature that holds this one (a pattern's instance, an instance's copy), nullptr for
       a feature of the part's own list. */
    Feature* ContainerFeature() const;
};

// A feature that holds other features (a pattern holds its instances, an instance its copies).
class IContainerFeature {
public:
    virtual ~IContainerFeature() = default;
    /* The features it holds, in order. */
    virtual std::vector<Feature*> GetFeatures() const = 0;
};

// Features that make or change solid bodies.
class BodyFeature : public Feature {
public:
    using Feature::Feature;
};

class Extrude : public BodyFeature {
public:
    using BodyFeature::BodyFeature;
};

class Revolve : public BodyFeature {
public:
    using BodyFeature::BodyFeature;
};

class PatternFeature : public BodyFeature, public IContainerFeature {
public:
    using BodyFeature::BodyFeature;
    std::vector<Feature*> GetFeatures() const override;
};

// An instance of a pattern feature ("Instance Feature") or of an instance set ("INSTANCE").
class PatternInstance : public BodyFeature, public IContainerFeature {
public:
    using BodyFeature::BodyFeature;
    std::vector<Feature*> GetFeatures() const override;
};

class HolePackage : public BodyFeature {
public:
    using BodyFeature::BodyFeature;
};

class DatumAxisFeature : public Feature {
public:
    using Feature::Feature;
    NXOpen::DatumAxis* DatumAxis() const;
};

class DatumPlaneFeature : public Feature {
public:
    using Feature::Feature;
    NXOpen::DatumPlane* DatumPlane() const;
};

class DatumCsys : public Feature {
public:
    using Feature::Feature;
};

// A feature set ("FSET"): a named group of features of its part, feature sets among them.
class FeatureGroup : public Feature {
public:
    using Feature::Feature;
    /* Appends the features to the group's members, in order. A feature that is already a member
       (or the group itself) throws 674983 and adds nothing; a feature of another part throws
       NX_ERR_INVALID_ARGUMENT. The two flags are accepted and change nothing here. */
    void AddMembersWithRelocation(const std::vector<Feature*>& features, bool relocateToFirstMember,
                                  bool relocateToLastMember);
};

class SketchFeature : public Feature {
public:
    using Feature::Feature;
    NXOpen::Sketch* Sketch() const;
};

} // namespace Features
} // namespace NXOpen
