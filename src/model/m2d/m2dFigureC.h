// m2dFigureC, a 2D figure document ("FIGURE"): the visible content of one view (its items,
// hatches and dimensions), where it sits on the sheet and its connection points.
#pragma once

#include "model/m2d/m2dConnectionsC.h"
#include "model/m2d/m2dDocumentC.h"
#include "model/m2d/m2dFigurItemsC.h"
#include "model/m2d/m2dInsertPointC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class m2dHatchesC;

/// A figure document. Its children: "NAME", "CREAOPTS", the items "FIGURITEMS", the attribute
/// block "FGRATTR", the preferences "FIGUREPREFS", the insert point "INSERTPOINT", the connection
/// points "CONNPOINTS2D", the hatches "M2DHATCHES", the drawn dimensions "EXPLDIMS" and the
/// dimensions "DIMS", and an optional flag "GROUP". Each accessor answers a view (not owning) of
/// its child, appended empty when missing; the tests (has..., is...) create nothing. Owns bit and
/// copy rule as metaObjectC; default-constructed it views no node and owns none, as the registry
/// makes its prototypes.
class m2dFigureC : public m2dDocumentC {
public:
    m2dFigureC() = default;
    /// Views (owns 0) or owns the node.
    m2dFigureC(metaTreePtrT node, int32_t owns) : m2dDocumentC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m2dFigureC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m2dDocumentC(other, ownsOverride) {}
    ~m2dFigureC() override = default;

    /// "FIGURE", the tag of its nodes.
    static mzComStringC typeKeyword() { return mzComStringC("FIGURE"); }
    static mzComStringC keyword() { return typeKeyword(); }
    /// True when the object's node is a name node tagged "FIGURE".
    static bool isFigure(const metaObjectC& object);

    // ---- the document operations (m2dFigureC.cpp, m2dFigureC_convert.cpp) ------------------

    /// Converts the items into a new list with step 0.01 and tolerance 0.00001 (convertShapes2d
    /// with the mode and keywords). When that made no shape, nothing changes and the answer is
    /// 0. Otherwise every hatch loop's geometry is converted the same way and replaces the old
    /// one as the loop's last child, every loop loses its references "M2DHATCHLOOPSHREFS", and
    /// the new list replaces "FIGURITEMS" as the figure's last child; "M2DHATCHLINES" never
    /// change. Answers the number of shapes made from the items.
    int32_t convertItemsToLinesAndArcs(int32_t mode, const mShapeKeywordListT& keywords) override;
    /// Rescales through "FIGUREPREFS" (see m2dDocumentC::setUnitBase).
    void setUnitBase(double unitBase) override;
    /// The figure's own node.
    pageMemC<metaTreePtrT> collectDocuments() override;
    /// The box over "FIGURITEMS" (getBoundingBoxShapes2d).
    int32_t getBoundingBox(vectorC2d<double>* lower, vectorC2d<double>* upper) override;
    /// Scales, in this order, "EXPLDIMS", the dimensions, the items, the connection points, the
    /// insert point (not its rotation) and, when the figure has them, the hatches.
    void scale(double factor) override;
    /// "FGRATTR" as the document attribute block.
    m2dDocAttrC getAttributes() override;
    /// "FIGUREPREFS" as the document preferences block.
    m2dDocPrefsC getPreferences() override;

    // ---- children (m2dFigureC.cpp) ---------------------------------------------------------

    m2dFigurItemsC getFigureItems();
    m2dFigureAttrC getFigureAttr();
    m2dFigureDocPrefsC getFigurePrefs();
    m2dInsertPointC getInsertPoint();
    m2dConnectionsC getConnections();
    /// "M2DHATCHES" (include m2dHatchesC.h to use the result).
    m2dHatchesC getHatches();
    /// Whether "M2DHATCHES" exists.
    bool hasHatches() const;

    // ---- the group flag "GROUP" (m2dFigureC.cpp) -------------------------------------------

    /// The "GROUP" text.
    mzComStringC getGroup();
    /// Writes the text (8-bit, Latin-1) into "GROUP".
    void setGroup(const char* text);
    /// Writes "YES" for a flag other than 0, else "NO".
    void setGroupFlag(int32_t flag);
    /// True only when "GROUP" is exactly "YES" (case-sensitive).
    bool isGroup();
};

template <> inline constexpr const char* metaObjectClassKeyword<m2dFigureC> = "FIGURE";
