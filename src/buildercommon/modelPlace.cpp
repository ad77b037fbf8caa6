// The place of a model's node in the text it was read from, and the model file of the build
// running on this thread.
#include "buildercommon/modelPlace.h"

namespace modelPlace {

namespace {

// The model file of the build running on this thread.
mzComStringC& modelFileOfThisThread() {
    thread_local mzComStringC file;
    return file;
}

} // namespace

mzComStringC locationText(uint32_t line, const mzComStringC& keyword, const mzComStringC& name,
                          const mzComStringC& file) {
    mzComStringC text("at ");
    if (line != 0) {
        text += file.isEmpty() ? "line " + mzComStringC::number(line)
                               : file + ":" + mzComStringC::number(line);
        text += ": ";
    }
    text += keyword;
    if (!name.isEmpty()) {
        text += " \"" + name + "\"";
    }
    return text;
}

mzComStringC nameOf(metaTreePtrT node) {
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        if (metaApi::isNameNode(child) && metaApi::getTag(child) == mzComStringC("NAME")) {
            return metaApi::getString(metaApi::getFirstChild(child));
        }
    }
    return mzComStringC();
}

mzComStringC currentModelFile() {
    return modelFileOfThisThread();
}

mzComStringC placeOf(metaTreePtrT node) noexcept {
    if (node == 0) {
        return mzComStringC();
    }
    try {
        return locationText(metaApi::getLocation(node), metaApi::getTag(node), nameOf(node),
                            currentModelFile());
    } catch (...) {
        // A warning's place is told where it can be read; the warning goes on without it.
        return mzComStringC();
    }
}

mzComStringC placeInText(metaTreePtrT node, metaTreePtrT fallback) noexcept {
    try {
        return placeOf(node != 0 && metaApi::getLocation(node) != 0 ? node : fallback);
    } catch (...) {
        return placeOf(fallback);
    }
}

modelFileScopeC::modelFileScopeC(const mzComStringC& file) : m_before(modelFileOfThisThread()) {
    modelFileOfThisThread() = file;
}

modelFileScopeC::~modelFileScopeC() {
    modelFileOfThisThread() = m_before;
}

} // namespace modelPlace
