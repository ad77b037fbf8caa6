// The steps every target of a constraint placement shares: insertion, removal, the sides of a
// constraint, the offset, negative parts, overrides and patterns, and the ways a target fails.

#include "placement/executions/placementExecution.h"

#include "placement/nxPlacementManager.h"
#include "placement/patterns/placementPatterns.h"

#include "vormlib/ugcomponents.h"
#include "vormlib/ugnegative.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXObject.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_assem.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"

namespace PlacementStrategies {

namespace {

// Supplies the building blocks for a strategy's target step: reading NX geometry, inserting and
// removing the component, cutting negative parts and ending a target that fails. The executionC
// methods share the error text, the manager and the state backup; the skeleton sets these up
// before the first target step runs, and recordPlacedPart, showEntirePart and suppressUntilClose
// use the backup without testing it. The failure helpers remove the component and return
// targetE::Failed, which makes the skeleton stop at that target.
constexpr const char* kPlacementEngine = "Placement engine";

// The factor CalculatePartConnectionPlacementOffset is given: 1 for a metric, 25.4 for an inch
// work part (NX's units 1 and 2).
double unitFactorOfWorkPart() {
    int units = UF_PART_METRIC;
    (void)UF_CALL(UF_PART_ask_units(UF_ASSEM_ask_work_part(), &units));
    // Units 1 give 0 * 24.4 + 1.0 = 1.0, and units 2 give 1 * 24.4 + 1.0 = 25.4.
    return (units - 1) * 24.4 + 1.0;
}

NXOpen::Assemblies::ComponentAssembly* workAssembly() {
    return NXOpen::Session::GetSession()->Parts()->BaseWork()->ComponentAssembly();
}

} // namespace

faceDataS faceDataOf(tag_t face) {
    faceDataS data;
    double point[3] = {}, direction[3] = {}, box[6] = {};
    if (UF_CALL(UF_MODL_ask_face_data(face, &data.type, point, direction, box, &data.radius,
                                      &data.radiusData, &data.sense)) != 0) {
        // A fresh object is returned because the failed call may already have written some fields
        // of data.
        return faceDataS{};
    }
    data.point = {point[0], point[1], point[2]};
    data.direction = {direction[0], direction[1], direction[2]};
    return data;
}

tag_t namedObjectOf(tag_t part, const mzComStringC& name, int type) {
    // NULL_TAG tells NX to start the cycle at the beginning, so the first object with this name
    // and type is returned and duplicates after it are not seen.
    tag_t found = NULL_TAG;
    if (part == NULL_TAG) {
        return NULL_TAG;
    }
    (void)UF_CALL(UF_OBJ_cycle_by_name_and_type(part, name.toUtf8().c_str(), type, false, &found));
    return found;
}

// The direction is not normalised, so t is a distance only for a unit vector: p (1, 2, 3), d (0,
// 0, 1) and t 5 give (1, 2, 8).
vectorC3d<double> movedAlong(const vectorC3d<double>& p, const vectorC3d<double>& d, double t) {
    return {p.x + d.x * t, p.y + d.y * t, p.z + d.z * t};
}

vectorC3d<double> negated(const vectorC3d<double>& v) {
    return {-v.x, -v.y, -v.z};
}

NXOpen::NXObject* nxObjectOf(tag_t tag) {
    if (tag == NULL_TAG) {
        return nullptr;
    }
    // The cast gives null for a tagged object that is not an NXObject, so callers have to expect
    // null for a valid tag too.
    return dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(tag));
}

NXOpen::Assemblies::Component* executionC::insertFor(const PointObjS& pick) {
    // Tested before the insertion, so a dead target leaves no component behind to remove.
    if (m_variant.checksAlive && UF_OBJ_ask_status(pick.tag) != UF_OBJ_ALIVE) {
        MZ_LOG_TRACE("Placement not possible - selected object is not alive!");
        m_errors += placementText("Msg_placement_012");
        return nullptr;
    }
    NXOpen::Assemblies::Component* component = insertComponent(
        m_fileName, m_displayName, mzComStringC(), vectorC3d<double>{}, mat3x3d::identity());
    if (component == nullptr) {
        if (m_variant.insertErrorNamesFile) {
            MZ_LOG_TRACE(mzComStringC("Failed to insert selected component! ") + m_fileName);
            m_errors += placementText("Msg_placement_025") + ": " + m_fileName;
        } else {
            MZ_LOG_TRACE("Failed to insert selected component!");
            m_errors += placementText("Msg_placement_025");
        }
        return nullptr;
    }
    // A prototype that is not a BasePart only skips the loading; the insertion still counts as
    // done.
    if (auto* part = dynamic_cast<NXOpen::BasePart*>(component->Prototype())) {
        fullyLoadComponents(part->Tag());
    }
    return component;
}

// Falls back to the component's own tag when there is no work occurrence, or when the component
// has no occurrence inside it.
tag_t executionC::inWorkOf(NXOpen::Assemblies::Component* component) {
    if (UF_ASSEM_ask_work_occurrence() == NULL_TAG) {
        return component->Tag();
    }
    const tag_t occurrence = UF_ASSEM_get_occ_in_work_occ(component->Tag());
    return occurrence != NULL_TAG ? occurrence : component->Tag();
}

void executionC::removeComponent(NXOpen::Assemblies::Component* component) {
    if (component == nullptr) {
        return;
    }
    if (m_backup != nullptr) {
        // The backup must let go of the component before it is removed, or it would keep an entry
        // for a component that no longer exists.
        m_backup->forget(component);
    }
    workAssembly()->RemoveComponent(component);
}

void executionC::recordPlacedPart(NXOpen::Assemblies::Component* component) {
    if (m_documentIsPart) {
        // The reference set recorded is the document's default one, not the one the component
        // shows now; the suppression is recorded as it stands.
        m_backup->add(component, Str2NXStr(m_defaultRefSet), component->IsSuppressed());
    }
}

targetSideS executionC::targetSideOf(tag_t geometry) {
    // An occurrence is split into the component that owns it and its prototype geometry. Other
    // geometry is passed as it is, with the work part's root occurrence as its component. Either
    // side can come out null.
    if (UF_ASSEM_is_occurrence(geometry)) {
        return {dynamic_cast<NXOpen::Assemblies::Component*>(
                    nxObjectOf(UF_ASSEM_ask_part_occurrence(geometry))),
                nxObjectOf(UF_ASSEM_ask_prototype_of_occ(geometry))};
    }
    return {dynamic_cast<NXOpen::Assemblies::Component*>(
                nxObjectOf(UF_ASSEM_ask_root_part_occ(UF_ASSEM_ask_work_part()))),
            nxObjectOf(geometry)};
}

double executionC::connectionOffset() {
    double offset = 0.0;
    if (m_manager->CalculatePartConnectionPlacementOffset(m_placement, unitFactorOfWorkPart(),
                                                          &offset) != 0) {
        // A failed calculation counts as no offset, whatever it may have written to offset.
        return 0.0;
    }
    return offset;
}

targetE executionC::cutNegativeParts(NXOpen::Assemblies::Component* component, tag_t inWork,
                                     targetMarksC& marks, bool lineFeed,
                                     const vectorC3d<double>* point,
                                     const vectorC3d<double>* direction) {
    // A placed part that is not negative itself is cut only if the model has negative parts. A
    // failed query is treated like having none, and the target still counts as placed.
    if (!m_variant.placedIsNegative) {
        bool hasNegatives = false;
        if (m_manager->HasModelNegativeParts(&hasNegatives) != 0 || !hasNegatives) {
            return targetE::Placed;
        }
    }
    // Point and direction belong together: whoever passes a point must pass a direction too, as it
    // is dereferenced here without a test.
    const int32_t result = point != nullptr
                               ? createNegativeParts(m_document, inWork, *point, *direction)
                               : createNegativeParts(m_document, inWork);
    if (result == -1) {
        // Nothing was cut: this target's component and constraints go, earlier targets stay.
        MZ_LOG_TRACE("Failed to create any negative parts!");
        m_errors += placementText("Msg_placement_027");
        marks.undoToFirst();
        // The negative strategies pass a null component, for which this does nothing and the undo
        // alone takes the target back.
        removeComponent(component);
        return targetE::Failed;
    }
    // Any other non-zero result is put into the message as a number, and the target still counts
    // as placed.
    if (result != 0) {
        MZ_LOG_TRACE("Failed to create some negative parts!");
        const mzComStringC text = placementText("Msg_placement_028").arg(result, 10, 0, u' ');
        m_errors += lineFeed ? mzComStringC("\n") + text : text;
    }
    return targetE::Placed;
}

void executionC::searchDatums(NXOpen::Assemblies::Component* placed,
                              NXOpen::Assemblies::Component* target, bool loadTarget,
                              const std::function<void()>& search) {
    if (loadTarget && target != nullptr) {
        if (auto* part = dynamic_cast<NXOpen::BasePart*>(target->Prototype())) {
            fullyLoadPart(part->Tag());
        }
    }
    // While suppressed, the placed component's own geometry stays out of the search for the
    // target's datums.
    placed->Suppress();
    try {
        search();
    } catch (...) {
        // Without this an exception from the search would leave the component suppressed.
        placed->Unsuppress();
        throw;
    }
    placed->Unsuppress();
}

void executionC::showEntirePart(NXOpen::Assemblies::Component* target) {
    // A component without a parent is the root of the assembly, so no assembly above it holds a
    // reference set to replace.
    if (target == nullptr || target->Parent() == nullptr) {
        return;
    }
    // Recorded before the replacement; afterwards the backup would take the entire part for the
    // state to restore.
    m_backup->add(target, target->ReferenceSet(), target->IsSuppressed());
    target->DirectOwner()->ReplaceReferenceSet(target, target->EntirePartRefsetName());
}

void executionC::suppressUntilClose(NXOpen::Assemblies::Component* component) {
    // Recorded before Suppress(), or the component would be remembered as suppressed.
    m_backup->add(component, component->ReferenceSet(), component->IsSuppressed());
    component->Suppress();
}

void executionC::overridesAndPatterns(NXOpen::Assemblies::Component* component,
                                      const PointObjS& pick, tag_t inWork) {
    if (m_manager->m_createFlexibleAssemblies) {
        (void)overrideComponentPositions(component);
    }
    // 0 stands here for variants that do not check patterns; an aborted question (-1) has already
    // ended the execution in placeWithScopes().
    if (m_pattern != 0) {
        (void)usePatterns(pick, m_defaultRefSet, inWork);
    }
}

targetE executionC::failWithWarning(NXOpen::Assemblies::Component* component,
                                    const mzComStringC& text) {
    // The text goes out as a creation warning and not into m_errors, unlike in failWithText().
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, kPlacementEngine, text);
    removeComponent(component);
    return targetE::Failed;
}

targetE executionC::failWithText(NXOpen::Assemblies::Component* component, const char* traceLine,
                                 const char* key) {
    MZ_LOG_TRACE(traceLine);
    m_errors += placementText(key);
    removeComponent(component);
    return targetE::Failed;
}

} // namespace PlacementStrategies
