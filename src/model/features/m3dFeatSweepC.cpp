// m3dFeatSweepC: the sketch list, solid operation, references and split of sweeps, the split of
// every sweep of a part's item list, and the registrations as the class of "SWEEP" nodes (see
// m3dFeatSweepC.h).

#include "model/features/m3dFeatSweepC.h"

#include "model/features/m3dPartItemsC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

#include <string>

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
VORMNX_MODEL_CLASS_ROW(kM3dFeatSweepCInM3dFeatGenC, m3dFeatSweepC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kM3dFeatSweepCInM3dGeomOpBaseC, m3dFeatSweepC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

// Makes the list hold exactly the two names.
void setPair(m3dFeatSweepSketchListC list, const mzComStringC& first, const mzComStringC& second) {
    list.removeChildren();
    list.appendString(first);
    list.appendString(second);
}

// The name of the k-th copy of the sweep named name: name, k in decimal, "_CPY".
mzComStringC copyName(const mzComStringC& name, int32_t k) {
    const std::string suffix = std::to_string(k) + "_CPY";
    return name + mzComStringC(suffix.c_str(), -1);
}

} // namespace

mzComStringC m3dFeatSweepC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dFeatSweepC>);
}

m3dFeatSweepSketchListC m3dFeatSweepC::getSketchList() {
    if (!hasNode()) {
        return m3dFeatSweepSketchListC();
    }
    return m3dFeatSweepSketchListC(childByKey(m3dFeatSweepSketchListC::keyword()), 0);
}

int32_t m3dFeatSweepC::getSolidOperationValue(int32_t* ok) {
    if (!hasNode()) {
        if (ok != nullptr) {
            *ok = 0;
        }
        return 0;
    }
    return metaObjIntC(childByName("SOLIDOP"), 0).getInt(ok);
}

int32_t m3dFeatSweepC::getSolidOperation() {
    return getSolidOperationValue() != 0 ? 1 : 0;
}

int32_t m3dFeatSweepC::collectReferencedNames(pageMemC<mzComStringC>& names) {
    const pageMemC<mzComStringC> sketches = getSketchList().allStrings();
    for (uint64_t i = 0; i < sketches.count(); ++i) {
        names.append(sketches.at(i));
    }
    return 1;
}

int32_t m3dFeatSweepC::renameReference(const mzComStringC& oldName, const mzComStringC& newName) {
    int32_t renamed = 0;
    if (hasNode()) {
        m3dFeatSweepSketchListC list = getSketchList();
        for (int32_t i = 0; i < list.count(); ++i) {
            int32_t found = 0;
            if (list.stringAt(i, &found) == oldName && found != 0) {
                list.setStringAt(i, newName);
                ++renamed;
            }
        }
    }
    return renamed + renameHistoryReferences(oldName, newName);
}

bool m3dFeatSweepC::expandSweep() {
    if (!hasNode()) {
        return false;
    }
    const pageMemC<mzComStringC> names = getSketchList().allStrings();
    const int32_t n = static_cast<int32_t>(names.count());
    m3dFeatureBaseCollectionC collection = getParentCollection();
    // Without a collection the copies would have nowhere to go and the profiles after the
    // second would be lost: such a sweep is left whole.
    if (n <= 2 || !collection.hasNode()) {
        return false;
    }
    setPair(getSketchList(), names.at(0), names.at(1));
    mzComStringC name;
    (void)getName(name);
    metaTreePtrT previous = getNodeHandle();
    for (int32_t k = 1; k <= n - 2; ++k) {
        m3dFeatSweepC copy(cloneNode(0), 0);
        copy.setName(copyName(name, k));
        setPair(copy.getSketchList(), names.at(static_cast<uint64_t>(k)),
                names.at(static_cast<uint64_t>(k) + 1));
        previous = static_cast<m3dGeomOpBaseC&>(collection)
                       .insertNode(0, previous, copy.getNodeHandle(), 0);
    }
    return true;
}

bool isSweep(const metaObjectC& facade) {
    return facade.hasTag(m3dFeatSweepC::keyword()) != 0;
}

bool m3dPartItemsC::convertSweeps() {
    const m3dGeomOpBaseC& list = *this;
    bool split = false;
    for (int32_t i = list.childCount() - 1; i >= 0; --i) {
        const metaTreePtrT child = list.childAtPosition(static_cast<uint32_t>(i));
        if (metaApi::isNameNode(child) && metaApi::getTag(child) == m3dFeatSweepC::keyword()) {
            split = m3dFeatSweepC(child, 0).expandSweep() || split;
        }
    }
    return split;
}
