// Points and matrices across the script boundary: native values round-trip through their script
// form unchanged (also through stubs), values that are none read as (0, 0, 0) and the zero
// matrix, a script object's default member may give the point, and matrices on data streams.

#include "proxies/matrixValue.h"
#include "proxies/vectorValue.h"

#include <gtest/gtest.h>

#include "modelTestObjects.h"
#include "proxyTestObjects.h"
#include "scriptDouble.h"

namespace proxiesTest {
namespace {

using scriptValues = proxiesFixtureC;

// Sends points and matrices through their script form, through stubs and through data streams, and
// compares what comes back exactly. The tests share distinctMatrix, whose sixteen elements all
// differ, so a swapped, transposed or lost element shows up. For example, row 0 starts with 1 *
// 1.5 = 1.5, row 1 with 5 * -1e200 = -5e200, and row 2 ends with 12 * 1.5 = 18. Values that cannot
// be converted are checked as well, since the converting functions and the reading functions treat
// them differently.
mat4x4d distinctMatrix() {
    mat4x4d matrix;
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            matrix.m[r][c] = (4 * r + c + 1) * (r % 2 == 0 ? 1.5 : -1e200);
        }
    }
    return matrix;
}

TEST_F(scriptValues, nativeValuesRoundTripThroughTheirScriptForm) {
    // 1e300 does not fit a float, so a detour through single precision would fail the comparison.
    const vec3d point(1.0, -2.5, 1e300);
    const mzComVariantC script = kcp::vectorToVariant(point);
    mzComPtrT<mzIUnknown> presenter;
    EXPECT_EQ(script.getObject(&presenter), 0U);
    EXPECT_TRUE(mzIDispatchC(presenter).isValid()) << "a script sees an object";
    EXPECT_EQ(kcp::variantToVector(script), point);

    const mat4x4d matrix = distinctMatrix();
    EXPECT_EQ(kcp::variantToMatrix(kcp::matrixToVariant(matrix)), matrix);

    // Through stubs: a point a native call gives, handed back where a point is taken.
    const ProxyPtrT<testArcEdgeC> arc(new testArcEdgeC);
    // The result goes on to the next call as it is, the way a script would pass it. The last check
    // needs the arc's first axis to equal point.
    const callS axis = callByName(arc->getScriptObject(), "GetAxis1", arrayOf({}));
    ASSERT_EQ(axis.m_status, 0U) << describe(axis.m_error);
    const ProxyPtrT<testRepresentationC> representation(new testRepresentationC);
    const callS created = callByName(representation->getScriptObject(), "CreateAbsoluteAxis",
                                     arrayOf({"A", axis.m_result, axis.m_result}));
    ASSERT_EQ(created.m_status, 0U) << describe(created.m_error);
    EXPECT_EQ(representation->m_point, point);
}

TEST_F(scriptValues, valuesThatAreNoneReadAsZero) {
    // The last value is a proper custom object of the wrong type, so being an object is not
    // enough. The matrix loop below tries a vector in the same way.
    for (const mzComVariantC& none : {mzComVariantC(), mzComVariantC(3), mzComVariantC(u"x"),
                                      kcp::matrixToVariant(distinctMatrix())}) {
        EXPECT_EQ(kcp::variantToVector(none), vec3d()) << utf8(none.typeName());
    }
    for (const mzComVariantC& none :
         {mzComVariantC(), mzComVariantC(2.5), kcp::vectorToVariant(vec3d(1.0, 2.0, 3.0))}) {
        EXPECT_EQ(kcp::variantToMatrix(none), mat4x4d()) << utf8(none.typeName());
    }
    // variantToVector hides a failure behind zeros, while readVectorFromVariant reports it and
    // leaves the target alone. Starting from 7 makes a stray zeroing visible.
    vec3d untouched(7.0);
    EXPECT_NE(kcp::readVectorFromVariant(mzComVariantC(), untouched), 0U);
    EXPECT_EQ(untouched, vec3d(7.0));
}

TEST_F(scriptValues, aScriptObjectWhoseDefaultMemberGivesAPointIsAccepted) {
    const mzComVariantC point = kcp::vectorToVariant(vec3d(4.0, 5.0, 6.0));
    mzComPtrT<mzIUnknown> presenter;
    ASSERT_EQ(point.getObject(&presenter), 0U);
    testSupport::scriptDoubleC holder;
    // The point lies one object further in: the holder answers with the point's presenter, which
    // must then be unpacked.
    holder.reply(u"", kivocat::variantC(presenter.get()));
    vec3d read;
    EXPECT_EQ(
        kcp::readVectorFromVariant(kcp::dispatchToVariant(mzIDispatchC(holder.object())), read),
        0U);
    EXPECT_EQ(read, vec3d(4.0, 5.0, 6.0));
    EXPECT_EQ(kcp::variantToVector(kcp::vectorToCustomVariant(vec3d(1.0, 0.0, 0.0))),
              vec3d(1.0, 0.0, 0.0))
        << "the bare custom value reads too";
}

TEST_F(scriptValues, matricesLieOnStreamsAsSixteenDoublesInElementOrder) {
    const mat4x4d matrix = distinctMatrix();
    mzComDataStreamC stream;
    EXPECT_TRUE(kcp::matrixValueType::record()->write(&matrix, stream.handle()));
    // Walks the rows one after another, so index 5 is m[1][1].
    const double* elements = &matrix.m[0][0];
    for (int32_t i = 0; i < 16; ++i) {
        double element = 0.0;
        stream >> element;
        EXPECT_EQ(element, elements[i]) << i;
    }
    // Nothing may follow the sixteen doubles.
    EXPECT_TRUE(stream.atEnd());

    mzComDataStreamC full;
    (void)kcp::writeMatrixValue(matrix, full.handle());
    mat4x4d back;
    EXPECT_TRUE(kcp::readMatrixValue(&back, full.handle()));
    EXPECT_EQ(back, matrix);

    // One double too few. Had the ones been stored as they were read, m[0][1] of the identity
    // would have turned from 0 to 1.
    mzComDataStreamC shortStream;
    for (int32_t i = 0; i < 15; ++i) {
        shortStream << 1.0;
    }
    mat4x4d kept = mat4x4d::identity();
    EXPECT_FALSE(kcp::matrixValueType::record()->read(&kept, shortStream.handle()));
    EXPECT_EQ(kept, mat4x4d::identity()) << "a short stream changes nothing";
}

TEST_F(scriptValues, theMatrixRecordMakesTheIdentityWithoutSource) {
    const mzComCustomTypeS* record = kcp::matrixValueType::record();
    // Sixteen doubles of 8 bytes each.
    EXPECT_EQ(record->valueSize, 128U);
    // Without a source the record gives the identity, not the zero matrix that a failed conversion
    // gives. What create returns has to go back through the record's destroy.
    void* made = record->create(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(*static_cast<mat4x4d*>(made), mat4x4d::identity());
    record->destroy(made);
    const mat4x4d source = distinctMatrix();
    void* copy = record->create(&source);
    EXPECT_EQ(*static_cast<mat4x4d*>(copy), source);
    record->destroy(copy);
    EXPECT_NE(kcp::vectorTypeId(), 0U);
    EXPECT_EQ(kcp::vectorTypeId(), kcp::vectorValueTypeT::record()->typeId);
}

} // namespace
} // namespace proxiesTest
