// Pattern fill: the pattern behind each pick, the one question, the reduced picks, and the
// component pattern that follows a feature pattern.

#include "placement/patterns/placementPatterns.h"

#include "placement/nxPlacementManager.h"

#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "runtime/com/traceFrameC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Assemblies/ComponentPattern.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/PatternFeatureBuilder.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <set>

namespace PlacementStrategies {

namespace {

using NXOpen::Features::Feature;

// Traces picked faces and edges back to the pattern their features belong to, and later makes a
// component pattern that follows it. checkForPatterns lets walkPicks file each pick under a key in
// patternWalkS, through featuresOfPick and fileUnderPattern; the caller's list is replaced by the
// reduced one only when the question was answered 1. usePatterns works on one pick and needs the
// occurrence already placed for it; it reads the base instance out of feature names. Both entry
// points turn an NX exception into a creation warning, so none reaches their callers.
constexpr int kSolidFaceSubtype = 2;
constexpr int kSolidEdgeSubtype = 3;

// The features NX lists for a face (subtype 2) or an edge, in list order; the list is freed.
std::vector<tag_t> featuresOfPick(tag_t object, int subtype) {
    uf_list_p_t list = NULL_TAG;
    // Every subtype other than 2 takes the edge query. walkPicks lets only subtypes 2 and 3
    // through before it calls here.
    if (subtype == kSolidFaceSubtype) {
        (void)UF_MODL_ask_face_feats(object, &list);
    } else {
        (void)UF_MODL_ask_edge_feats(object, &list);
    }
    std::vector<tag_t> features;
    // Starts at 0, so a count query that writes nothing leads to an empty result.
    int count = 0;
    (void)UF_MODL_ask_list_count(list, &count);
    for (int i = 0; i < count; ++i) {
        tag_t feature = NULL_TAG;
        (void)UF_MODL_ask_list_item(list, i, &feature);
        features.push_back(feature);
    }
    (void)UF_MODL_delete_list(&list);
    return features;
}

// Null when the tag's object is not a feature; both callers test for that and go on with the next
// feature.
Feature* featureOf(tag_t tag) {
    return dynamic_cast<Feature*>(NXOpen::NXObjectManager::Get(tag));
}

// A builder of the work part destroyed on every way out.
template <class B> class builderScopeT {
public:
    // Takes over the builder: the caller must not destroy it as well.
    explicit builderScopeT(B* builder) : m_builder(builder) {}
    // Copying is off because two holders would destroy the same builder twice.
    builderScopeT(const builderScopeT&) = delete;
    builderScopeT& operator=(const builderScopeT&) = delete;
    ~builderScopeT() {
        if (m_builder != nullptr) {
            m_builder->Destroy();
        }
    }
    B* operator->() const { return m_builder; }

private:
    B* m_builder;
};

// Whether the pattern feature's pattern holds the feature.
bool patternHolds(Feature* pattern, Feature* feature) {
    NXOpen::BasePart* work = NXOpen::Session::GetSession()->Parts()->BaseWork();
    // A builder on the existing pattern is opened only to read its feature list. It is never
    // committed, and the scope destroys it on return.
    const builderScopeT<NXOpen::Features::PatternFeatureBuilder> builder(
        work->Features()->CreatePatternFeatureBuilder(pattern));
    return builder->FeatureList()->Contains(feature);
}

// What checkForPatterns keeps while it walks the picks.
struct patternWalkS {
    // Tags that already stand for an entry of reduced: pattern features, outer containers,
    // instance sets and the unpatterned picks themselves.
    std::set<tag_t> keys;
    std::vector<PointObjS> reduced;
    // Stays -1 until the question is answered, so a missing manager reads like an aborted
    // question.
    int answer = -1;

    // The pick enters the reduced list when its key is new.
    void addUnder(tag_t key, const PointObjS& pick) {
        // Two faces filed under pattern tag 500: the first insert succeeds and its pick is kept,
        // the second finds the key taken and its pick is dropped.
        if (keys.insert(key).second) {
            reduced.push_back(pick);
        }
    }
};

// The object's part loaded fully when it is seen through a component.
void loadOwningPart(NXOpen::TaggedObject* object) {
    auto* nxObject = dynamic_cast<NXOpen::NXObject*>(object);
    if (nxObject == nullptr || !nxObject->IsOccurrence()) {
        return;
    }
    auto* component = dynamic_cast<NXOpen::Assemblies::Component*>(nxObject->OwningComponent());
    auto* part =
        component != nullptr ? dynamic_cast<NXOpen::BasePart*>(component->Prototype()) : nullptr;
    if (part != nullptr) {
        // The load status belongs to the caller and is deleted unread, so load problems are not
        // reported here.
        delete part->LoadFully();
    }
}

// Files the pick under its pattern; false when it lies on none.
bool fileUnderPattern(const std::vector<tag_t>& features, const PointObjS& pick,
                      patternWalkS& walk) {
    bool patterned = false;
    tag_t instanceSet = NULL_TAG;
    // A feature that reports an instance set ends the loop, but only after its own children and
    // container were examined.
    for (size_t i = 0; i < features.size() && instanceSet == NULL_TAG; ++i) {
        (void)UF_CALL_CARE(UF_MODL_ask_instance_iset(features[i], &instanceSet));
        Feature* feature = featureOf(features[i]);
        if (feature == nullptr) {
            continue;
        }
        // A pattern feature is a child of the feature it repeats. The type name alone does not
        // settle it, as such a child may depend on this feature without repeating it; patternHolds
        // checks the child's own list.
        for (Feature* child : feature->GetChildren()) {
            if (child->FeatureType().str() == "Pattern Feature" && patternHolds(child, feature)) {
                patterned = true;
                walk.addUnder(child->Tag(), pick);
                break;
            }
        }
        // The key is the container's own container, so picks in different containers below the
        // same outer one share a key. A container settles the pick, and the remaining features are
        // not looked at.
        if (Feature* container = feature->ContainerFeature()) {
            patterned = true;
            if (Feature* outer = container->ContainerFeature()) {
                walk.addUnder(outer->Tag(), pick);
            }
            break;
        }
    }
    // Features for which NX reports the same instance set share this key, so only the first such
    // pick is kept.
    if (instanceSet != NULL_TAG) {
        patterned = true;
        walk.addUnder(instanceSet, pick);
    }
    return patterned;
}

// The walk over the picks; the answer of the question, or -2 while none was needed.
int walkPicks(const std::vector<PointObjS>& picks, patternWalkS& walk) {
    for (const PointObjS& pick : picks) {
        NXOpen::TaggedObject* object = NXOpen::NXObjectManager::Get(pick.tag);
        if (object == nullptr) {
            continue;
        }
        // Comes before the feature queries, since a part that is only partially loaded may not
        // give its features.
        loadOwningPart(object);
        int type = 0;
        int subtype = 0;
        (void)UF_OBJ_ask_type_and_subtype(pick.tag, &type, &subtype);
        // Picks of other kinds are passed over without entering the reduced list, so they are gone
        // from the selection when the answer is 1.
        if (type != UF_solid_type ||
            (subtype != kSolidFaceSubtype && subtype != kSolidEdgeSubtype)) {
            continue;
        }
        if (!fileUnderPattern(featuresOfPick(pick.tag, subtype), pick, walk)) {
            // Appended without consulting the keys: an unpatterned face picked twice stays in the
            // list twice.
            walk.reduced.push_back(pick);
            walk.keys.insert(pick.tag);
            continue;
        }
        // Asked once only: an answer of 1 makes later patterned picks skip this block, and any
        // other answer ends the walk at once.
        if (walk.answer == -1) {
            const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::Instance();
            if (manager) {
                (void)manager->AskFillPatternWithInstances(&walk.answer);
            }
            if (walk.answer != 1) {
                return walk.answer;
            }
        }
    }
    // Here the answer is either 1 or still the untouched -1. The -2 keeps "never asked" apart from
    // an aborted question, and checkForPatterns turns it into 0.
    return walk.answer == 1 ? 1 : -2;
}

// Relies on splitFirst cutting the part before the comma out of numbers, so "2,3" gives {2, 3}.
// The parameter is a copy, so the caller's text stays whole.
std::pair<int32_t, int32_t> rowColumnOf(mzComStringC numbers) {
    const mzComStringC row = numbers.splitFirst(mzComStringC(","));
    return {row.toInt(), numbers.toInt()};
}

// The first feature of a recognised kind decides, even if its name yields only zeros; without such
// a feature the result is {0, 0}.
std::pair<int32_t, int32_t> baseInstanceOfPick(const PointObjS& pick) {
    int type = 0;
    int subtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(pick.tag, &type, &subtype);
    for (const tag_t tag : featuresOfPick(pick.tag, subtype)) {
        Feature* feature = featureOf(tag);
        if (feature == nullptr) {
            continue;
        }
        Feature* container = feature->ContainerFeature();
        // The kind comes from the container when there is one, but the name comes from the
        // container only for an "Instance Feature"; in other cases the feature's own name is read.
        const mzComStringC kind =
            NXStr2Str((container != nullptr ? container : feature)->FeatureType());
        const mzComStringC name = NXStr2Str(
            (kind == mzComStringC("Instance Feature") && container != nullptr ? container : feature)
                ->GetFeatureName());
        std::pair<int32_t, int32_t> rowColumn{0, 0};
        // A feature that is itself an "Instance Feature" but has no container is passed over.
        if ((kind != mzComStringC("Instance Feature") || container != nullptr) &&
            baseInstanceFromName(kind, name, rowColumn)) {
            return rowColumn;
        }
    }
    return {0, 0};
}

mzComStringC nameOf(tag_t object) {
    // Zero-filled, so a query that writes nothing gives an empty name.
    char name[513] = {};
    (void)UF_OBJ_ask_name(object, name);
    return mzComStringC::fromUtf8(name);
}

void patternComponent(const PointObjS& pick, const mzComStringC& defaultRefSet, tag_t occurrence) {
    NXOpen::Assemblies::ComponentAssembly* assembly =
        NXOpen::Session::GetSession()->Parts()->Work()->ComponentAssembly();
    // The null argument asks for a new component pattern instead of the editing of an existing
    // one.
    const builderScopeT<NXOpen::Assemblies::ComponentPatternBuilder> builder(
        assembly->CreateComponentPatternBuilder(nullptr));
    auto* component =
        dynamic_cast<NXOpen::Assemblies::Component*>(NXOpen::NXObjectManager::Get(occurrence));
    (void)builder->ComponentPatternSet()->Add(component);
    // Done before the commit, so the component already carries the reference set when the pattern
    // is made from it.
    if (component != nullptr && component->GetChildren().empty()) {
        component->DirectOwner()->ReplaceReferenceSet(component, Str2NXStr(defaultRefSet));
    }
    const std::pair<int32_t, int32_t> base = baseInstanceOfPick(pick);
    NXOpen::GeometricUtilities::PatternDefinition* definition =
        builder->PatternService()->PatternDefinition();
    definition->SetPatternType(NXOpen::GeometricUtilities::PatternDefinition::PatternEnumReference);
    // The picked face or edge itself is handed over as the reference; the pattern found by
    // checkForPatterns is not passed along.
    definition->ReferenceDefinition()->SetReferencedPattern(
        dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(pick.tag)));
    definition->ReferenceDefinition()->SetBaseInstance(base.first, base.second);
    auto* pattern = dynamic_cast<NXOpen::Assemblies::ComponentPattern*>(builder->Commit());
    builder->ComponentPatternSet()->Clear();
    if (pattern == nullptr) {
        return;
    }
    // Named before the members are checked, because the warning below quotes this name.
    const NXOpen::NXString patternName = makeNXObjectName(nameOf(occurrence));
    pattern->SetName(patternName);
    if (!pattern->GetAllPatternMembers().empty()) {
        return;
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Placement engine",
                        "Component pattern '" + NXStr2Str(patternName) +
                            "' created without any members. Please validate the placement "
                            "target.");
    // An empty pattern only clutters the assembly: it goes again.
    (void)UF_CALL_CARE(UF_OBJ_delete_object(pattern->Tag()));
}

} // namespace

int checkForPatterns(std::vector<PointObjS>* selectedObjects) {
    MZ_TRACE_FRAME("checkForPatterns(selectedObjects)");
    patternWalkS walk;
    try {
        const int answer = walkPicks(*selectedObjects, walk);
        // Only this branch touches the caller's list. Any other answer, or an exception during the
        // walk, leaves the picks as they were.
        if (answer == 1) {
            *selectedObjects = std::move(walk.reduced);
            return 1;
        }
        return answer == -2 ? 0 : answer;
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, "Placement engine",
                            mzComStringC::fromUtf8(error.Message()));
        return 0;
    }
}

int usePatterns(PointObjS pick, mzComStringC defaultRefSet, tag_t occurrence) {
    MZ_TRACE_FRAME("usePatterns(pick, defaultRefSet, occurrence)");
    try {
        patternComponent(pick, defaultRefSet, occurrence);
    } catch (const NXOpen::NXException& error) {
        // The occurrence was placed before this call, so a failure here costs its pattern and not
        // the component.
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, "Placement engine",
                            mzComStringC::fromUtf8(error.Message()));
    }
    return 0;
}

bool baseInstanceFromName(const mzComStringC& kind, const mzComStringC& name,
                          std::pair<int32_t, int32_t>& rowColumn) {
    // A name that matches neither expression stays as it is and goes to rowColumnOf unchanged.
    mzComStringC numbers = name;
    // The name is rewritten to "row,column": "Rect[2][3]" becomes "2,3" and gives {2, 3}. For the
    // other kind the column is optional: "Instance[4] Hole" becomes "4," and gives {4, 0}.
    if (kind == mzComStringC("Instance Feature")) {
        (void)numbers.replaceRegExp(mzComStringC(R"(.+\[(\d+)\]\[(\d+)\]$)"),
                                    mzComStringC("$1,$2"));
    } else if (kind == mzComStringC("INSTANCE")) {
        (void)numbers.replaceRegExp(mzComStringC(R"(Instance\[(\d+),?(\d+)?\].+)"),
                                    mzComStringC("$1,$2"));
    } else {
        return false;
    }
    rowColumn = rowColumnOf(numbers);
    return true;
}

} // namespace PlacementStrategies
