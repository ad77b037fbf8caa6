// The depth of assemblies in assemblies an outermost assembly may hold: each level is built
// and exported by walks that reach its levels above, and the build descends level by level on
// the stack, so a model nested past the limit is refused before anything of it is built.
#include "geomcore/assembly/asmRunS.h"

#include "geomcore/internal/build3dSteps.h"

#include "model/meta/metaTreeApi.h"

#include <utility>
#include <vector>

namespace asmSteps {

namespace {

bool isAssemblyNode(metaTreePtrT node) {
    return metaApi::isNameNode(node) && metaApi::getTag(node) == mzComStringC("ASSEMBLY");
}

// The first ASSEMBLY below the node past the limit of levels (the node's own level is 1), 0 when
// none is; a walk of the tree with a stack of its own, which stops at the first found.
metaTreePtrT assemblyPastLimit(metaTreePtrT outermost, int32_t limit) {
    std::vector<std::pair<metaTreePtrT, int32_t>> open{{metaApi::getFirstChild(outermost), 1}};
    while (!open.empty()) {
        auto [node, level] = open.back();
        open.pop_back();
        for (; node != 0; node = metaApi::getNext(node)) {
            int32_t below = level;
            if (isAssemblyNode(node)) {
                below = level + 1;
                if (below > limit) {
                    return node;
                }
            }
            const metaTreePtrT child = metaApi::getFirstChild(node);
            if (child != 0) {
                open.emplace_back(metaApi::getNext(node), level);
                open.emplace_back(child, below);
                break;
            }
        }
    }
    return 0;
}

} // namespace

bool heldByAssembly(metaTreePtrT node) {
    for (metaTreePtrT up = metaApi::getParent(node); up != 0; up = metaApi::getParent(up)) {
        if (isAssemblyNode(up)) {
            return true;
        }
    }
    return false;
}

void refuseDeepNesting(asmRunS& run) {
    const metaTreePtrT self = run.document.getNodeHandle();
    if (heldByAssembly(self)) {
        return; // the outermost assembly has looked at every level
    }
    const metaTreePtrT deep = assemblyPastLimit(self, kAssemblyLevelsMost);
    if (deep == 0) {
        return;
    }
    const ugReader3dC::failedNodeS place = ugReader3dC::describe(deep);
    stop("ASSEMBLY \"" + place.name + "\" (line " + mzComStringC::number(place.line) +
             ") is assembly level " + mzComStringC::number(kAssemblyLevelsMost + 1) +
             " of ASSEMBLY \"" + ugReader3dC::describe(self).name + "\"; assemblies nest at most " +
             mzComStringC::number(kAssemblyLevelsMost) + " levels deep, nothing was built\n" +
             build3dSteps::modelLocationText(place, run.ctrl.options.input.modelFile),
         __FILE__, __LINE__);
}

} // namespace asmSteps
