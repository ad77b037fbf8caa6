// m2dFigurItemsC: the free item list (see m2dFigurItemsC.h).

#include "model/m2d/m2dFigurItemsC.h"

m2dFigurItemsC::m2dFigurItemsC(int32_t owns)
    : mBaseShapes2dC(metaObjectC::createKeyNode(keyword(), 0).getNodeHandle(), owns),
      m2dBaseObjC(getNodeHandle(), 0) {}
