// mGeomRepAltFormatC: its content, the embedding of a file, and its registration as the class of
// "ALTFMTREP" nodes (see mGeomRepAltFormatC.h).

#include "model/doc/mGeomRepAltFormatC.h"

#include "model/doc/mGeomRepAltFormatContentC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

#include "runtime/com/mzLogChannel.h"

mzComStringC mGeomRepAltFormatC::keyword() {
    return mzComStringC(metaObjectClassKeyword<mGeomRepAltFormatC>);
}

metaObjectC mGeomRepAltFormatC::getContent() {
    return metaObjectC(childNamedAt(mGeomRepAltFormatContentC::keyword()), 0);
}

bool mGeomRepAltFormatC::setContent(const mzComStringC& path, const mzComStringC& fileName,
                                    const mzComStringC& formatName,
                                    const mzComStringC& formatVersion,
                                    const mzComStringC& formatOptions) {
    if (!hasNode()) {
        return false;
    }
    // The content is filled while it is free and owned here: a file that cannot be read whole
    // leaves no representation behind that names a format but holds no bytes.
    mGeomRepAltFormatContentC content(mGeomRepAltFormatContentC::newNodeE::kNew, 1);
    if (content.loadBinDataFromFile(path) == 0) {
        MZ_LOG_ERROR(mzComStringC("mGeomRepAltFormatC::setContent: cannot read the whole file '") +
                     path + "'; no " + formatName + " content added");
        return false;
    }
    content.setFormatName(formatName);
    content.setFormatVersion(formatVersion);
    content.setFormatOptions(formatOptions);
    content.setFileName(fileName);
    (void)attachNode(content.getNodeHandle(), 0);
    content.clearOwns();
    return true;
}

namespace {

VORMNX_MODEL_CLASS_ROW(kMGeomRepAltFormatCInMGeomRepresentationC, mGeomRepAltFormatC,
                       mGeomRepresentationC, mGeomRepresentationC);

} // namespace
