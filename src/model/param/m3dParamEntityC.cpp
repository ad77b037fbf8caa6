// m3dParamEntityC: the document an entity belongs to, the dispatch of scale and transform in the
// entities' family, and the prototype lookups of the family (see m3dParamEntityC.h).

#include "model/param/m3dParamEntityC.h"

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaTreeApi.h"

// Ties an entity to the document around it and to the class registered for its tag. The base scale
// and transform check their argument first and then leave the work to dispatchByTag, so an
// operation started on a plain entity view ends in the override of the registered class. Reference
// lookups start from ownerDocument, because an identifier is a position in one of that document's
// collections.
m3dParamEntityC::m3dParamEntityC(const metaObjectC& parent, paramChildPositionS position)
    : m3dGeomOpBaseC(
          position.index < 0 ? 0 : parent.childAtPosition(static_cast<uint32_t>(position.index)),
          0) {}

m3dParamDocumentC m3dParamEntityC::ownerDocument() const {
    if (hasNode() == 0) {
        return m3dParamDocumentC();
    }
    return m3dParamDocumentC(ancestorByKey(mzComStringC(metaObjectClassKeyword<m3dParamDocumentC>)),
                             0);
}

int32_t m3dParamEntityC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dParamEntityC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    // p is the registered prototype bound to this entity's node, so the virtual call reaches the
    // override of the concrete class.
    return dispatchByTag(*this, 1, [&](m3dParamEntityC& p) { return p.scale(factor); });
}

int32_t m3dParamEntityC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dParamEntityC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return dispatchByTag(*this, 1, [&](m3dParamEntityC& p) { return p.transform(matrix); });
}

metaObjectPrototypeLeaseC entityPrototypeForKeyword(const mzComStringC& keyword) {
    return metaObjectPrototypeLeaseC(m3dParamEntityC::familyIndex(m3dParamEntityC::kFamilyName),
                                     keyword);
}

paramEntityFacadeS facadeOfEntityNode(metaTreePtrT node) {
    paramEntityFacadeS facade;
    facade.node = node;
    // A node without a name keeps the default, empty lease, and its tag is not asked for.
    if (metaApi::isNameNode(node)) {
        facade.prototype = entityPrototypeForKeyword(metaApi::getTag(node));
    }
    return facade;
}
