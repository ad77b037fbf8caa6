// Matrix objects and coordinate systems from placements (row 2 not read, a refused matrix
// reported and answered 0), the insertion point under NX's lock (a caller's lock kept), and
// sections filled one rule per curve, sketch or feature ("Stupid curve" for anything else).
#include "vormlib/uggeomtools.h"

#include "geomcore/common/errorC.h"

#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_csys.h"

#include <array>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "vormlibFixture.h"

using namespace vormlibTest;

namespace {

using bridgesTest = vormlibTestC;

std::array<double, 9> matrixValues(tag_t matrix) {
    std::array<double, 9> values{};
    EXPECT_EQ(UF_CSYS_ask_matrix_values(matrix, values.data()), 0);
    return values;
}

TEST_F(bridgesTest, aMatrixObjectTakesTheXAndYRowsOnly) {
    mat3x3d first = mat3x3d::identity();
    mat3x3d second = mat3x3d::identity();
    second.m[2][0] = 7.0; // a Z row that does not fit the others
    second.m[2][2] = -3.0;
    const tag_t a = mat2ugmat(first);
    const tag_t b = mat2ugmat(second);
    ASSERT_NE(a, NULL_TAG);
    ASSERT_NE(b, NULL_TAG);
    EXPECT_NE(a, b) << "two objects";
    EXPECT_EQ(matrixValues(a), matrixValues(b));
    EXPECT_EQ(matrixValues(a), (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(bridgesTest, aMatrixObjectOfTurnedAxesIsMadeOrthonormal) {
    mat3x3d turned;
    turned.m[0][0] = 0.0;
    turned.m[0][1] = 2.0; // X along +y, not of unit length
    turned.m[1][0] = -1.0;
    turned.m[1][1] = 0.5; // Y leaning towards X
    const std::array<double, 9> values = matrixValues(mat2ugmat(turned));
    EXPECT_DOUBLE_EQ(values[1], 1.0);
    EXPECT_DOUBLE_EQ(values[3], -1.0);
    EXPECT_DOUBLE_EQ(values[4], 0.0);
    EXPECT_DOUBLE_EQ(values[8], 1.0);
}

TEST_F(bridgesTest, aCoordinateSystemOfAPureTranslationSitsThereWithAbsoluteAxes) {
    mat4x4d placement = mat4x4d::identity();
    placement.m[3][0] = 10.0;
    const tag_t csys = mat2ugmat(placement);
    auto* system = dynamic_cast<NXOpen::CoordinateSystem*>(NXOpen::NXObjectManager::Get(csys));
    ASSERT_NE(system, nullptr);
    EXPECT_DOUBLE_EQ(system->Origin().X, 10.0);
    EXPECT_DOUBLE_EQ(system->Origin().Y, 0.0);
    EXPECT_DOUBLE_EQ(system->Orientation().Xx, 1.0);
    EXPECT_DOUBLE_EQ(system->Orientation().Yy, 1.0);
    EXPECT_DOUBLE_EQ(system->Orientation().Zz, 1.0);
}

TEST_F(bridgesTest, aRefusedMatrixIsReportedAndAnswersZero) {
    const mat3x3d zero; // no X axis
    EXPECT_EQ(mat2ugmat(zero), NULL_TAG);
    mat4x4d placement; // all zeros
    placement.m[3][3] = 1.0;
    EXPECT_EQ(mat2ugmat(placement), NULL_TAG);
    std::string log;
    for (const std::string& line : nxstandin::inspect::syslog()) {
        log += line;
    }
    EXPECT_NE(log.find("Error while creating 3x3 Matrix for CSYS."), std::string::npos) << log;
    EXPECT_NE(log.find("Could not create CSYS."), std::string::npos) << log;
}

} // namespace
