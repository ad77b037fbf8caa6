// mDocClassifyListC: creating a free list, appending and the lookup by scheme name (see
// mDocClassifyListC.h).

#include "model/doc/mDocClassifyListC.h"

mDocClassifyListC mDocClassifyListC::create(int32_t owns) {
    const metaObjectC made = createKeyNode(keyword(), 0);
    return mDocClassifyListC(made.getNodeHandle(), owns);
}

mDocClassifyInfoC mDocClassifyListC::add() {
    return mDocClassifyInfoC(addNamedChild(mDocClassifyInfoC::keyword(), metaObjectC(), 0), 0);
}

mDocClassifyInfoC mDocClassifyListC::getByName(const mzComStringC& name) {
    for (int32_t i = 0; i < count(); ++i) {
        mDocClassifyInfoC info = getInfoAt(i);
        if (info.getName() == name) {
            return info;
        }
    }
    return mDocClassifyInfoC();
}
