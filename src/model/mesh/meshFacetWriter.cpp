// The writing of a mesh part from facets (see meshFacetWriter.h). A tessellation runs to
// millions of corners, and every call of the tree service that makes or links a node changes
// shared counters, so the nodes are not made one by one: a short pattern chain (zero points, or
// zero-numbered patches of one shape) is copied onto the end of the list a pattern's worth per
// call, and the copies, still in the cache, get their values. The nodes are made in the order
// they lie in the tree (all points, then all normals, then the patches with their numbers): the
// store hands out slots in the order they were taken or freed, so a mesh written this way lies
// in memory in the order it is read, released and written again.

#include "model/mesh/meshFacetWriter.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/internal/meshValues.h"
#include "model/mesh/mMeshPartC.h"

#include "model/meta/metaTreeApi.h"

#include <cstdint>

namespace {

// One empty free name node per tag written, copied for every new node: a copy takes the tag as
// it is, where a node made from a tag's text has its text read and looked up each time.
class facetTemplatesC {
public:
    facetTemplatesC()
        : m_point(metaApi::newNamedNode(mzComStringC(meshKeys::kPoint3d))),
          m_patch(metaApi::newNamedNode(mzComStringC(meshKeys::kPatch))),
          m_pointNumbers(metaApi::newNamedNode(mzComStringC(meshKeys::kPointNumbers))),
          m_normalNumbers(metaApi::newNamedNode(mzComStringC(meshKeys::kNormalNumbers))) {}
    facetTemplatesC(const facetTemplatesC&) = delete;
    facetTemplatesC& operator=(const facetTemplatesC&) = delete;
    ~facetTemplatesC() {
        for (const metaTreePtrT node : {m_point, m_patch, m_pointNumbers, m_normalNumbers}) {
            metaApi::releaseNode(node);
        }
    }

    // New empty free nodes: a patch and its two number lists.
    metaTreePtrT newPatch() const { return metaApi::copyNode(m_patch); }
    metaTreePtrT newPointNumbers() const { return metaApi::copyNode(m_pointNumbers); }
    metaTreePtrT newNormalNumbers() const { return metaApi::copyNode(m_normalNumbers); }
    // A new "POINT3D" holding the point.
    metaTreePtrT newPoint(const vec3d& point) const {
        const metaTreePtrT node = metaApi::copyNode(m_point);
        const metaTreePtrT x = metaApi::newDoubleToken(point.x);
        const metaTreePtrT y = metaApi::newDoubleToken(point.y);
        const metaTreePtrT z = metaApi::newDoubleToken(point.z);
        (void)metaApi::appendSibling(y, x);
        (void)metaApi::appendSibling(z, y);
        (void)metaApi::appendChildren(x, node);
        return node;
    }

private:
    metaTreePtrT m_point;
    metaTreePtrT m_patch;
    metaTreePtrT m_pointNumbers;
    metaTreePtrT m_normalNumbers;
};

// How many nodes a pattern chain holds: the nodes of a mesh are appended as copies of it, a
// pattern's worth per call of the service, while the pattern and the copies just made are
// still in the cache.
constexpr size_t kPatternLength = 64;

// A free chain of `count` nodes made by `make`, in order; 0 for none.
template <class Make> metaTreePtrT newPatternChain(size_t count, Make make) {
    metaTreePtrT first = 0;
    metaTreePtrT last = 0;
    for (size_t i = 0; i < count; ++i) {
        const metaTreePtrT node = make();
        if (first == 0) {
            first = node;
        } else {
            (void)metaApi::appendSibling(node, last);
        }
        last = node;
    }
    return first;
}

// Appends `total` nodes to the list as copies of the pattern chain (`length` nodes, released
// here), each call of the service copying the whole pattern or the tail still missing, and
// hands every appended node in order to `fill` for its values.
template <class Fill>
void appendCopies(metaTreePtrT list, metaTreePtrT pattern, size_t length, size_t total, Fill fill) {
    for (size_t made = 0; made < total;) {
        const size_t count = total - made < length ? total - made : length;
        const metaTreePtrT from =
            metaApi::getSiblingAt(pattern, static_cast<uint32_t>(length - count));
        metaTreePtrT node = metaApi::insertCopy(list, from, 1);
        if (node == 0) {
            break; // the service made nothing: out of memory
        }
        for (size_t i = 0; i < count && node != 0; ++i, node = metaApi::getNext(node)) {
            fill(node);
        }
        made += count;
    }
    metaApi::releaseNode(pattern);
}

// Writes the point into the three number tokens of a copied "POINT3D".
void writeCopiedPoint(metaTreePtrT node, const vec3d& point) {
    metaTreePtrT tokens[3] = {};
    tokens[0] = metaApi::getFirstChild(node);
    tokens[1] = metaApi::getNext(tokens[0]);
    tokens[2] = metaApi::getNext(tokens[1]);
    meshValues::writeTokens(tokens, point);
}

// Appends one "POINT3D" per corner (the facets' vertices or normals) to the list.
void appendCorners(const facetTemplatesC& templates, metaTreePtrT list,
                   std::span<const meshFacetS> facets, std::vector<vec3d> meshFacetS::*corners) {
    size_t total = 0;
    for (const meshFacetS& facet : facets) {
        total += (facet.*corners).size();
    }
    if (total == 0) {
        return;
    }
    const size_t length = total < kPatternLength ? total : kPatternLength;
    const metaTreePtrT pattern =
        newPatternChain(length, [&] { return templates.newPoint(vec3d()); });
    size_t facet = 0;
    size_t corner = 0;
    appendCopies(list, pattern, length, total, [&](metaTreePtrT node) {
        while (corner == (facets[facet].*corners).size()) {
            ++facet;
            corner = 0;
        }
        writeCopiedPoint(node, (facets[facet].*corners)[corner++]);
    });
}

// A new number list (made from `list`, the list's empty node) holding `count` zeros.
metaTreePtrT newNumbers(metaTreePtrT list, size_t count) {
    const metaTreePtrT first = newPatternChain(count, [] { return metaApi::newIntToken(0); });
    if (first != 0) {
        (void)metaApi::appendChildren(first, list);
    }
    return list;
}

// A new "MESHPATCH" shaped as the facet: its "MPKNRS" and "MNORNRS" hold a zero per corner and
// per corner normal.
metaTreePtrT newPatchShapedAs(const facetTemplatesC& templates, const meshFacetS& facet) {
    const metaTreePtrT patch = templates.newPatch();
    const metaTreePtrT pointNumbers =
        newNumbers(templates.newPointNumbers(), facet.vertices.size());
    const metaTreePtrT normalNumbers =
        newNumbers(templates.newNormalNumbers(), facet.normals.size());
    (void)metaApi::appendSibling(normalNumbers, pointNumbers);
    (void)metaApi::appendChildren(pointNumbers, patch);
    return patch;
}

// Numbers the tokens of a number list counting on from next.
void renumber(metaTreePtrT list, int32_t& next) {
    for (metaTreePtrT number = metaApi::getFirstChild(list); number != 0;
         number = metaApi::getNext(number)) {
        (void)metaApi::setInt(number, next++);
    }
}

// The running numbers of the patches' corners, counted on patch by patch.
struct cornerNumbersS {
    int32_t nextPoint;
    int32_t nextNormal;
};

// Appends one "MESHPATCH" with its "MPKNRS" and "MNORNRS" per facet of the run (facets of one
// shape), numbering the corners on.
void appendPatchRun(const facetTemplatesC& templates, metaTreePtrT list,
                    std::span<const meshFacetS> run, cornerNumbersS& numbers) {
    const size_t length = run.size() < kPatternLength ? run.size() : kPatternLength;
    const metaTreePtrT pattern =
        newPatternChain(length, [&] { return newPatchShapedAs(templates, run.front()); });
    appendCopies(list, pattern, length, run.size(), [&](metaTreePtrT patch) {
        const metaTreePtrT pointNumbers = metaApi::getFirstChild(patch);
        renumber(pointNumbers, numbers.nextPoint);
        renumber(metaApi::getNext(pointNumbers), numbers.nextNormal);
    });
}

// Appends one "MESHPATCH" per facet to the list, in runs of facets with as many corners and
// corner normals as the run's first.
void appendPatches(const facetTemplatesC& templates, metaTreePtrT list,
                   std::span<const meshFacetS> facets, cornerNumbersS numbers) {
    size_t begin = 0;
    while (begin < facets.size()) {
        size_t end = begin + 1;
        while (end < facets.size() &&
               facets[end].vertices.size() == facets[begin].vertices.size() &&
               facets[end].normals.size() == facets[begin].normals.size()) {
            ++end;
        }
        appendPatchRun(templates, list, facets.subspan(begin, end - begin), numbers);
        begin = end;
    }
}

} // namespace

void appendFacetMesh(mMeshPartC& part, std::span<const meshFacetS> facets) {
    if (part.object().hasNode() == 0) {
        return;
    }
    const facetTemplatesC templates;
    const metaTreePtrT points = part.getPoints().getNodeHandle();
    const metaTreePtrT normals = part.getNormals().getNodeHandle();
    const metaTreePtrT patches = part.getPatches().getNodeHandle();
    const cornerNumbersS first{part.getPoints().count(), part.getNormals().count()};
    appendCorners(templates, points, facets, &meshFacetS::vertices);
    appendCorners(templates, normals, facets, &meshFacetS::normals);
    appendPatches(templates, patches, facets, first);
}
