// mDocumentC: the standard children of the document part (see mDocumentC.h).

#include "model/m2d/mDocumentC.h"

mGeomRepresentationsC mDocumentC::getGeomRepresentations() {
    return mGeomRepresentationsC(childByKey(mGeomRepresentationsC::keyword()), 0);
}

bool mDocumentC::hasGeomRepresentations() const {
    return hasChildNamed(mGeomRepresentationsC::keyword()) != 0;
}
