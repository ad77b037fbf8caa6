// The feature proxies' tests' fixture (see featureFixture.h).
#include "featureFixture.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_assem.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <cmath>
#include <cstdio>

namespace featureTest {

namespace {

// Sets up the parts the feature tests work on and reads NX state back for them. SetUp runs the
// base fixture first, then makes the block part "datums" and keeps its tag in m_part. The helpers
// pass parts and components as tags and look the NX object up again where a method of it is
// needed. The free functions turn layers, owners, vectors and matrices into plain values that
// tests can compare.
NXOpen::BasePart* basePart(tag_t part) {
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part));
}

// Removes arithmetic noise before printing: 6e-17 becomes "0".
std::string roundedNumber(double value) {
    const double rounded = std::round(value * 1e9) / 1e9;
    char buffer[64];
    // Rounding a tiny negative value such as -1e-12 gives minus zero, which would print as "-0";
    // the comparison replaces it with plain zero.
    std::snprintf(buffer, sizeof buffer, "%.9g", rounded == 0.0 ? 0.0 : rounded);
    return buffer;
}

} // namespace

void featureFixtureC::SetUp() {
    modelFixtureC::SetUp();
    m_part = workBlockPart("datums");
}

tag_t featureFixtureC::workBlockPart(const std::string& name) {
    const tag_t part = blockPart(name);
    makeWork(part);
    return part;
}

tag_t featureFixtureC::emptyPart(const std::string& name) {
    return NXOpen::Session::GetSession()
        ->Parts()
        ->NewBase(file(name + ".prt"), NXOpen::BasePart::UnitsMillimeters)
        ->Tag();
}

tag_t featureFixtureC::addComponent(tag_t assembly, const std::string& partFile,
                                    const std::string& name, const NXOpen::Point3d& origin,
                                    const NXOpen::Matrix3x3& orientation) {
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::Assemblies::Component* component =
        basePart(assembly)->ComponentAssembly()->AddComponent(
            NXOpen::NXString(partFile), NXOpen::NXString(""), NXOpen::NXString(name), origin,
            orientation, -1, &status);
    // The load status belongs to the caller and is freed whether or not a component came back.
    delete status;
    return component != nullptr ? component->Tag() : NULL_TAG;
}

void featureFixtureC::save(tag_t part) {
    // Save returns a status object that the caller owns, hence the delete.
    delete basePart(part)->Save(false, false);
}

void featureFixtureC::makeWork(tag_t part) {
    // A refusal is recorded as a test failure, but the test goes on.
    EXPECT_EQ(UF_PART_set_display_part(part), 0);
    EXPECT_EQ(UF_ASSEM_set_work_part(part), 0);
}

tag_t featureOf(tag_t object) {
    tag_t feature = NULL_TAG;
    (void)UF_MODL_ask_object_feat(object, &feature);
    return feature;
}

int layerOf(tag_t object) {
    UF_OBJ_disp_props_t properties{};
    return UF_OBJ_ask_display_properties(object, &properties) == 0 ? properties.layer : -1;
}

std::string referenceSetOf(tag_t component) {
    return dynamic_cast<NXOpen::Assemblies::Component*>(NXOpen::NXObjectManager::Get(component))
        ->ReferenceSet()
        .str();
}

std::string text(const vec3d& v) {
    return roundedNumber(v.x) + " " + roundedNumber(v.y) + " " + roundedNumber(v.z);
}

std::string text(const mat4x4d& m) {
    std::string out;
    for (const auto& row : m.m) {
        for (const double value : row) {
            // The separator is left out only before the very first value.
            out += (out.empty() ? "" : " ") + roundedNumber(value);
        }
    }
    return out;
}

} // namespace featureTest
