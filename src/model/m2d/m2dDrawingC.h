// m2dDrawingC, a 2D drawing document ("DRAWING"): it gathers figures and holds dimensions of its
// own.
#pragma once

#include "model/m2d/m2dDocumentC.h"
#include "model/m2d/m2dDrawingItemsC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A drawing document. Its children: "NAME", "CREAOPTS", the figures "DRAWINGITEMS" (only its
/// "FIGURE" children are figures), the attribute block "DRWATTR", the preferences
/// "DRAWINGPREFS", the drawn dimensions "EXPLDIMS" and the dimensions "DIMS". Each accessor
/// answers a view (not owning) of its child, appended empty when missing. Owns bit and copy rule
/// as metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class m2dDrawingC : public m2dDocumentC {
public:
    m2dDrawingC() = default;
    /// Views (owns 0) or owns the node.
    m2dDrawingC(metaTreePtrT node, int32_t owns) : m2dDocumentC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m2dDrawingC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m2dDocumentC(other, ownsOverride) {}
    ~m2dDrawingC() override = default;

    /// "DRAWING", the tag of its nodes.
    static mzComStringC typeKeyword() { return mzComStringC("DRAWING"); }

    // ---- the document operations (m2dDrawingC.cpp) -----------------------------------------

    /// The sum over every child of "DRAWINGITEMS", each handed to the class of its tag (a child
    /// of no registered kind adds 0), with the mode and keywords unchanged.
    int32_t convertItemsToLinesAndArcs(int32_t mode, const mShapeKeywordListT& keywords) override;
    /// Rescales through "DRAWINGPREFS" (see m2dDocumentC::setUnitBase); the figures are scaled
    /// with the drawing, their own "FIGUREPREFS" stay.
    void setUnitBase(double unitBase) override;
    /// The drawing's node, then the documents of each figure in order.
    pageMemC<metaTreePtrT> collectDocuments() override;
    /// The box over the figures (m2dDrawingItemsC::getBoundingBox).
    int32_t getBoundingBox(vectorC2d<double>* lower, vectorC2d<double>* upper) override;
    /// Scales the figures, then "EXPLDIMS", then the dimensions.
    void scale(double factor) override;
    /// "DRWATTR" as the document attribute block.
    m2dDocAttrC getAttributes() override;
    /// "DRAWINGPREFS" as the document preferences block.
    m2dDocPrefsC getPreferences() override;

    // ---- children (m2dDrawingC.cpp) --------------------------------------------------------

    m2dDrawingItemsC getDrawingItems();
    m2dDrawingAttrC getDrawingAttr();
    m2dDrawingDocPrefsC getDrawingPrefs();

    // ---- clean-up (m2dDrawingC_merge.cpp) -------------------------------------------------

    /// Merges overlapping or touching collinear lines drawn under line-type code 2, figure by
    /// figure: in each figure's items the lines that follow a "SHAPEATTR" with "SHAPETYP" 2 are
    /// collected (a second such item switches collecting off, any other "SHAPEATTR" too), and of
    /// two collinear lines that overlap the first is stretched over both and the second removed.
    /// Lines of different figures are never compared (each figure has its own place and turn on
    /// the sheet); a line without length is left alone.
    void mergeCollinearLines();
};

template <> inline constexpr const char* metaObjectClassKeyword<m2dDrawingC> = "DRAWING";
