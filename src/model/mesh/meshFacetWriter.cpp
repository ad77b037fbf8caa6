// The writing of a mesh part from facets (see meshFacetWriter.h). A tessellation runs to
// millions of corners, and every call of the tree service costs, so the nodes are neither made
// one by one nor looked up after they are made: a short pattern chain (points, or patches of one
// shape, whose number tokens are known from when they were made) gets the values of the next
// nodes written into its tokens and is then copied onto the end of the list, a pattern's worth
// per call. The nodes are made in the order they lie in the tree (all points, then all normals,
// then the patches with their numbers): the store hands out slots in the order they were taken
// or freed, so a mesh written this way lies in memory in the order it is read, released and
// written again.

#include "model/mesh/meshFacetWriter.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/internal/meshValues.h"
#include "model/mesh/mMeshPartC.h"

#include "model/meta/metaTreeApi.h"

#include <cstdint>
#include <vector>

namespace {

// How many nodes a pattern chain holds: the nodes of a mesh are appended as copies of it, a
// pattern's worth per call of the service, while the pattern is still in the cache.
constexpr size_t kPatternLength = 64;

// A free chain of nodes of one shape and, node by node, the number tokens their values go
// into. Released with its nodes.
class patternChainC {
public:
    // `tokensPerNode` tokens per node; `make` makes one node and appends its tokens in order.
    template <class Make>
    patternChainC(size_t length, size_t tokensPerNode, Make make)
        : m_length(length), m_tokensPerNode(tokensPerNode) {
        m_tokens.reserve(length * tokensPerNode);
        metaTreePtrT last = 0;
        for (size_t i = 0; i < length; ++i) {
            const metaTreePtrT node = make(m_tokens);
            if (m_first == 0) {
                m_first = node;
            } else {
                (void)metaApi::appendSibling(node, last);
            }
            last = node;
        }
    }
    patternChainC(const patternChainC&) = delete;
    patternChainC& operator=(const patternChainC&) = delete;
    ~patternChainC() { metaApi::releaseNode(m_first); }

    // Appends `total` nodes to the list: for each pattern's worth (the whole pattern or the
    // tail still missing), `set` writes the values of the next nodes, in order, into the tokens
    // of the pattern's nodes, and the service copies those nodes onto the list's end.
    template <class Set> void appendTo(metaTreePtrT list, size_t total, Set set) const {
        if (m_first == 0) {
            return;
        }
        for (size_t made = 0; made < total;) {
            const size_t count = total - made < m_length ? total - made : m_length;
            const size_t skipped = m_length - count;
            for (size_t i = skipped; i < m_length; ++i) {
                set(m_tokens.data() + i * m_tokensPerNode);
            }
            const metaTreePtrT from =
                skipped == 0 ? m_first
                             : metaApi::getSiblingAt(m_first, static_cast<uint32_t>(skipped));
            if (metaApi::insertCopy(list, from, 1) == 0) {
                break; // the service made nothing: out of memory
            }
            made += count;
        }
    }

private:
    metaTreePtrT m_first = 0;
    size_t m_length;
    size_t m_tokensPerNode;
    std::vector<metaTreePtrT> m_tokens;
};

// Appends `count` zero tokens as the node's children and their handles to `tokens`.
void appendZeros(metaTreePtrT node, size_t count, std::vector<metaTreePtrT>& tokens, bool real) {
    metaTreePtrT last = 0;
    for (size_t i = 0; i < count; ++i) {
        const metaTreePtrT token = real ? metaApi::newDoubleToken(0) : metaApi::newIntToken(0);
        tokens.push_back(token);
        if (last == 0) {
            (void)metaApi::appendChildren(token, node);
        } else {
            (void)metaApi::appendSibling(token, last);
        }
        last = token;
    }
}

// A free empty name node of the tag, released with its owner: the nodes of that tag are made as
// copies of it, which take the tag as it is, where a node made from a tag's text has its text
// looked up each time.
class namedNodeC {
public:
    explicit namedNodeC(const char* tag) : m_node(metaApi::newNamedNode(mzComStringC(tag))) {}
    namedNodeC(const namedNodeC&) = delete;
    namedNodeC& operator=(const namedNodeC&) = delete;
    ~namedNodeC() { metaApi::releaseNode(m_node); }
    metaTreePtrT node() const { return m_node; }

private:
    metaTreePtrT m_node;
};

// Appends one "POINT3D" per corner (the facets' vertices or normals) to the list.
void appendCorners(metaTreePtrT list, std::span<const meshFacetS> facets,
                   std::vector<vec3d> meshFacetS::*corners) {
    size_t total = 0;
    for (const meshFacetS& facet : facets) {
        total += (facet.*corners).size();
    }
    if (total == 0) {
        return;
    }
    const namedNodeC point(meshKeys::kPoint3d);
    const patternChainC pattern(total < kPatternLength ? total : kPatternLength, 3,
                                [&](std::vector<metaTreePtrT>& tokens) {
                                    const metaTreePtrT node = metaApi::copyNode(point.node());
                                    appendZeros(node, 3, tokens, true);
                                    return node;
                                });
    size_t facet = 0;
    size_t corner = 0;
    pattern.appendTo(list, total, [&](const metaTreePtrT* tokens) {
        while (corner == (facets[facet].*corners).size()) {
            ++facet;
            corner = 0;
        }
        const metaTreePtrT three[3] = {tokens[0], tokens[1], tokens[2]};
        meshValues::writeTokens(three, (facets[facet].*corners)[corner++]);
    });
}

// The running numbers of the patches' corners, counted on patch by patch.
struct cornerNumbersS {
    int32_t nextPoint;
    int32_t nextNormal;
};

// The empty nodes of a patch's tags.
struct patchTagsS {
    namedNodeC patch{meshKeys::kPatch};
    namedNodeC pointNumbers{meshKeys::kPointNumbers};
    namedNodeC normalNumbers{meshKeys::kNormalNumbers};
};

// Appends one "MESHPATCH" with its "MPKNRS" and "MNORNRS" per facet of the run (facets of one
// shape), numbering the corners on.
void appendPatchRun(const patchTagsS& tags, metaTreePtrT list, std::span<const meshFacetS> run,
                    cornerNumbersS& numbers) {
    const size_t corners = run.front().vertices.size();
    const size_t normals = run.front().normals.size();
    const size_t length = run.size() < kPatternLength ? run.size() : kPatternLength;
    const patternChainC pattern(length, corners + normals, [&](std::vector<metaTreePtrT>& tokens) {
        const metaTreePtrT patch = metaApi::copyNode(tags.patch.node());
        const metaTreePtrT pointNumbers = metaApi::copyNode(tags.pointNumbers.node());
        const metaTreePtrT normalNumbers = metaApi::copyNode(tags.normalNumbers.node());
        appendZeros(pointNumbers, corners, tokens, false);
        appendZeros(normalNumbers, normals, tokens, false);
        (void)metaApi::appendSibling(normalNumbers, pointNumbers);
        (void)metaApi::appendChildren(pointNumbers, patch);
        return patch;
    });
    pattern.appendTo(list, run.size(), [&](const metaTreePtrT* tokens) {
        for (size_t i = 0; i < corners; ++i) {
            (void)metaApi::setInt(tokens[i], numbers.nextPoint++);
        }
        for (size_t i = 0; i < normals; ++i) {
            (void)metaApi::setInt(tokens[corners + i], numbers.nextNormal++);
        }
    });
}

// Appends one "MESHPATCH" per facet to the list, in runs of facets with as many corners and
// corner normals as the run's first.
void appendPatches(metaTreePtrT list, std::span<const meshFacetS> facets, cornerNumbersS numbers) {
    const patchTagsS tags;
    size_t begin = 0;
    while (begin < facets.size()) {
        size_t end = begin + 1;
        while (end < facets.size() &&
               facets[end].vertices.size() == facets[begin].vertices.size() &&
               facets[end].normals.size() == facets[begin].normals.size()) {
            ++end;
        }
        appendPatchRun(tags, list, facets.subspan(begin, end - begin), numbers);
        begin = end;
    }
}

} // namespace

void appendFacetMesh(mMeshPartC& part, std::span<const meshFacetS> facets) {
    if (part.object().hasNode() == 0) {
        return;
    }
    const metaTreePtrT points = part.getPoints().getNodeHandle();
    const metaTreePtrT normals = part.getNormals().getNodeHandle();
    const metaTreePtrT patches = part.getPatches().getNodeHandle();
    const cornerNumbersS first{part.getPoints().count(), part.getNormals().count()};
    appendCorners(points, facets, &meshFacetS::vertices);
    appendCorners(normals, facets, &meshFacetS::normals);
    appendPatches(patches, facets, first);
}
