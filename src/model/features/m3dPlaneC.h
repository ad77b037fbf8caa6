// m3dPlaneC, the datum plane ("PLANE"): the façade over any plane node with its views by kind
// (absolute, basic, offset, rotated), the constructors of new plane nodes, the PARAM lists of the
// derived kinds, the tests of node tags, and the references between features.
#pragma once

#include "model/features/m3dFeatGenC.h"

#include "model/meta/metaObjListContainerC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class m3dFeatureBaseCollectionC;

// A plane node holds NAME (a string), TYP (a name token: "ABS_PLANE", "XY", "YZ", "ZX",
// "OFF_TO_PLANE" or "ROT_TO_PLANE"), MAT (16 numbers row by row: X direction, Y direction,
// normal, origin) and, for the two derived kinds, PARAM. The placement in MAT is always whole:
// nothing here looks the plane a derived plane refers to up again, so that plane going missing
// or being renamed never moves this one. Other features refer to a plane by its NAME (a sketch's
// SKETCHON { PLANE "<name>" }); findFeatureByName of the part's feature collection finds it.

/// PARAM of an offset plane: [negate (integer, 1 when the offset runs against the reference
/// plane's normal), offset (double, a model length), reference plane NAME (string)]. A list
/// container over the PARAM node (owns bit and copy rule as metaObjectC).
class m3dOffsetPlaneParamC : public metaObjListContainerC {
public:
    /// Views (owns 0) or owns the node.
    m3dOffsetPlaneParamC(metaTreePtrT node, int32_t owns) : metaObjListContainerC(node, owns) {}

    /// Writes the three values; nothing without node. A list of exactly three children keeps its
    /// tokens and gets the values in place, each only where the token is of the value's kind
    /// (numbers for items 0 and 1, a string for item 2; an item of another kind keeps its value).
    /// Any other list is emptied and gets an integer token (1 when negate is not 0, else 0), a
    /// double token and a string token.
    void writeOffsetParameters(int32_t negate, double offset, const mzComStringC& reference);
};

/// PARAM of a rotated plane: [angle (double, its unit is the model file's), reference plane NAME
/// (string), axis of the reference frame (name token "PA_X", "PA_Y" or "PA_Z")]. A list
/// container over the PARAM node (owns bit and copy rule as metaObjectC).
class m3dRotPlaneParamC : public metaObjListContainerC {
public:
    /// Views (owns 0) or owns the node.
    m3dRotPlaneParamC(metaTreePtrT node, int32_t owns) : metaObjListContainerC(node, owns) {}

    /// Reads item 0 when it is a number, then item 1 when it is a string, then item 2 when it is
    /// a name token "PA_X", "PA_Y" or "PA_Z" (axis 0, 1, 2); stops with false at the first item
    /// that does not read, keeping the outputs already set. true when all three read.
    bool readRotParameters(double* angle, mzComStringC* reference, int32_t* axis) const;
    /// Empties the list, then appends a double token (angle), a string token (reference) and a
    /// name token: "PA_X", "PA_Y", "PA_Z" for axis 0, 1, 2, an empty name for any other axis.
    /// Nothing without node.
    void writeRotParameters(double angle, const mzComStringC& reference, int32_t axis);
};

/// Any plane node. Its operations look at TYP themselves, so every plane façade behaves alike
/// whatever kind class it was made as. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes. A façade made by a
/// value constructor views a new free node (in no feature list); it releases it when it owns it
/// and the node was never linked into a tree. One thread at a time uses one façade.
class m3dPlaneC : public m3dFeatGenC {
public:
    m3dPlaneC() = default;
    /// Views (owns 0) or owns the node.
    m3dPlaneC(metaTreePtrT node, int32_t owns) : m3dFeatGenC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dPlaneC(const metaObjectC& other, int32_t ownsOverride) : m3dFeatGenC(other, ownsOverride) {}
    /// A new bare PLANE node (no children), owned when owns is not 0.
    explicit m3dPlaneC(int32_t owns);
    m3dPlaneC(metaTreePtrT) = delete; // a handle needs its owns argument
    ~m3dPlaneC() override = default;

    /// "PLANE", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PLANE", -1); }

    // ---- kind tests: TYP read with getType (an empty TYP is appended when missing) ---------
    bool isAbsPlane();
    /// TYP is "XY", "YZ" or "ZX".
    bool isBasicPlane();
    bool isOffsetPlane();
    bool isRotPlane();
    bool isPlaneXY();
    bool isPlaneYZ();
    bool isPlaneZX();

    // ---- basic planes: NAME "Plane XY" / "Plane YZ" / "Plane ZX", TYP, then MAT ------------
    // The frames (rows X direction, Y direction, normal; origin at the model origin):
    // XY (1,0,0) (0,1,0) (0,0,1); YZ (0,0,-1) (0,1,0) (1,0,0); ZX (1,0,0) (0,0,-1) (0,1,0).
    void makePlaneXY();
    void makePlaneYZ();
    void makePlaneZX();

    // ---- PARAM (m3dPlaneC_params.cpp) -----------------------------------------------------
    /// The first PARAM child (appended when missing) as the offset plane's / rotated plane's
    /// list, not owning; an empty list for an empty façade.
    m3dOffsetPlaneParamC getOffsetParamList();
    m3dRotPlaneParamC getRotParamList();
    /// true with all three outputs set when PARAM holds exactly three children (negate 1 when item
    /// 0 is a number other than 0, else 0; item 1 read as a number, 0.0 when it is none; item 2 as
    /// a string, "" when it is none); false with nothing set otherwise.
    bool getOffsetParameters(int32_t* negate, double* offset, mzComStringC* reference);
    /// getRotParamList().readRotParameters.
    bool getRotParameters(double* angle, mzComStringC* reference, int32_t* axis);
    /// TYP "OFF_TO_PLANE", then writeOffsetParameters on getOffsetParamList.
    void setOffsetParameters(int32_t negate, double offset, const mzComStringC& reference);
    /// TYP "ROT_TO_PLANE", then writeRotParameters on getRotParamList.
    void setRotParameters(double angle, const mzComStringC& reference, int32_t axis);

    // ---- feature operations ---------------------------------------------------------------
    /// The common feature part (annotation sets, alternate history), then MAT's origin times the
    /// factor (MAT appended when missing, then the identity) and, for an offset plane whose
    /// PARAM reads, its offset times the factor. Directions and a rotated plane's angle stay; 1,
    /// or 0 with nothing changed for a refused factor.
    int32_t scale(double factor) override;
    /// The common feature part, then MAT becomes MAT · matrix and TYP "ABS_PLANE" (NAME and PARAM
    /// stay). When the matrix mirrors, the Y direction is negated so that the frame stays
    /// right-handed with the same normal. 0 for an empty façade or a refused matrix (nothing
    /// changed), else 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
    /// The reference plane's name of an offset or rotated plane ("" when its PARAM does not
    /// read); nothing for the other kinds. 1.
    int32_t collectReferencedNames(pageMemC<mzComStringC>& names) override;
    /// For an offset or rotated plane whose PARAM reads and names oldName: the reference becomes
    /// newName (the other items keep their values) and counts 1; plus the renames in the
    /// existing alternate history.
    int32_t renameReference(const mzComStringC& oldName, const mzComStringC& newName) override;
};

/// View of a plane as an absolute plane (TYP "ABS_PLANE").
class m3dAbsPlaneC : public m3dPlaneC {
public:
    m3dAbsPlaneC(const m3dAbsPlaneC& source) = default;
    m3dAbsPlaneC(const metaObjectC& other, int32_t ownsOverride) : m3dPlaneC(other, ownsOverride) {}
    /// A new plane node: NAME = name, MAT = matrix, TYP "ABS_PLANE".
    m3dAbsPlaneC(const mzComStringC& name, const matrixC4x4<double>& matrix, int32_t owns);
    ~m3dAbsPlaneC() override = default;
};

/// View of a plane as one of the basic coordinate planes (TYP "XY", "YZ" or "ZX").
class m3dBasicPlaneC : public m3dPlaneC {
public:
    m3dBasicPlaneC(const m3dBasicPlaneC& source) = default;
    m3dBasicPlaneC(const metaObjectC& other, int32_t ownsOverride)
        : m3dPlaneC(other, ownsOverride) {}
    /// A new plane node made by makePlaneXY / YZ / ZX for the kind "XY" / "YZ" / "ZX"
    /// (case-sensitive); any other kind text leaves it bare (no NAME, TYP or MAT).
    m3dBasicPlaneC(const mzComStringC& kind, int32_t owns);
    ~m3dBasicPlaneC() override = default;
};

/// View of a plane as an offset from another plane (TYP "OFF_TO_PLANE").
class m3dOffsetPlaneC : public m3dPlaneC {
public:
    m3dOffsetPlaneC() = default;
    m3dOffsetPlaneC(const m3dOffsetPlaneC& source) = default;
    m3dOffsetPlaneC(metaTreePtrT node, int32_t owns) : m3dPlaneC(node, owns) {}
    m3dOffsetPlaneC(const metaObjectC& other, int32_t ownsOverride)
        : m3dPlaneC(other, ownsOverride) {}
    /// A new plane node: NAME = name, TYP "OFF_TO_PLANE", MAT = the reference's MAT with its
    /// origin moved by offset along the reference normal (against it when negate is not 0), and
    /// PARAM [negate ? 1 : 0, offset, the reference's NAME]. When the reference views no PLANE
    /// name node, nothing is made and the façade stays empty.
    m3dOffsetPlaneC(const metaObjectC& reference, const mzComStringC& name, int32_t negate,
                    double offset, int32_t owns);
    ~m3dOffsetPlaneC() override = default;
};

/// View of a plane as a rotation of another plane (TYP "ROT_TO_PLANE"); such planes come only
/// from model files.
class m3dRotPlaneC : public m3dPlaneC {
public:
    m3dRotPlaneC(metaTreePtrT node, int32_t owns) : m3dPlaneC(node, owns) {}
    ~m3dRotPlaneC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dPlaneC> = "PLANE";

// ---- node tests (m3dPlaneC_nodes.cpp): true when the node exists, is a name node and its tag
// equals the keyword (case-sensitive). The façade forms test the node the façade views.

bool isBaseNode(const metaObjectC& facade);
bool isCutNode(const metaObjectC& facade);
bool isDrillingNode(const metaObjectC& facade);
bool isFeatPatternNode(const metaObjectC& facade);
bool isPlaneNode(const metaObjectC& facade);
bool isFeatPatternHandle(metaTreePtrT node);
bool isItemsHandle(metaTreePtrT node);
bool isPlaneHandle(metaTreePtrT node);
/// A PLANE node whose TYP is "XY", "YZ" or "ZX" (an empty TYP is appended when missing).
bool isBasicPlaneNode(const metaObjectC& facade);
/// A PLANE node whose TYP is "OFF_TO_PLANE" (an empty TYP is appended when missing).
bool isOffsetPlaneNode(const metaObjectC& facade);

/// The names that the feature named name in the collection refers to (collectReferencedNames;
/// empty when no feature has the name). With reduce set, a listed name is left out when another
/// listed feature refers to it in turn: a feature referring to A and B, where A refers to B,
/// gives A alone. When every listed name is referred to by another (a cycle), the list stays
/// whole. Lookups go through findFeatureByName (which appends an empty NAME to the features it
/// passes that have none).
pageMemC<mzComStringC> collectFeatureReferences(m3dFeatureBaseCollectionC& collection,
                                                const mzComStringC& name, int32_t reduce);
