// Where a node stands in the model, as every failure and warning of the builders names it: the
// node described (line, keyword, NAME), its place text, and the model file of the build running
// on this thread. Part of the lowest builder library, so the part-family builder, which runs no
// 3D reader, names its nodes the same way.
#include "geomcore/internal/build3dSteps.h"
#include "geomcore/ugReader3dC.h"

#include "model/meta/metaTreeApi.h"

namespace {

// The text of the node's first NAME child, "" without one.
mzComStringC nameChildText(metaTreePtrT node) {
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        if (metaApi::isNameNode(child) && metaApi::getTag(child) == mzComStringC("NAME")) {
            return metaApi::getString(metaApi::getFirstChild(child));
        }
    }
    return mzComStringC();
}

// The model file of the build running on this thread: a nested build (a member's model) puts
// the outer one's back when it ends.
mzComStringC& modelFileOfThisThread() {
    thread_local mzComStringC file;
    return file;
}

} // namespace

ugReader3dC::failedNodeS ugReader3dC::describe(metaTreePtrT node) noexcept {
    failedNodeS where;
    where.failed = true;
    where.node = node;
    try {
        where.line = metaApi::getLocation(node);
        where.keyword = metaApi::getTag(node);
        where.name = nameChildText(node);
    } catch (...) {
        // What could be read stays; the failure itself leaves in any case.
    }
    return where;
}

namespace build3dSteps {

mzComStringC currentModelFile() {
    return modelFileOfThisThread();
}

mzComStringC currentModelPlace(metaTreePtrT node) {
    return modelLocationText(ugReader3dC::describe(node), currentModelFile());
}

modelFileScopeC::modelFileScopeC(const mzComStringC& file) : m_before(modelFileOfThisThread()) {
    modelFileOfThisThread() = file;
}

modelFileScopeC::~modelFileScopeC() {
    modelFileOfThisThread() = m_before;
}

mzComStringC modelLocationText(const ugReader3dC::failedNodeS& node, const mzComStringC& file) {
    if (!node.failed) {
        return mzComStringC();
    }
    mzComStringC text("at ");
    if (node.line != 0) {
        text += file.isEmpty() ? "line " + mzComStringC::number(node.line)
                               : file + ":" + mzComStringC::number(node.line);
        text += ": ";
    }
    text += node.keyword;
    if (!node.name.isEmpty()) {
        text += " \"" + node.name + "\"";
    }
    return text;
}

} // namespace build3dSteps
