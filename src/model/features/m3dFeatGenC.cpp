// m3dFeatGenC: the feature operations with their dispatch by tag and defaults, the readers of the
// common keys TYP and VALUE, and the prototype lookups of the feature family.

#include "model/features/m3dFeatGenC.h"

#include "model/features/m3dFeatureBaseCollectionC.h"

#include "model/m3d/m3dAnnotationSetsC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include <optional>

namespace {

const char kHistory[] = "HISTORY";
const char kType[] = "TYP";

// The node's child tagged key, or 0 (creates nothing).
metaTreePtrT existingChild(const metaObjectC& facade, const char* key) {
    return facade.childNamedAt(mzComStringC(key, -1));
}

} // namespace

int32_t m3dFeatGenC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dFeatGenC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    if (hasAnnotationSets()) {
        getAnnotationSets().scale(factor);
    }
    if (hasAlternateHistory()) {
        getAlternateHistory().scale(factor);
    }
    return 1;
}

int32_t m3dFeatGenC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dFeatGenC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    if (hasAnnotationSets()) {
        getAnnotationSets().transform(matrix);
    }
    if (hasAlternateHistory()) {
        getAlternateHistory().transform(matrix);
    }
    return 1;
}

int32_t m3dFeatGenC::collectAxes(pageMemC<featureAxisS>& axes) {
    return dispatchByTag(*this, 0, [&](m3dFeatGenC& p) { return p.collectAxes(axes); });
}

int32_t m3dFeatGenC::getSolidOperation() {
    return dispatchByTag(*this, 2, [](m3dFeatGenC& p) { return p.getSolidOperation(); });
}

int32_t m3dFeatGenC::applyAlternateHistory() {
    return dispatchByTag(*this, 1, [](m3dFeatGenC& p) { return p.applyAlternateHistory(); });
}

int32_t m3dFeatGenC::collectReferencedNames(pageMemC<mzComStringC>& names) {
    return dispatchByTag(*this, 1, [&](m3dFeatGenC& p) { return p.collectReferencedNames(names); });
}

int32_t m3dFeatGenC::renameReference(const mzComStringC& oldName, const mzComStringC& newName) {
    // A class of its own answers its whole count (its references and its history's); only a node
    // of no class is counted here, so that no history is renamed or counted twice.
    const std::optional<int32_t> own =
        dispatchByTag(*this, std::optional<int32_t>(), [&](m3dFeatGenC& p) {
            return std::optional<int32_t>(p.renameReference(oldName, newName));
        });
    if (own.has_value()) {
        return *own;
    }
    return renameHistoryReferences(oldName, newName);
}

bool m3dFeatGenC::isParallelTo(const vectorC3d<double>& direction) {
    return dispatchByTag(*this, false, [&](m3dFeatGenC& p) { return p.isParallelTo(direction); });
}

m3dFeatureBaseCollectionC m3dFeatGenC::getAlternateHistory() {
    std::optional<m3dFeatureBaseCollectionC> own =
        dispatchByTag(*this, std::optional<m3dFeatureBaseCollectionC>(), [](m3dFeatGenC& p) {
            return std::optional<m3dFeatureBaseCollectionC>(p.getAlternateHistory());
        });
    if (own.has_value()) {
        return m3dFeatureBaseCollectionC(own->getNodeHandle(), 0);
    }
    if (!hasNode()) {
        return m3dFeatureBaseCollectionC();
    }
    return m3dFeatAlternateHistoryC(childByName(kHistory), 0);
}

bool m3dFeatGenC::hasAlternateHistory() {
    return dispatchByTag(
               *this, std::optional<bool>(),
               [](m3dFeatGenC& p) { return std::optional<bool>(p.hasAlternateHistory()); })
        .value_or(existingChild(*this, kHistory) != 0);
}

int32_t m3dFeatGenC::renameHistoryReferences(const mzComStringC& oldName,
                                             const mzComStringC& newName) {
    const metaTreePtrT history = existingChild(*this, kHistory);
    if (history == 0) {
        return 0;
    }
    return m3dFeatAlternateHistoryC(history, 0).renameReferences(oldName, newName);
}

mzComStringC m3dFeatGenC::getType() {
    if (!hasNode()) {
        return mzComStringC();
    }
    return metaObjKeyC(childByName(kType), 0).getName();
}

bool m3dFeatGenC::hasType() const {
    return existingChild(*this, kType) != 0;
}

bool m3dFeatGenC::isExtrude() const {
    const metaTreePtrT type = existingChild(*this, kType);
    return type != 0 && metaObjKeyC(type, 0).getName() == mzComStringC("EXTRUDE", -1);
}

bool m3dFeatGenC::isRotate() const {
    const metaTreePtrT type = existingChild(*this, kType);
    return type != 0 && metaObjKeyC(type, 0).getName() == mzComStringC("ROTATE", -1);
}

metaObjectPrototypeLeaseC featurePrototypeOfTag(const mzComStringC& tag) {
    return metaObjectPrototypeLeaseC(m3dFeatGenC::familyIndex(m3dFeatGenC::kFamilyName), tag);
}

metaObjectPrototypeLeaseC featureFacadeOfNode(metaTreePtrT node) {
    if (!metaApi::isNameNode(node)) {
        return metaObjectPrototypeLeaseC();
    }
    return featurePrototypeOfTag(metaApi::getTag(node));
}

double readValueKey(metaObjectC& object) {
    if (!object.hasNode()) {
        return 0.0;
    }
    int32_t found = 0;
    const double value = metaObjDoubleC(object.childByName("VALUE"), 0).getDouble(&found);
    return found != 0 ? value : 0.0;
}

void writeValueKey(metaObjectC& object, double value) {
    if (object.hasNode()) {
        metaObjDoubleC(object.childByName("VALUE"), 0).setDouble(value);
    }
}
