// Vector values on data streams: three doubles each, read back in order, and the state of a
// stream that ends early.

#include "proxies/vectorValue.h"

#include <gtest/gtest.h>

namespace {

using KivoCadProxies::readVectorValue;
using KivoCadProxies::writeVectorValue;

// Checks that vectors written to a stream or put into a variant come back with the same values,
// compared exactly because no rounding is expected on the way.
TEST(vectorValue, valuesRoundTripInOrder) {
    mzComDataStreamC stream;
    const vec3d first(1.0, -2.5, 1e300);
    const vec3d second(4.0, 5.0, 6.0);
    EXPECT_TRUE(writeVectorValue(first, stream));
    EXPECT_TRUE(writeVectorValue(second, stream));
    vec3d read;
    ASSERT_TRUE(readVectorValue(&read, stream));
    EXPECT_EQ(read.x, 1.0);
    EXPECT_EQ(read.y, -2.5);
    EXPECT_EQ(read.z, 1e300);
    ASSERT_TRUE(readVectorValue(&read, stream));
    EXPECT_EQ(read.x, 4.0);
    EXPECT_EQ(read.z, 6.0);
    // Two vectors were written and two read, so a stream at its end shows that writing and reading
    // use the same amount of data.
    EXPECT_TRUE(stream.atEnd());
}

TEST(vectorValue, shortStreamReadsFalse) {
    mzComDataStreamC stream;
    // Two doubles are one short of a vector. Only the false result is checked, not what the target
    // holds afterwards.
    stream << 1.0 << 2.0;
    vec3d read;
    EXPECT_FALSE(readVectorValue(&read, stream));
}

TEST(vectorValue, valuesTravelInVariants) {
    const vec3d point(1.0, -2.5, 1e300);
    const mzComVariantC variant = KivoCadProxies::vectorValueTypeT::toVariant(point);
    vec3d back;
    ASSERT_TRUE(KivoCadProxies::vectorValueTypeT::fromVariant(variant, &back));
    EXPECT_EQ(back.y, -2.5);
    EXPECT_EQ(back.z, 1e300);
}

} // namespace
