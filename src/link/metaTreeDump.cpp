// Tree dumps into unique temporary files.

#include "link/metaTreeDump.h"

#include "model/meta/metaObjectC.h"
#include "runtime/com/mzComPathC.h"

namespace KivoCadComm {

mzComStringC dumpMetaTree(metaTreePtrT node) {
    mzComPathC folder;
    folder.tempDirectory();
    if (folder.toString().isEmpty()) {
        return mzComStringC();
    }
    mzComPathC file(folder);
    file.makeTempFileName(mzComStringC(u"dumpmeta"), mzComStringC(u"kv3"));
    const mzComStringC path = file.toString();
    // makeTempFileName leaves the value as it was when it could make no file: then the folder's
    // own path, which is never written to.
    if (path == folder.toString()) {
        return mzComStringC();
    }
    (void)metaObjectC(node, 0).saveToFile(path, 1, 0);
    return path;
}

tempFileGuardC::~tempFileGuardC() {
    if (!m_path.isEmpty()) {
        (void)mzComPathC(m_path).remove();
    }
}

} // namespace KivoCadComm
