// mDocClassifyIdListC: the list of an info and appending (see mDocClassifyIdListC.h).

#include "model/doc/mDocClassifyIdListC.h"

#include "model/doc/mDocClassifyInfoC.h"

mDocClassifyIdListC::mDocClassifyIdListC(mDocClassifyInfoC& info)
    : metaObjKeyContainerTemplateC(info.childByKey(keyword()), 0) {}

mDocClassifyIdInfoC mDocClassifyIdListC::add() {
    return mDocClassifyIdInfoC(addNamedChild(mDocClassifyIdInfoC::keyword(), metaObjectC(), 0), 0);
}
