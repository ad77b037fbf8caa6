// m2dDocumentC, the 2D document, a drawing or a figure: the family base through which the seven
// document operations of a DRAWING or FIGURE node reach the class registered for it, with the
// defaults that apply when no class takes the node.
#pragma once

#include "model/m2d/m2dBaseObjC.h"
#include "model/m2d/m2dDocAttrC.h"
#include "model/m2d/m2dDocPrefsC.h"
#include "model/m2d/mBaseShapes2dC.h"
#include "model/m2d/mDocumentC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"
#include "model/meta/pageMemC.h"

#include <atomic>
#include <cstdint>

class m2dDimsC;
class m2dExplodedDimsC;

/// A 2D document; its drawing part and its document part view one node, so the class holds two
/// metaObjectC parts: reach the node's children through object(). Owns bit and copy rule as
/// metaObjectC (copying an owning document clones its tree); default-constructed it views no
/// node and owns none. One thread at a time uses one façade.
///
/// The seven document operations are virtual, in their order below. On a plain m2dDocumentC each
/// hands the call to the class registered for the node's tag in the family "m2dDocumentC"
/// ("DRAWING", "FIGURE"): the calling thread's prototype of that class is bound to the node for
/// the call and bound back afterwards, also when the call throws. When no class takes the node
/// (an empty façade, a node without tag, an unregistered tag) the default given with each
/// operation applies. Nothing is reported; reading a missing block or value appends it empty.
class m2dDocumentC : public m2dBaseObjC, public mDocumentC {
public:
    static constexpr const char kFamilyName[] = "m2dDocumentC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m2dDocumentC() = default;
    /// Views (owns 0) or owns the node.
    m2dDocumentC(metaTreePtrT node, int32_t owns)
        : m2dBaseObjC(node, owns), mDocumentC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m2dDocumentC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m2dBaseObjC(other, ownsOverride),
          mDocumentC(other.getNodeHandle(), 0) {}
    ~m2dDocumentC() override = default;

    /// The node seen as a plain façade (its drawing part), for the navigation and editing of
    /// metaObjectC and for functions that take a metaObjectC.
    metaObjectC& object() { return static_cast<m2dBaseObjC&>(*this); }
    const metaObjectC& object() const { return static_cast<const m2dBaseObjC&>(*this); }

    // ---- the document operations (m2dDocumentC.cpp) ---------------------------------------

    /// 1: converts the items (and hatch loops) into lines, arcs and circles by the mode and the
    /// keywords (convertShapes2d); the number of shapes made from the items. Default 0.
    virtual int32_t convertItemsToLinesAndArcs(int32_t mode, const mShapeKeywordListT& keywords);
    /// 2: rescales the stored lengths from the stored unit base to the new one and stores it; 0
    /// changes nothing, and so does a unit base that is not a finite number above 0 (logged as an
    /// error). Default: nothing.
    virtual void setUnitBase(double unitBase);
    /// 3: the nodes of the document and of the documents it holds, the document first. Default:
    /// an empty list.
    virtual pageMemC<metaTreePtrT> collectDocuments();
    /// 4: the box over the items in the document's own coordinates, starting from lower
    /// (1e10, 1e10) and upper (-1e10, -1e10); 1 when some item gave a box. Default 0 with the
    /// corners untouched.
    virtual int32_t getBoundingBox(vectorC2d<double>* lower, vectorC2d<double>* upper);
    /// 5: scales every stored length by the factor. Default: nothing.
    virtual void scale(double factor);
    /// 6: a view of the attribute block. Default: a view without node.
    virtual m2dDocAttrC getAttributes();
    /// 7: a view of the preferences block. Default: a view without node.
    virtual m2dDocPrefsC getPreferences();

    // ---- children shared by drawings and figures (m2dDocumentC.cpp) -----------------------

    /// A view (not owning) of "DIMS" (include m2dDimBaseC.h to use the result).
    m2dDimsC getDims();
    /// A view (not owning) of the document's own "EXPLDIMS" (include m2dDimBaseC.h).
    m2dExplodedDimsC getExplodedDims();

protected:
    /// Whether setUnitBase goes on with the unit base: not for 0 (nothing to do) nor for one that
    /// is not a finite number above 0 (logged as an error).
    bool acceptsUnitBase(double unitBase) const;
    /// The rescaling of setUnitBase through the preferences block given: unless the stored unit
    /// base (1 for a missing, zero or unusable one) equals the new one exactly, scale (a virtual
    /// call) by stored / new, then the new unit base is stored.
    void rescaleUnitBase(mDocumentPrefsC& preferences, double unitBase);

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
