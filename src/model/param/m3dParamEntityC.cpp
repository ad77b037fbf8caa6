// m3dParamEntityC: the document an entity belongs to (see m3dParamEntityC.h).

#include "model/param/m3dParamEntityC.h"

#include "model/param/m3dParamDocumentC.h"

m3dParamDocumentC m3dParamEntityC::ownerDocument() const {
    if (hasNode() == 0) {
        return m3dParamDocumentC();
    }
    return m3dParamDocumentC(ancestorByKey(mzComStringC(metaObjectClassKeyword<m3dParamDocumentC>)),
                             0);
}
