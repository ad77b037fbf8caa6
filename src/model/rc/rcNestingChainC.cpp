// rcNestingChainC: which nodes a recursion over runtime classes may enter (see
// internal/rcNestingChainC.h).

#include "model/rc/internal/rcNestingChainC.h"

#include <algorithm>

rcNestingChainC::refusalE rcNestingChainC::refusalFor(metaTreePtrT node) const {
    if (std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end()) {
        return refusalE::Cycle;
    }
    if (m_nodes.size() >= static_cast<size_t>(kMaxDepth)) {
        return refusalE::TooDeep;
    }
    return refusalE::None;
}
