// Where a node stands in the model, as every failure and warning of the builders names it: the
// model file of the build running on this thread and the place text of a node in it. Here, below
// the NX utility library, so that its readers of a model's nodes and options name them the same
// way the builders do.
#pragma once

#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

namespace modelPlace {

/// "at FILE:LINE: KEYWORD \"NAME\"": without a file "at line LINE: ...", without a line (a node
/// not parsed from a text) "at KEYWORD ...", without a NAME only the keyword.
mzComStringC locationText(uint32_t line, const mzComStringC& keyword, const mzComStringC& name,
                          const mzComStringC& file);

/// The text of the node's first NAME child, "" without one.
mzComStringC nameOf(metaTreePtrT node);

/// The model file of the build running on this thread ("" outside one); set for one build by
/// modelFileScopeC.
mzComStringC currentModelFile();

/// The node's place (locationText of its line, keyword and NAME) in currentModelFile; "" for no
/// node. Never throws: what cannot be read is left out.
mzComStringC placeOf(metaTreePtrT node) noexcept;

/// placeOf the node when it stands in the model's text (its line known), else placeOf the
/// fallback: a creation option the catalogue completed is told at the document that holds it.
mzComStringC placeInText(metaTreePtrT node, metaTreePtrT fallback) noexcept;

/// The model file of one build on this thread; a nested build (a member's model) puts the outer
/// one's back when it ends. Lives on the building thread's stack.
class modelFileScopeC {
public:
    explicit modelFileScopeC(const mzComStringC& file);
    ~modelFileScopeC();
    modelFileScopeC(const modelFileScopeC&) = delete;
    modelFileScopeC& operator=(const modelFileScopeC&) = delete;

private:
    mzComStringC m_before;
};

} // namespace modelPlace
