// Sheet bodies of one rational B-spline surface (see bsurfSheet.h).
#include "geom/bsurfSheet.h"

#include "geom/brepText.h"
#include "geom/featureEngine.h"
#include "session/nxErrorC.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <vector>

namespace nxstandin {

namespace {

// NX's flat knot vector as OCCT's distinct knots and multiplicities.
void splitKnots(const double* flat, int count, std::vector<double>& knots,
                std::vector<int>& multiplicities) {
    // Equal neighbours are merged by exact comparison, without a tolerance: 0 0 0 1 1 1 becomes
    // the knots 0 1 with multiplicities 3 3. The multiplicities add up to count.
    for (int i = 0; i < count; ++i) {
        if (!knots.empty() && flat[i] == knots.back()) {
            ++multiplicities.back();
        } else if (!knots.empty() && flat[i] < knots.back()) {
            fail(NX_ERR_INVALID_ARGUMENT, "the knots decrease");
        } else {
            knots.push_back(flat[i]);
            multiplicities.push_back(1);
        }
    }
}

TColStd_Array1OfReal realArray(const std::vector<double>& values) {
    // OCCT's arrays count from 1 here, so element i of the vector lands at i + 1.
    TColStd_Array1OfReal array(1, static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        array.SetValue(static_cast<int>(i) + 1, values[i]);
    }
    return array;
}

TColStd_Array1OfInteger integerArray(const std::vector<int>& values) {
    TColStd_Array1OfInteger array(1, static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        array.SetValue(static_cast<int>(i) + 1, values[i]);
    }
    return array;
}

// Checks the input, turns poles and knots into OCCT's form and makes a face over the surface's
// natural bounds. Bad input leaves through fail, so a returned shape is a finished face.
TopoDS_Shape sheetOf(const bsurfInputC& in) {
    // Tested before anything is read or sized by the counts. A direction needs at least as many
    // poles as its order, and order 2, which is degree 1, is the lowest taken.
    if (in.nu < 2 || in.nv < 2 || in.orderU < 2 || in.orderV < 2 || in.orderU > in.nu ||
        in.orderV > in.nv || in.knotsU == nullptr || in.knotsV == nullptr || in.poles == nullptr) {
        fail(NX_ERR_INVALID_ARGUMENT, "the surface's counts or orders make no surface");
    }
    TColgp_Array2OfPnt poles(1, in.nu, 1, in.nv);
    TColStd_Array2OfReal weights(1, in.nu, 1, in.nv);
    for (int v = 0; v < in.nv; ++v) {
        for (int u = 0; u < in.nu; ++u) {
            // Four doubles a pole with u running fastest: for nu = 3, the pole at u = 1, v = 2 is
            // number 7 and starts at double 28.
            const double* pole = in.poles + 4 * (v * in.nu + u);
            const double w = pole[3];
            // Written as a negation so that a NaN weight is refused as well; it also keeps the
            // division below from dividing by zero.
            if (!(w > 0.0)) {
                fail(NX_ERR_INVALID_ARGUMENT, "a pole's weight is not positive");
            }
            // OCCT wants the plain point and its weight apart: 2 4 6 2 becomes the point (1, 2, 3)
            // with weight 2.
            poles.SetValue(u + 1, v + 1, gp_Pnt(pole[0] / w, pole[1] / w, pole[2] / w));
            weights.SetValue(u + 1, v + 1, w);
        }
    }
    std::vector<double> knotsU;
    std::vector<double> knotsV;
    std::vector<int> multU;
    std::vector<int> multV;
    splitKnots(in.knotsU, in.nu + in.orderU, knotsU, multU);
    splitKnots(in.knotsV, in.nv + in.orderV, knotsV, multV);
    try {
        // The constructor takes degrees, one less than the orders. It throws when the knots,
        // multiplicities and poles do not fit together, and the handler below turns that into an
        // argument error carrying OCCT's message.
        Handle(Geom_BSplineSurface) surface = new Geom_BSplineSurface(
            poles, weights, realArray(knotsU), realArray(knotsV), integerArray(multU),
            integerArray(multV), in.orderU - 1, in.orderV - 1);
        BRepBuilderAPI_MakeFace face(surface, 1e-7);
        if (!face.IsDone()) {
            fail(NX_ERR_INVALID_ARGUMENT, "the surface makes no face");
        }
        return face.Shape();
    } catch (const Standard_Failure& failure) {
        fail(NX_ERR_INVALID_ARGUMENT,
             std::string("the surface is invalid: ") + failure.GetMessageString());
    }
}

} // namespace

tag_t createBsurfSheet(sessionC& session, tag_t part, const bsurfInputC& input) {
    featureDataC feature;
    feature.type = "UNPARAMETERIZED_FEATURE";
    // The sheet is made before the feature is committed, so refused input adds nothing to the
    // part. The feature keeps the shape as text, not the caller's arrays, which need to live only
    // for this call.
    putBrep(feature, sheetOf(input));
    return bodyOfFeature(session, commitFeature(session, part, feature));
}

} // namespace nxstandin
