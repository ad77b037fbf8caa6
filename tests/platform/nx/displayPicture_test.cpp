// Pictures of the display part: the block 100 x 50 x 20 fitted into the graphics window and drawn
// from the standard views, opened as the BMP and JPEG files NX writes; the silhouette's size and
// place, the background around it, the shading of faces seen at different angles, the window
// size a test sets, bodies that are hidden or placed by a component, and a body changed after a
// picture.

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_disp.h"
#include "uf_layer.h"
#include "uf_legacy.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exportFiles.h"
#include "nxQueries.h"
#include "nxTestFixture.h"

namespace {

namespace testctl = nxstandin::testctl;

using pictureC = testSupport::rgbPictureS;

template <class T> T littleEndian(const std::string& bytes, size_t at) {
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

pictureC readBmp(const std::string& path) {
    const std::string bytes = testSupport::readFileBytes(path);
    pictureC picture;
    if (bytes.size() < 54 || bytes.substr(0, 2) != "BM" ||
        littleEndian<uint16_t>(bytes, 28) != 24 || littleEndian<uint32_t>(bytes, 30) != 0) {
        ADD_FAILURE() << path << " is no uncompressed 24-bit BMP";
        return picture;
    }
    picture.width = littleEndian<int32_t>(bytes, 18);
    picture.height = littleEndian<int32_t>(bytes, 22);
    const size_t offset = littleEndian<uint32_t>(bytes, 10);
    const size_t rowBytes = (static_cast<size_t>(picture.width) * 3 + 3) & ~size_t(3);
    EXPECT_EQ(bytes.size(), offset + rowBytes * static_cast<size_t>(picture.height));
    picture.rgb.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) *
                       3);
    for (int y = 0; y < picture.height; ++y) {
        const size_t row = offset + rowBytes * static_cast<size_t>(picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x) {
            unsigned char* p =
                picture.rgb.data() + (static_cast<size_t>(y) * picture.width + x) * 3;
            p[0] = static_cast<unsigned char>(bytes[row + static_cast<size_t>(x) * 3 + 2]);
            p[1] = static_cast<unsigned char>(bytes[row + static_cast<size_t>(x) * 3 + 1]);
            p[2] = static_cast<unsigned char>(bytes[row + static_cast<size_t>(x) * 3]);
        }
    }
    return picture;
}

// The pixels farther from white than the threshold: their count and bounding box.
struct silhouetteC {
    long count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

silhouetteC silhouetteOf(const pictureC& picture, int threshold) {
    silhouetteC found;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.distanceToWhite(x, y) > threshold) {
                ++found.count;
                found.left = std::min(found.left, x);
                found.right = std::max(found.right, x);
                found.top = std::min(found.top, y);
                found.bottom = std::max(found.bottom, y);
            }
        }
    }
    return found;
}

class displayPicture : public nxSessionTest {
protected:
    void SetUp() override {
        nxSessionTest::SetUp();
        m_part = NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
            file("block.prt"), NXOpen::BasePart::UnitsMillimeters);
        (void)testctl::makeBlock(m_part->Tag(), 100, 50, 20);
    }
    // The picture of the block from the standard view, fitted, written and read back.
    pictureC pictureFrom(const std::string& view, bool bitmap) {
        testctl::setWorkView(m_part->Tag(), view);
        EXPECT_EQ(uc6432("", 1), 0);
        const std::string stem = file(view);
        EXPECT_EQ(UF_DISP_create_image(stem.c_str(), bitmap ? UF_DISP_BMP : UF_DISP_JPEG,
                                       UF_DISP_ORIGINAL),
                  0);
        return bitmap ? readBmp(stem + ".bmp") : testSupport::readJpegPicture(stem + ".jpg");
    }
    // Where the absolute point shows in the fitted work view.
    std::array<int, 2> pixelOf(const std::array<double, 3>& point, const pictureC& picture) {
        NXOpen::View* view = m_part->Views()->WorkView();
        const NXOpen::Matrix3x3 m = view->Matrix();
        const NXOpen::Point3d o = view->Origin();
        const double d[3] = {point[0] - o.X, point[1] - o.Y, point[2] - o.Z};
        const double x = m.Xx * d[0] + m.Xy * d[1] + m.Xz * d[2];
        const double y = m.Yx * d[0] + m.Yy * d[1] + m.Yz * d[2];
        return {static_cast<int>(picture.width / 2.0 + x * view->Scale()),
                static_cast<int>(picture.height / 2.0 - y * view->Scale())};
    }
    double meanGrey(const pictureC& picture, std::array<int, 2> centre) {
        double sum = 0;
        int count = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                sum += picture.grey(centre[0] + dx, centre[1] + dy);
                ++count;
            }
        }
        return sum / count;
    }

    NXOpen::BasePart* m_part = nullptr;
};

TEST_F(displayPicture, theBlockFillsTheWindowFromTheStandardViews) {
    const struct {
        const char* m_view;
        int m_width;
        int m_height;
    } cases[] = {{"TOP", 576, 288}, {"FRONT", 576, 115}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_view);
        const pictureC bmp = pictureFrom(c.m_view, true);
        ASSERT_EQ(bmp.width, 640);
        ASSERT_EQ(bmp.height, 480);
        const silhouetteC block = silhouetteOf(bmp, 0);
        EXPECT_NEAR(block.width(), c.m_width, 2);
        EXPECT_NEAR(block.height(), c.m_height, 2);
        EXPECT_NEAR(block.left + block.right, 639, 2) << "centred across";
        EXPECT_NEAR(block.top + block.bottom, 479, 2) << "centred down";
        EXPECT_NEAR(double(block.count), double(c.m_width) * c.m_height,
                    0.02 * c.m_width * c.m_height)
            << "one filled rectangle";
        for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}}) {
            EXPECT_EQ(bmp.distanceToWhite(x, y), 0) << x << "," << y;
        }

        const pictureC jpeg = pictureFrom(c.m_view, false);
        ASSERT_EQ(jpeg.width, 640);
        ASSERT_EQ(jpeg.height, 480);
        EXPECT_NEAR(double(silhouetteOf(jpeg, 60).count), double(block.count),
                    0.03 * double(block.count));
    }
}

TEST_F(displayPicture, facesSeenAtOtherAnglesAreShadedApart) {
    const pictureC picture = pictureFrom("TFR-TRI", true);
    const double top = meanGrey(picture, pixelOf({50, 25, 20}, picture));
    const double front = meanGrey(picture, pixelOf({50, 0, 10}, picture));
    EXPECT_GT(std::abs(top - front), 10.0) << top << " / " << front;
    EXPECT_LT(top, 250.0) << "the top face is drawn";
    EXPECT_LT(front, 250.0) << "the front face is drawn";
}

// Whether the pixel's colour is mostly the given channel (0 red, 1 green, 2 blue).
bool isMostly(const pictureC& picture, std::array<int, 2> pixel, int channel) {
    const unsigned char* p = picture.at(pixel[0], pixel[1]);
    return p[channel] > 100 && p[channel] > p[(channel + 1) % 3] + 60 &&
           p[channel] > p[(channel + 2) % 3] + 60;
}

// A face is shaded in its own colour; a colour given to the body colours all its faces, the one
// given to a face before too.
TEST_F(displayPicture, facesAreShadedInTheirOwnColourAndTheBodysColourColoursItsFaces) {
    const std::vector<nxstandin::inspect::bodyInfoC> bodies =
        nxstandin::inspect::bodies(m_part->Tag());
    ASSERT_EQ(bodies.size(), 1U);
    const tag_t body = bodies[0].tag;
    const tag_t top = nxQueries::planarFaceFacing(body, {0, 0, 1});
    ASSERT_NE(top, NULL_TAG);
    ASSERT_EQ(UF_OBJ_set_color(top, nxQueries::closestColor(1, 0, 0)), 0);
    pictureC picture = pictureFrom("TFR-TRI", true);
    EXPECT_TRUE(isMostly(picture, pixelOf({50, 25, 20}, picture), 0)) << "the red top face";
    EXPECT_FALSE(isMostly(picture, pixelOf({50, 0, 10}, picture), 0)) << "the grey front face";

    ASSERT_EQ(UF_OBJ_set_color(body, nxQueries::closestColor(0, 0, 1)), 0);
    picture = pictureFrom("TFR-TRI", true);
    EXPECT_TRUE(isMostly(picture, pixelOf({50, 25, 20}, picture), 2)) << "the top face";
    EXPECT_TRUE(isMostly(picture, pixelOf({50, 0, 10}, picture), 2)) << "the front face";
}

TEST_F(displayPicture, theWindowSizeIsThePictureSize) {
    testctl::setGraphicsWindowSize(200, 100);
    const pictureC picture = pictureFrom("TOP", true);
    EXPECT_EQ(picture.width, 200);
    EXPECT_EQ(picture.height, 100);
    const silhouetteC block = silhouetteOf(picture, 0);
    EXPECT_NEAR(block.height(), 90, 2) << "the tighter axis is the height now";
    EXPECT_NEAR(block.width(), 180, 2);
    EXPECT_THROW(testctl::setGraphicsWindowSize(0, 100), NXOpen::NXException);
}

// A body's facets are kept for its next pictures; a change of the body must show in the next one.
TEST_F(displayPicture, aChangedBodyIsDrawnAsItIsNow) {
    EXPECT_NEAR(silhouetteOf(pictureFrom("FRONT", true), 0).height(), 115, 2);
    int edited = 0;
    for (NXOpen::Expression* expression : *m_part->Expressions()) {
        if (std::abs(expression->Value() - 20.0) < 1e-9) { // the block's height
            expression->SetRightHandSide("40");
            ++edited;
        }
    }
    ASSERT_EQ(edited, 1);
    ASSERT_EQ(UF_MODL_update(), 0);
    const silhouetteC taller = silhouetteOf(pictureFrom("FRONT", true), 0);
    EXPECT_NEAR(taller.width(), 576, 2);
    EXPECT_NEAR(taller.height(), 230, 2) << "40 high at the same 5.76 px/mm";
}

TEST_F(displayPicture, hiddenBodiesAreNotDrawnNorFitted) {
    (void)testctl::makeBlock(m_part->Tag(), 10, 10, 10, {300, 0, 0});
    const std::vector<nxstandin::inspect::bodyInfoC> bodies =
        nxstandin::inspect::bodies(m_part->Tag());
    ASSERT_EQ(bodies.size(), 2U);
    ASSERT_EQ(UF_OBJ_set_layer(bodies.back().tag, 5), 0);
    ASSERT_EQ(UF_LAYER_set_status(5, UF_LAYER_INACTIVE_LAYER), 0);
    const silhouetteC shown = silhouetteOf(pictureFrom("TOP", true), 0);
    EXPECT_NEAR(shown.width(), 576, 2) << "the block alone fills the window";
    EXPECT_NEAR(shown.height(), 288, 2);
}

} // namespace
