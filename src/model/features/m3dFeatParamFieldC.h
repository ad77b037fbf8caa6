// m3dFeatParamFieldC, the parameter record of a body feature ("PARAM"): its extent, the flag that
// reverses it and the flag that lays it off to both sides, with the direction mode they give.
#pragma once

#include "model/meta/metaObjListValContainerT.h"
#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzComStringC.h"

#include <array>
#include <cstdint>

/// PARAM [extent, reversed, symmetric]: the extent is an extrusion's length or a revolve's angle
/// in degrees; a flag is set when it is exactly 1.0. The three values are read as a unit: unless
/// the node holds exactly three children, all of them numbers, all three read as 0.0. Writers
/// always leave exactly three numbers. The direction mode (axis index) is 2 when the symmetric
/// flag is set, else 1 when the reversed flag is set, else 0: the extent runs from 0 to +E, from
/// 0 to -E, or from -E to +E. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none.
class m3dFeatParamFieldC : public metaObjListValContainerT<double> {
public:
    m3dFeatParamFieldC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatParamFieldC(metaTreePtrT node, int32_t owns) : metaObjListValContainerT(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dFeatParamFieldC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjListValContainerT(other, ownsOverride) {}
    ~m3dFeatParamFieldC() override = default;

    /// "PARAM", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARAM", -1); }

    /// The three values under the rule above.
    std::array<double, 3> getTriple() const;
    /// The first child as a number view, whatever the others: the extent as stored.
    metaObjDoubleNodeC firstValue() const { return metaObjDoubleNodeC(childAt(0), 0); }
    /// The direction mode, 0, 1 or 2.
    int32_t getAxisIndex() const;
    /// Writes [extent, reversed, symmetric] with the flags as read.
    void setValue(double extent);
    /// Writes [extent as read, 0, 1] for mode 2, [extent, 1, 0] for mode 1 and [extent, 0, 0]
    /// for any other mode.
    void setAxisIndex(int32_t mode);

private:
    void setTriple(const std::array<double, 3>& values);
};
