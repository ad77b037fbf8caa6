// m3dFeatureBaseCollectionC, an ordered collection of features (a part's ITEMS, a feature's
// HISTORY): lookup by name, renames with their references, name suffixes and the swap of
// material-adding and material-removing features.
#pragma once

#include "model/features/m3dFeatGenC.h"

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A feature collection: the node's direct children in tree order, whatever their tags, each viewed
/// as m3dFeatGenC without ownership. Its list part and its geometry part view one node. Owns bit
/// and copy rule as metaObjectC; default-constructed it views no node and owns none. The queries
/// look only into alternate histories that exist: they never produce one.
class m3dFeatureBaseCollectionC : public metaObjListObjectCommonBaseTemplateC<m3dFeatGenC>,
                                  public m3dGeomOpBaseC {
public:
    m3dFeatureBaseCollectionC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatureBaseCollectionC(metaTreePtrT node, int32_t owns)
        : metaObjListObjectCommonBaseTemplateC(node, owns), m3dGeomOpBaseC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dFeatureBaseCollectionC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride),
          metaObjListObjectCommonBaseTemplateC(other, ownsOverride),
          m3dGeomOpBaseC(other.getNodeHandle(), 0) {}
    ~m3dFeatureBaseCollectionC() override = default;

    /// Every child scaled / transformed through the class of its tag in family "m3dGeomOpBaseC"
    /// (children of no class stay as they are); 1, or 0 with nothing changed for a refused
    /// factor or matrix.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;

    /// The first feature whose NAME equals the name (case-sensitive), searched depth first through
    /// the existing alternate histories; an empty façade when none. Reading appends an empty NAME
    /// to children that have none.
    m3dFeatGenC findFeatureByName(const mzComStringC& name);
    /// Appends the axis records of every direct child, in child order, each asked through the
    /// class of its tag (m3dFeatGenC::collectAxes into a list of its own, whose records are then
    /// copied); the list's count afterwards, records it held before included.
    int32_t collectAxes(pageMemC<featureAxisS>& axes) const;
    /// Whether the collection node is tagged "ITEMS".
    bool isPartItems() const;
    /// renameReference on every direct child, summed.
    int32_t renameReferences(const mzComStringC& oldName, const mzComStringC& newName);
    /// Renames the feature found by findFeatureByName, the references of the direct children and,
    /// inside a PART, its level-of-detail exclusions; false (nothing changed) when none is found.
    bool renameFeature(const mzComStringC& oldName, const mzComStringC& newName);
    /// Appends the suffix to the name of every direct child (with renameFeature); false for an
    /// empty collection.
    bool appendNameSuffix(const mzComStringC& suffix);
    /// Turns "BASE" into "CUT" and "CUT" into "BASE"; other features with an existing alternate
    /// history get the same in it. Only tags change.
    void invertSolidOperations();

    // ---- editing the list (m3dFeatureBaseCollectionC_edit.cpp) ---------------------------

    /// The NAME of every direct child that refers to the name (collectReferencedNames), in
    /// child order, once per such reference.
    pageMemC<mzComStringC> collectUsersOf(const mzComStringC& name);
    /// Links the object's node (a copy of it when clone is set) before `before` when given, else
    /// after `after` when given, else as the last child; a view of what was linked (no node when
    /// nothing was). A node linked itself is no longer owned by the object.
    m3dFeatGenC insertFeatureNode(metaObjectC& object, int32_t clone, metaTreePtrT before,
                                  metaTreePtrT after);
    /// The index-th child / the last child as a feature, not owning; no node when there is none.
    m3dFeatGenC featureAt(int32_t index) const;
    m3dFeatGenC lastFeature() const;
    /// A new empty child with the tag, appended last, as a feature, not owning.
    m3dFeatGenC addFeatureNode(const mzComStringC& tag);
    /// The first direct child whose NAME equals the name (exact); no node when none. Unlike
    /// findFeatureByName it never enters alternate histories and creates nothing.
    m3dFeatGenC directChildNamed(const mzComStringC& name) const;
};

/// A feature's alternate history ("HISTORY"): the features that replace it.
class m3dFeatAlternateHistoryC : public m3dFeatureBaseCollectionC {
public:
    m3dFeatAlternateHistoryC(const m3dFeatAlternateHistoryC& source) = default;
    m3dFeatAlternateHistoryC(metaTreePtrT node, int32_t owns)
        : m3dFeatureBaseCollectionC(node, owns) {}
    ~m3dFeatAlternateHistoryC() override = default;

    /// "HISTORY", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("HISTORY", -1); }
};

/// Sets the list's count to n and, when n is not 0, adds blocks of 8 empty strings until it has
/// n / 8 + 1; never frees a block.
void resizeStringBlockArray(pageMemC<mzComStringC>& list, uint64_t n);
