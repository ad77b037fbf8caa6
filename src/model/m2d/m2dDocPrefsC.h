// The preferences blocks of the 2D documents: the block a document hands out whatever its kind
// (m2dDocPrefsC), the drawing's "DRAWINGPREFS" and the figure's "FIGUREPREFS". Each holds the
// unit base of the stored lengths and the unit base the document is to be built in.
#pragma once

#include "model/m2d/mDocumentPrefsC.h"

#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The preferences block of a drawing or a figure: "UNITBASE" (mDocumentPrefsC) and
/// "DESIGNUNITBASE", the unit base the builder rescales the document to before it draws. Each
/// reader appends its child empty when missing and reads 0 from a child without number; found
/// (may be null) is 1 when a number is stored. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m2dDocPrefsC : public mDocumentPrefsC {
public:
    m2dDocPrefsC() = default;
    /// Views (owns 0) or owns the node.
    m2dDocPrefsC(metaTreePtrT node, int32_t owns) : mDocumentPrefsC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m2dDocPrefsC(const metaObjectC& other, int32_t ownsOverride)
        : mDocumentPrefsC(other, ownsOverride) {}
    ~m2dDocPrefsC() override = default;

    /// The "DESIGNUNITBASE" number; 0 when none is stored.
    double getDesignUnitBase(int32_t* found = nullptr) {
        return metaObjDoubleC(childByName("DESIGNUNITBASE"), 0).getDouble(found);
    }
};

/// The preferences block "DRAWINGPREFS" of a drawing; rules as m2dDocPrefsC.
class m2dDrawingDocPrefsC : public mDocumentPrefsC {
public:
    m2dDrawingDocPrefsC() = default;
    m2dDrawingDocPrefsC(metaTreePtrT node, int32_t owns) : mDocumentPrefsC(node, owns) {}
    m2dDrawingDocPrefsC(const metaObjectC& other, int32_t ownsOverride)
        : mDocumentPrefsC(other, ownsOverride) {}
    ~m2dDrawingDocPrefsC() override = default;

    /// "DRAWINGPREFS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DRAWINGPREFS"); }
};

/// The preferences block "FIGUREPREFS" of a figure; rules as m2dDocPrefsC.
class m2dFigureDocPrefsC : public mDocumentPrefsC {
public:
    m2dFigureDocPrefsC() = default;
    m2dFigureDocPrefsC(metaTreePtrT node, int32_t owns) : mDocumentPrefsC(node, owns) {}
    m2dFigureDocPrefsC(const metaObjectC& other, int32_t ownsOverride)
        : mDocumentPrefsC(other, ownsOverride) {}
    ~m2dFigureDocPrefsC() override = default;

    /// "FIGUREPREFS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("FIGUREPREFS"); }
};
