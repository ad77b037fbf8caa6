// The fixture of the NX feature proxies' tests: the model objects' fixture with a block part
// made the display and work part (where the datum helpers build), components added where a
// test wants them, and the small NX questions the tests ask back.
#pragma once

#include "proxies/cadFeatureDefinitionC.h"

#include "NXOpen/NXMathTypes.h"
#include "uf_defs.h"

#include <string>

#include "modelFixture.h"

namespace featureTest {

class featureFixtureC : public proxyTest::modelFixtureC {
protected:
    void SetUp() override;

    /// A saved block part "<name>.prt" made the display and work part; answers it.
    tag_t workBlockPart(const std::string& name);
    /// A new empty part "<name>.prt" (not made the work part); answers it.
    tag_t emptyPart(const std::string& name);
    /// A component of the part file below the assembly part's root, named name, at the
    /// placement (axes as rows); answers it.
    static tag_t addComponent(tag_t assembly, const std::string& partFile, const std::string& name,
                              const NXOpen::Point3d& origin = {},
                              const NXOpen::Matrix3x3& orientation = {});
    /// Saves the part.
    static void save(tag_t part);
    /// Makes the part the display and work part.
    static void makeWork(tag_t part);

    tag_t m_part = NULL_TAG;
};

/// The feature that owns the object (0 for none).
tag_t featureOf(tag_t object);
/// The layer NX reports for the object (-1 when it reports none).
int layerOf(tag_t object);
/// The reference set the component uses.
std::string referenceSetOf(tag_t component);
/// "x y z" of a point, rounded to 1e-9.
std::string text(const vec3d& v);
/// The sixteen values row by row, rounded to 1e-9.
std::string text(const mat4x4d& m);

} // namespace featureTest
