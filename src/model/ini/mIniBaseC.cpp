// The INI section and entry views (see mIniBaseC.h).

#include "model/ini/mIniBaseC.h"

#include "model/meta/metaObjStrC.h"

mzComStringC mIniEntryC::getText() {
    return metaObjStrC(childByName("TEXT"), 0).getString();
}

bool mIniEntryC::isEntry() const {
    return hasTag(keyword()) != 0;
}

mzComStringC mIniSectionC::getName() {
    return metaObjStrC(childByName("NAME"), 0).getString();
}
