// m3dAnnotationC: the class-instance payload text of an annotation (see m3dAnnotationC.h).

#include "model/m3d/m3dAnnotationC.h"

#include "model/meta/metaObjStrC.h"

mzComStringC m3dAnnotationC::getFacdString(int32_t* found) {
    int32_t read = 0;
    const mzComStringC text =
        hasNode() ? metaObjStrC(childByName("FACD"), 0).getString(&read) : mzComStringC();
    if (found != nullptr) {
        *found = read;
    }
    return text;
}

void m3dAnnotationC::setFacdString(const mzComStringC& text) {
    if (hasNode()) {
        metaObjStrC(childByName("FACD"), 0).setString(text);
    }
}
