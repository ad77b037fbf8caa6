// The feature engine: committing a feature made by a builder, rebuilding a part's bodies from
// its feature list (suppress, unsuppress, delete, reorder, expression changes), and the build
// context a feature kind's build function works in.
#pragma once

#include "geom/bodyDataC.h"
#include "geom/featureDataC.h"
#include "session/sessionC.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nxstandin {

// A body while the features are being built: its shape and face names.
struct workingBodyC {
    uint32_t id = 0;      // local id of the body record
    uint32_t feature = 0; // the feature that made it
    double density = kDefaultDensity;
    TopoDS_Shape shape;
    std::shared_ptr<const faceNamesT> names;
};

using workingBodiesT = std::map<uint32_t, workingBodyC>;

// A tool a feature gave while its build was captured (the base of a pattern copy): the solid,
// its face names and how it would have been combined.
struct capturedToolC {
    TopoDS_Shape shape;
    faceNamesT names;
    int boolean = 0;
    std::vector<uint32_t> targets;
};

// What a feature kind's build function sees: its parameters (expressions evaluated in the
// part), the part's objects, and the bodies built so far, which it changes through addBody and
// combine. A failure is thrown as nxErrorC; the engine turns it into the feature's error.
class featureBuildC {
public:
    featureBuildC(sessionC& session, tag_t part, uint32_t featureId, const featureDataC& feature,
                  workingBodiesT& bodies);

    const partStateC& state() const;
    const featureDataC& feature() const { return m_feature; }
    uint32_t featureId() const { return m_featureId; }
    /* The part's modelling distance tolerance. */
    double tolerance() const;

    bool has(const char* key) const;
    /* A Number parameter, or the value of an Expression parameter. */
    double number(const char* key) const;
    int64_t integer(const char* key) const;
    vec3T vector(const char* key) const;
    const std::vector<uint32_t>& ids(const char* key) const;
    const std::vector<ruleC>& rules(const char* key) const;
    const std::string& text(const char* key) const;
    /* A text parameter holding one item per line (names of faces or edges). */
    std::vector<std::string> lines(const char* key) const;

    /* A new body made by this feature (boolean "create"). */
    void addBody(const TopoDS_Shape& shape, const faceNamesT& names);
    /* Combines a tool solid with target bodies: 0 a new body, 1 unite, 2 subtract, 3
       intersect. No targets: the part's active body, else its first body. A unite whose tool
       does not touch its target throws NX_ERR_BOOLEAN_FAILED (one body is never two lumps);
       with warnMisses a subtract that removes nothing warns kToolMissesWarning. */
    void combine(const TopoDS_Shape& tool, const faceNamesT& names, int booleanType,
                 const std::vector<uint32_t>& targets, bool warnMisses = false);
    /* The bodies a boolean with these targets works on (no targets: the active or first). */
    std::vector<uint32_t> targetsOf(const std::vector<uint32_t>& targets);
    /* Combines several tools that share their boolean (unite or subtract) and targets in one
       boolean, as combining them one after another would (a pattern's copies: one boolean
       keeps the pattern linear in its number of places). */
    void combineAll(const std::vector<capturedToolC>& tools);
    /* Records the body this build changed last as made by a member feature built with it. */
    void recordMemberBody(uint32_t member);
    /* Combines the tool bodies (which are consumed) with the target body: 1 unite, 2
       subtract, 3 intersect. */
    void combineBodies(int booleanType, uint32_t target, const std::vector<uint32_t>& tools);
    /* A body as built so far (its face names taken from its record when first used); a body
       that does not exist here throws NX_ERR_NO_TARGET_BODY. */
    workingBodyC& target(uint32_t id);
    /* Gives a body the shape and face names a body-changing feature (blend, chamfer) made. */
    void changeBody(uint32_t id, const TopoDS_Shape& shape, faceNamesT names);
    /* The faces (or edges) of a body as built so far that carry these names (see
       topologyNaming.h); a name the body no longer has throws NX_ERR_FEATURE_PARAMETER. */
    std::vector<TopoDS_Shape> topologyNamed(uint32_t body, const std::vector<std::string>& names,
                                            bool edges);

    /* While capturing, addBody and combine record the tool instead of building it. */
    void capture(std::vector<capturedToolC>* tools) { m_capture = tools; }
    bool capturing() const { return m_capture != nullptr; }
    /* The build of another feature of the part on the same bodies (a pattern's copies);
       absorb takes what it made or changed back into this build. */
    featureBuildC member(uint32_t id, const featureDataC& feature);
    void absorb(const featureBuildC& member);
    /* The bodies that members made or changed, by member feature. */
    const std::map<uint32_t, uint32_t>& memberBodies() const { return m_memberBodies; }
    /* The body the feature made or changed last, 0 when none. */
    uint32_t body() const { return m_body; }
    /* Bodies this build made, changed or consumed. */
    const std::vector<uint32_t>& touched() const { return m_touched; }
    void addWarning(const std::string& text) { m_warnings.push_back(text); }
    const std::vector<std::string>& warnings() const { return m_warnings; }
    /* A warning of a member feature built with this build (a pattern copy that does nothing). */
    void addMemberWarning(uint32_t member, const std::string& text) {
        m_memberWarnings[member].push_back(text);
    }
    const std::map<uint32_t, std::vector<std::string>>& memberWarnings() const {
        return m_memberWarnings;
    }

private:
    const paramC& param(const char* key, paramC::kindE kind) const;
    using toolRefsT = std::vector<std::pair<const TopoDS_Shape*, const faceNamesT*>>;
    void combineTools(toolRefsT tools, int booleanType, const std::vector<uint32_t>& targets);
    void touch(uint32_t id);

    sessionC& m_session;
    tag_t m_part;
    uint32_t m_featureId;
    const featureDataC& m_feature;
    workingBodiesT& m_bodies;
    uint32_t m_body = 0;
    std::vector<uint32_t> m_touched;
    std::vector<std::string> m_warnings;
    std::vector<capturedToolC>* m_capture = nullptr;
    std::map<uint32_t, uint32_t> m_memberBodies;
    std::map<uint32_t, std::vector<std::string>> m_memberWarnings;
};

/* The warning of a subtract whose tool misses its target, as NX words it. */
inline constexpr const char* kToolMissesWarning = "Tool body completely outside target body";

/* Makes the objects a feature owns once its record exists (given its local id); answers their
   local ids. */
using makeOwnedT = std::function<std::vector<uint32_t>(uint32_t feature)>;

/* Adds a feature made by a builder (with the objects makeOwned makes) and builds it on the
   part's current bodies. When anything fails the part is put back as it was and the failure is
   thrown. Returns the feature's tag. */
tag_t commitFeature(sessionC& session, tag_t part, featureDataC feature,
                    const makeOwnedT& makeOwned = nullptr);

/* Adds a feature record (with that custom name, "" for none) that another feature owns (a
   pattern's instances), placed at the end of the feature list and not built by itself: its
   container builds it. Answers its local id. */
uint32_t addMemberFeature(sessionC& session, tag_t part, uint32_t container, featureDataC member,
                          const std::string& name);

/* The feature that builds a member feature, 0 for a feature that builds itself. */
uint32_t containerOf(const featureDataC& feature);

/* The name of a live face or edge record of the part now, and its body. */
std::string topologyNameOf(const partStateC& state, uint32_t id, uint32_t& body);

// One entry of a part's update status report: a feature whose last build failed or warned.
struct updateEntryC {
    tag_t feature = NULL_TAG;
    std::string name; // the feature's name without its timestamp
    std::string message;
};

/* The features of the part with error or warning messages, in feature-list order (errors
   before warnings of one feature). Suppressed features are left out. */
std::vector<updateEntryC> updateStatusOf(const sessionC& session, tag_t part);

/* The features a new feature depends on: the sketches whose curves its rules select (or the
   curve features they name) and the features that made its target bodies. */
std::vector<uint32_t> parentFeatures(const partStateC& state, const std::vector<ruleC>& rules,
                                     const std::vector<uint32_t>& targets);

/* The tools the feature gives when it is built on the part's bodies as they are now (its
   build captured, nothing changed); a feature that builds nothing of its own gives none. */
std::vector<capturedToolC> capturedToolsOf(sessionC& session, tag_t feature);

/* Gives the faces made by the selected features of every colour feature ("FACE_COLOR") of the
   part, in feature-list order, the feature's colour (colorFeature.cpp). */
void applyColorFeatures(sessionC& session, tag_t part);

/* Rebuilds every body of the part from its feature list, starting from no bodies; answers the
   number of features that failed. */
int rebuildPart(sessionC& session, tag_t part);

/* Rebuilds the part when an expression a feature uses has changed since its last build, or a
   sketch's dimensions moved its curves (sketchSolve.h); answers the number of features that
   failed (0 when nothing needed a rebuild). */
int updatePart(sessionC& session, tag_t part);

/* The feature data of a record known to hold a feature (else NX_ERR_INTERNAL). */
const featureDataC& featureData(const objectRecordC* record);

/* The part's feature records in feature-list order. */
std::vector<const objectRecordC*> orderedFeatures(const partStateC& state);

/* The feature data of a live feature tag; throws NX_ERR_WRONG_OBJECT_TYPE for another object. */
const featureDataC& featureOf(const sessionC& session, tag_t feature);

/* The name NX shows for a feature: its custom name, or its type's display name, followed by
   "(<timestamp>)". */
std::string featureDisplayName(const objectRecordC& feature);

/* The feature that made or owns an object (datum, sketch, coordinate system, body, face, edge),
   NULL_TAG when none. */
tag_t featureOfObject(const sessionC& session, tag_t object);

/* The body the feature made or changed, NULL_TAG when none (or it is gone). */
tag_t bodyOfFeature(const sessionC& session, tag_t feature);
/* The faces (or edges) of the part's bodies that the feature made, in body order. */
std::vector<tag_t> topologyMadeBy(const sessionC& session, tag_t feature, bool edges);
/* The features of a body in creation order, the one that made it first. */
std::vector<tag_t> featuresOfBody(const sessionC& session, tag_t body);
/* The objects a feature made and owns, expressions left out. */
std::vector<tag_t> objectsOfFeature(const sessionC& session, tag_t feature);
/* The features built from a feature, in list order. */
std::vector<tag_t> childrenOfFeature(const sessionC& session, tag_t feature);

/* Suppresses or unsuppresses the features, then rebuilds their parts. */
void suppressFeatures(sessionC& session, const std::vector<tag_t>& features, bool suppress);
/* Deletes the features with every feature built from them and the objects they own, then
   rebuilds. */
void deleteFeatures(sessionC& session, const std::vector<tag_t>& features);
/* Replaces the features of each body by one "UNPARAMETERIZED_FEATURE" that keeps the body as
   it is now (its faces and edges named as before, so they keep their tags), then deletes the
   replaced features as deleteFeatures does (brepText.cpp). */
void removeBodyParameters(sessionC& session, const std::vector<tag_t>& bodies);
/* Deletes an object as UF_OBJ_delete_object does: a feature, or a datum, sketch, coordinate
   system or body with the features that made it (and their dependants); faces and edges are
   refused; other objects are removed as they are. */
void deleteModelObject(sessionC& session, tag_t object);
/* Moves the features (in their list order) to just before or after the reference feature of
   the same part, then rebuilds. */
void reorderFeatures(sessionC& session, tag_t reference, const std::vector<tag_t>& features,
                     bool after);

} // namespace nxstandin
