// The physical properties of a part (mass, density, volume, centre of gravity) asserted from the
// catalogue's classification "qtr" / "QTRPHYPROP", converted into the work part's units.
#include "vormlib/ugattributes.h"

#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/doc/mDocClassifyIdInfoC.h"
#include "model/doc/mDocClassifyInfoC.h"
#include "model/doc/mDocClassifyListC.h"

#include "uf_assem.h"
#include "uf_part.h"
#include "uf_weight.h"

#include <cmath>

namespace {

// Reads a part's mass, density, volume and centre of gravity from its classification entry and
// asserts them on the part in NX. The values pass through one struct: read as text and turned into
// numbers, checked for being finite and sufficient, converted to the work part's units, then
// copied into a UF_WEIGHT record. A mass that is not zero takes priority over density times
// volume. The checks run on catalogue units, before the conversion. An answer of 1 means there was
// nothing to assert and -1 that the values were unusable; otherwise the NX call decides.
constexpr double kPresent = 1e-8;
// kg/dm³ to kg/mm³, dm³ to mm³.
constexpr double kMetricDensity = 1.0 / 1000000.0;
// 2 dm³ become 2,000,000 mm³. There is no metric mass factor because the mass stays in kilograms.
constexpr double kMetricVolume = 1000000.0;
// kg/dm³ to lb/in³, dm³ to in³, kg to lb.
constexpr double kInchDensity = 0.036127292;
constexpr double kInchVolume = 61.0237441;
constexpr double kInchMass = 2.20462;

struct catalogueValuesS {
    double mass = 0.0;
    double density = 0.0;
    double volume = 0.0;
    double centre[3] = {0.0, 0.0, 0.0};
};

// A variable the entry lacks reads as "0", so absent and zero look the same to the code below,
// which treats 0.0 as not given.
double variable(mDocClassifyIdInfoC& entry, const char* name) {
    return entry.getVariableValue(mzComStringC(name), mzComStringC("0")).toDouble(nullptr);
}

bool allFinite(const catalogueValuesS& values) {
    return std::isfinite(values.mass) && std::isfinite(values.density) &&
           std::isfinite(values.volume) && std::isfinite(values.centre[0]) &&
           std::isfinite(values.centre[1]) && std::isfinite(values.centre[2]);
}

// The answer depends on the work part, not on the part whose properties are asserted.
bool isWorkPartMetric() {
    int units = 0;
    // clang-format off
    (void)UF_CALL_CARE(UF_PART_ask_units( UF_ASSEM_ask_work_part(), &units ));
    // clang-format on
    return units == UF_PART_METRIC;
}

// All factors must come from the same unit system, or mass, density and volume no longer agree. In
// inches, 7.85 kg/dm³, 2 dm³ and 15.7 kg become about 0.2836 lb/in³, 122.05 in³ and 34.61 lb, and
// 0.2836 × 122.05 still gives that mass.
void convert(catalogueValuesS& values, bool metric) {
    if (metric) {
        values.density *= kMetricDensity;
        values.volume *= kMetricVolume;
        return;
    }
    values.density *= kInchDensity;
    values.volume *= kInchVolume;
    values.mass *= kInchMass;
}

// The mass as given, with whichever of density and volume is given and the other derived.
void fillFromMass(UF_WEIGHT_properties_t& record, const catalogueValuesS& values) {
    record.mass = values.mass;
    record.mass_state = UF_WEIGHT_given;
    record.density_state = UF_WEIGHT_unknown;
    record.volume_state = UF_WEIGHT_unknown;
    // Density wins when both are given, and the catalogue volume is then not used. In metric, 15.7
    // kg at 0.00000785 kg/mm³ derives 2,000,000 mm³. The tests against zero also guard the
    // divisions; with neither value given, both stay 0 and unknown.
    if (values.density != 0.0) {
        record.density = values.density;
        record.density_state = UF_WEIGHT_given;
        record.volume = values.mass / values.density;
        record.volume_state = UF_WEIGHT_derived;
    } else if (values.volume != 0.0) {
        record.volume = values.volume;
        record.volume_state = UF_WEIGHT_given;
        record.density = values.mass / values.volume;
        record.density_state = UF_WEIGHT_derived;
    }
    record.moments_state = UF_WEIGHT_unknown;
    record.products_state = UF_WEIGHT_unknown;
}

// Reached only with a zero mass and a density-volume product above kPresent, so the derived mass
// starts from two usable values.
void fillFromDensityAndVolume(UF_WEIGHT_properties_t& record, const catalogueValuesS& values) {
    record.density = values.density;
    record.density_state = UF_WEIGHT_given;
    record.volume = values.volume;
    record.volume_state = UF_WEIGHT_given;
    record.mass = values.volume * values.density;
    record.mass_state = UF_WEIGHT_derived;
    record.moments_state = UF_WEIGHT_given;
    record.products_state = UF_WEIGHT_given;
}

int32_t assertValues(tag_t partTag, catalogueValuesS values) {
    UF_WEIGHT_properties_t record{};
    const bool metric = isWorkPartMetric();
    record.units = metric ? UF_WEIGHT_units_kmm : UF_WEIGHT_units_li;
    record.cache_state = UF_WEIGHT_asserted;
    record.accuracy = 1.0;
    // Conversion has to come before the fill functions, which derive the missing value from
    // numbers already in the record's units. It changes only this function's own copy.
    convert(values, metric);
    for (int axis = 0; axis < 3; ++axis) {
        record.center_of_mass[axis] = values.centre[axis];
    }
    record.cofm_state = UF_WEIGHT_given;
    if (values.mass != 0.0) {
        fillFromMass(record, values);
    } else {
        fillFromDensityAndVolume(record, values);
    }
    record.area_state = UF_WEIGHT_unknown;
    const int ret = UF_WEIGHT_assert_part_props(partTag, &record);
    return UF_CALL_CARE(ret);
}

int32_t assertPhysicalPropertiesBody(tag_t partTag, mDocumentAttrC& attr) {
    mDocClassifyListC classification = attr.getClassifyList();
    mDocClassifyInfoC info = classification.getByName(mzComStringC("qtr"));
    // A part without this classification is an ordinary case, answered with 1 and no warning.
    if (info.hasNode() == 0) {
        return 1;
    }
    mDocClassifyIdInfoC entry = info.getIdInfoAt(mzComStringC("QTRPHYPROP"), 0);
    if (entry.hasNode() == 0 || entry.hasTag(mDocClassifyIdInfoC::keyword()) == 0) {
        return 1;
    }
    catalogueValuesS values;
    values.mass = variable(entry, "QTRMASSEXACT");
    values.density = variable(entry, "QTRDENSITY");
    values.volume = variable(entry, "QTRVOLUMEEXACT");
    values.centre[0] = variable(entry, "QTR_COG_X");
    values.centre[1] = variable(entry, "QTR_COG_Y");
    values.centre[2] = variable(entry, "QTR_COG_Z");
    // This has to come before the zero test: a NaN mass is not equal to 0.0 and would go on to be
    // asserted.
    if (!allFinite(values)) {
        // NX would keep a NaN or an infinity as the part's weight.
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Creation engine",
                            "Physical properties of part " + mzComStringC::number(partTag) +
                                " not asserted: a value is not a finite number.");
        return -1;
    }
    // Without a mass, density and volume are both needed. Density 7.85 with volume 0 has product 0
    // and sum 7.85, so half the data is there and the answer is -1; with all three at 0 the answer
    // is 1.
    if (values.mass == 0.0 && values.density * values.volume <= kPresent) {
        return values.density + values.volume > kPresent ? -1 : 1;
    }
    return assertValues(partTag, values);
}

} // namespace

int32_t assertPhysicalProperties(tag_t partTag, mDocumentAttrC attr) {
    return UG_PUBLIC_FUNCTION("assertPhysicalProperties(partTag, attr)",
                              assertPhysicalPropertiesBody(partTag, attr));
}
