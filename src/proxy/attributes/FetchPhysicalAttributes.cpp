// FetchPhysicalAttributes (see PhysicalPropertyAttribute.h): the mass properties of a part's
// solid bodies, with NX's held or established weight record as the fallback.

#include "proxy/attributes/PhysicalPropertyAttribute.h"

#include "proxy/attributes/internal/loadedTemplateGuardC.h"
#include "proxy/model/nxModelObjects.h"

#include "link/creationWarning.h"
#include "link/linkState.h"
#include "vormlib/ugbodies.h"
#include "vormlib/ugfamilies.h"
#include "vormlib/ugtools.h"
#include "vormlib/workPartSwitchC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/NXException.h"
#include "uf_assem.h"
#include "uf_fam.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_undo.h"

#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

constexpr int kSolidBodies = 1;
constexpr int kAccuracyByValues = 1;
constexpr double kEstablishAccuracy = 0.999999;

// The part a fetch measures and what it had to do to get there.
struct fetchTargetS {
    tag_t m_part = NULL_TAG;
    bool m_isFamilyInstance = false;
    bool m_hasNoFamily = false;
};

fetchTargetS fetchTargetOf(tag_t tag) {
    fetchTargetS target{tag};
    int type = 0;
    int subtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(tag, &type, &subtype); // an unknown tag has no type
    if (type == UF_no_c_type) {
        const instanceDataS data = instanceData(tag);
        target.m_hasNoFamily = data.m_family == NULL_TAG;
        if (!target.m_hasNoFamily) {
            (void)UF_CALL_CARE(UF_FAM_apply_instance(data.m_family, data.m_row));
            target.m_isFamilyInstance = true;
        }
        return target;
    }
    if (type == UF_part_type) {
        (void)UF_OBJ_ask_owning_part(tag, &target.m_part);
    }
    target.m_isFamilyInstance = isFamilyInstance(target.m_part);
    return target;
}

// The mass properties of the part's solid bodies in grams and centimetres; false when there is
// no body or NX could not compute them.
bool computeMassProperties(tag_t partTag, UF_WEIGHT_properties_t& record) {
    const std::vector<NXOpen::Body*> bodies =
        getAllBodiesInModel(dynamic_cast<NXOpen::Part*>(liveObject(partTag)), false, false);
    if (bodies.empty()) {
        return false;
    }
    std::vector<tag_t> tags;
    for (NXOpen::Body* body : bodies) {
        tags.push_back(body->Tag());
    }
    double density = 0.0;
    (void)UF_MODL_ask_body_density(tags.front(), UF_MODL_grams_per_cubic_centimeter, &density);
    double accuracy[11] = {0.99999};
    double m[47] = {};
    double statistics[13] = {};
    if (UF_CALL_CARE(UF_MODL_ask_mass_props_3d(tags.data(), static_cast<int>(tags.size()),
                                               kSolidBodies, UF_MODL_grams_centimeters, density,
                                               kAccuracyByValues, accuracy, m, statistics)) != 0) {
        return false;
    }
    record.area = m[0];
    record.volume = m[1];
    record.mass = m[2];
    for (int i = 0; i < 3; ++i) {
        record.center_of_mass[i] = m[3 + i];
        record.moments_of_inertia[i] = m[12 + i];
        record.products_of_inertia[i] = -m[21 - i];
    }
    record.density = m[46];
    record.units = UF_WEIGHT_units_gc;
    record.cache_state = 1;
    return true;
}

// Has NX establish the weight of the tag (a component's or the part's) into held, between an
// undo mark and the undo to it, so the part keeps nothing of it. Answers NX's code.
int establishUndone(tag_t tag, tag_t part, UF_WEIGHT_properties_t& held) {
    UF_WEIGHT_exceptions_t exceptions{};
    int code = UF_WEIGHT_init_exceptions(&exceptions);
    if (code != 0) {
        return code;
    }
    UF_UNDO_mark_id_t mark = 0;
    (void)UF_CALL_CARE(UF_UNDO_set_mark(UF_UNDO_visible, nullptr, &mark));
    code = UF_ASSEM_is_occurrence(tag)
               ? UF_WEIGHT_establish_comp_props(tag, kEstablishAccuracy, true, UF_WEIGHT_units_gc,
                                                &held, &exceptions)
               : UF_WEIGHT_establish_part_props(part, kEstablishAccuracy, true, UF_WEIGHT_units_gc,
                                                &held, &exceptions);
    (void)UF_CALL_CARE(UF_UNDO_undo_to_mark(mark, nullptr));
    (void)UF_WEIGHT_free_exceptions(&exceptions);
    (void)UF_CALL_CARE(UF_UNDO_delete_mark(mark, nullptr));
    return code;
}

void warnUnretrieved(tag_t part, const mzComStringC& message) {
    MZ_CREATION_WARNING(
        KivoCadXchg::warnLevelLost,
        mzComStringC(u"Proxy engine; part '") + askedPartName(part) + mzComStringC(u"'"),
        mzComStringC(u"Unable to retrieve physical properties of the part: ") + message);
}

// Steps 3 to 7 of a fetch: the template loaded for an instance, the part displayed when NX
// shows none, the bodies measured and NX's held record taken when better. Answers NX's code of
// the held record's query or of its establishing.
int measureInto(tag_t tag, const fetchTargetS& target, UF_WEIGHT_properties_t& record,
                loadedTemplateGuardC& guard) {
    if (target.m_isFamilyInstance) {
        tag_t templatePart = NULL_TAG;
        // The load sets templatePart: it has run before the guard is told.
        const int32_t loaded = loadPartFamilyTemplate(target.m_part, templatePart);
        guard.noteLoad(loaded, templatePart);
    }
    if (UF_PART_ask_display_part() == NULL_TAG && UF_ASSEM_ask_work_part() == NULL_TAG) {
        (void)UF_CALL_CARE(UF_PART_set_display_part(target.m_part));
    }
    const bool computed = computeMassProperties(target.m_part, record);
    UF_WEIGHT_properties_t held{};
    int code = UF_WEIGHT_ask_props(tag, UF_WEIGHT_units_gc, &held);
    if ((!computed || held.cache_state == 2) && code == 0) {
        if (held.cache_state == 0) {
            code = establishUndone(tag, target.m_part, held);
        }
        if (held.cache_state == 2) {
            record = held;
        }
    }
    return code;
}

} // namespace

UF_WEIGHT_properties_t FetchPhysicalAttributes(tag_t tag) {
    UF_WEIGHT_properties_t record{};
    const workPartSwitchC restoreParts; // display and work parts as they were, on every path
    tag_t part = tag;
    try {
        const fetchTargetS target = fetchTargetOf(tag);
        part = target.m_part;
        if (target.m_hasNoFamily) {
            return record;
        }
        loadedTemplateGuardC guard;
        const int code = measureInto(tag, target, record, guard);
        if (code != 0) { // also when the bodies were measured: NX could not give its record
            warnUnretrieved(part, nxFailMessage(code));
        }
    } catch (const NXOpen::NXException& error) {
        warnUnretrieved(part, mzComStringC::fromUtf8(error.Message()));
    }
    return record;
}

} // namespace KivoCadProxies::UGNX
