// Tests of custom value types over the core library stand-in: a 4x4 matrix of doubles through a
// data stream and through a variant, and the registration of a type by racing first users.

#include "runtime/com/mzComCustomTypeT.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "kivoCoreTestAccess.h"

namespace {

// A plain struct of doubles is sent through the record that mzComCustomTypeT keeps for each type.
// The record holds the value's size and the read and write functions for streams, and its type id
// stays 0 until a first user registers the type. The same id then marks the value inside a
// variant, and fromVariant compares it before it copies anything out.
struct matrix4x4S {
    double m_elements[16];
    bool operator==(const matrix4x4S&) const = default;
};

matrix4x4S sampleMatrix() {
    matrix4x4S matrix{};
    for (int i = 0; i < 16; ++i) {
        // Runs from -4.0 to 18.5 in steps of 1.5. Every value is exact in binary and differs from
        // the others, so a swapped or lost element shows up in a plain comparison.
        matrix.m_elements[i] = 1.5 * i - 4.0;
    }
    return matrix;
}

using matrixTypeT = mzComCustomTypeT<matrix4x4S>;

TEST(mzComCustomTypeT, matrixRoundTripsThroughADataStream) {
    const mzComCustomTypeS* record = matrixTypeT::record();
    // 16 doubles of 8 bytes each.
    ASSERT_EQ(record->valueSize, 128U);
    const matrix4x4S written = sampleMatrix();
    mzComDataStreamC stream;
    EXPECT_TRUE(record->write(&written, stream.handle()));

    matrix4x4S read{};
    EXPECT_TRUE(record->read(&read, stream.handle())) << "the stream stays good";
    EXPECT_EQ(read, written);
    EXPECT_TRUE(stream.isGood());
    EXPECT_TRUE(stream.atEnd());
}

TEST(mzComCustomTypeT, shortStreamIsNotGood) {
    mzComDataStreamC stream;
    // One double short: 15 values give 120 of the 128 bytes.
    for (int i = 0; i < 15; ++i) {
        stream << 1.0;
    }
    // The target starts with known values, none of which is 1.0, so even one element taken from
    // the stream would break the comparison below.
    matrix4x4S read = sampleMatrix();
    EXPECT_FALSE(matrixTypeT::record()->read(&read, stream.handle()));
    EXPECT_FALSE(stream.isGood());
    EXPECT_EQ(read, sampleMatrix()) << "a failed read leaves the value as it was";
}

TEST(mzComCustomTypeT, matrixTravelsInAVariant) {
    const mzComVariantC variant = matrixTypeT::toVariant(sampleMatrix());
    EXPECT_EQ(variant.kind(), static_cast<int32_t>(mzVariantKindE::Custom));
    EXPECT_EQ(variant.typeName().toUtf8(), "matrix4x4S");
    EXPECT_NE(matrixTypeT::typeId(), 0U);

    matrix4x4S back{};
    EXPECT_TRUE(matrixTypeT::fromVariant(mzComVariantC(variant), &back)) << "copies keep it";
    EXPECT_EQ(back, sampleMatrix());

    struct pointS {
        double m_x, m_y, m_z;
    };
    // This type has its own record, so the matrix in the variant must not be copied into its 24
    // bytes.
    pointS point{};
    EXPECT_FALSE(mzComCustomTypeT<pointS>::fromVariant(variant, &point))
        << "a value of another custom type";
    EXPECT_FALSE(matrixTypeT::fromVariant(mzComVariantC(3), &back));

    mzComVariantC plain(3);
    // Sets the custom value by id and address, replacing the number the variant held; the result
    // must read back like one made by toVariant.
    ASSERT_EQ(plain.setCustom(matrixTypeT::typeId(), &back), 0U);
    EXPECT_TRUE(matrixTypeT::fromVariant(plain, &back));
}

TEST(mzComCustomTypeT, racingFirstUsersRegisterOnce) {
    struct racedTypeS {
        double m_value;
    };
    using racedT = mzComCustomTypeT<racedTypeS>;
    // Fetching the record does not register the type; only typeId() does. The race below needs a
    // type that is still unregistered.
    ASSERT_EQ(racedT::record()->typeId, 0U) << "no other test uses this type";
    const uint64_t registrations = kivoCoreTestAccess::variantStats().typeRegistrations;

    std::atomic<bool> go{false};
    std::vector<uint32_t> ids(8, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < ids.size(); ++t) {
        threads.emplace_back([&, t] {
            // Holds all eight threads until the flag is set, so that their first calls fall as
            // close together as possible.
            while (!go) {
            }
            ids[t] = racedT::typeId();
        });
    }
    go = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Eight callers, one registration: the losers of the race must take over the winner's id.
    EXPECT_EQ(kivoCoreTestAccess::variantStats().typeRegistrations, registrations + 1);
    for (uint32_t id : ids) {
        EXPECT_EQ(id, racedT::record()->typeId);
        EXPECT_NE(id, 0U);
    }
}

} // namespace
