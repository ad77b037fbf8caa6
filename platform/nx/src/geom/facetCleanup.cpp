// Dropping facets of zero area (at a cone's apex the mesher leaves facets whose corners
// coincide; a sliver between nodes of one edge has its corners on a line) without opening the
// mesh.
#include "geom/facetCleanup.h"

#include "geom/vectorMath.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <numeric>
#include <unordered_map>

namespace nxstandin {

namespace {

// The height of a facet below which it counts as flat, per length of its longest edge.
constexpr double kFlatHeightPerEdge = 1e-9;
// Rounds of splitting: a split facet is flat again only when its far corner lies on the line
// too.
constexpr int kSplitRounds = 8;

// A corner as an STL file holds it.
using cornerT = std::array<float, 3>;

cornerT cornerOf(const vec3T& v) {
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

vec3T asVector(const cornerT& c) {
    return {c[0], c[1], c[2]};
}

// A directed edge between two corners.
struct edgeKeyC {
    cornerT from;
    cornerT to;
    bool operator==(const edgeKeyC& other) const { return from == other.from && to == other.to; }
};

struct edgeHashC {
    size_t operator()(const edgeKeyC& edge) const {
        uint32_t bits[6];
        std::memcpy(bits, edge.from.data(), sizeof(float) * 3);
        std::memcpy(bits + 3, edge.to.data(), sizeof(float) * 3);
        size_t hash = 0;
        for (uint32_t word : bits) {
            hash = hash * 1000003U ^ std::hash<uint32_t>()(word);
        }
        return hash;
    }
};

// The facets of a body with the face each belongs to, those dropped marked, and which facet
// holds each directed edge.
class facetSoupC {
public:
    facetSoupC(std::vector<facetC>& facets, const std::vector<uint32_t>& faceStart)
        : m_facets(facets), m_dropped(facets.size(), false) {
        m_faceOf.resize(facets.size());
        for (size_t face = 0; face + 1 < faceStart.size(); ++face) {
            for (uint32_t i = faceStart[face]; i < faceStart[face + 1] && i < facets.size(); ++i) {
                m_faceOf[i] = static_cast<uint32_t>(face);
            }
        }
    }

    // Drops the facets whose corners coincide, and those whose corners lie on a line after
    // splitting their neighbours; true when it split one (the new facets are looked at again).
    bool cleanOnce() {
        bool isSplit = false;
        for (size_t i = 0; i < m_facets.size(); ++i) {
            if (m_dropped[i] || !isDegenerateFacet(m_facets[i])) {
                continue;
            }
            if (!hasCoincidentCorners(m_facets[i])) {
                indexEdges();
                splitNeighbour(i);
                isSplit = true;
            }
            drop(i);
        }
        return isSplit;
    }

    // The kept facets face by face, each face's in their order, and the new first facets.
    void finish(std::vector<uint32_t>& faceStart) {
        std::vector<size_t> order(m_facets.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return m_faceOf[a] < m_faceOf[b]; });
        std::vector<facetC> kept;
        kept.reserve(m_facets.size());
        std::vector<uint32_t> starts(faceStart.size(), 0);
        for (size_t i : order) {
            if (!m_dropped[i]) {
                ++starts[m_faceOf[i] + 1];
                kept.push_back(m_facets[i]);
            }
        }
        for (size_t face = 1; face < starts.size(); ++face) {
            starts[face] += starts[face - 1];
        }
        m_facets = std::move(kept);
        faceStart = std::move(starts);
    }

private:
    static bool hasCoincidentCorners(const facetC& facet) {
        const cornerT a = cornerOf(facet.vertices[0]);
        const cornerT b = cornerOf(facet.vertices[1]);
        const cornerT c = cornerOf(facet.vertices[2]);
        return a == b || b == c || c == a;
    }

    edgeKeyC edgeOf(const facetC& facet, size_t k) const {
        return {cornerOf(facet.vertices[k]), cornerOf(facet.vertices[(k + 1) % 3])};
    }

    void indexEdges() {
        if (m_isIndexed) {
            return;
        }
        m_isIndexed = true;
        for (size_t i = 0; i < m_facets.size(); ++i) {
            if (!m_dropped[i]) {
                addEdges(i);
            }
        }
    }

    void addEdges(size_t i) {
        for (size_t k = 0; k < 3; ++k) {
            m_edges[edgeOf(m_facets[i], k)] = i;
        }
    }

    void drop(size_t i) {
        m_dropped[i] = true;
        if (!m_isIndexed) {
            return;
        }
        for (size_t k = 0; k < 3; ++k) {
            auto found = m_edges.find(edgeOf(m_facets[i], k));
            if (found != m_edges.end() && found->second == i) {
                m_edges.erase(found);
            }
        }
    }

    // The flat facet's longest edge runs from its corner k to the next; the corner after them
    // lies between. The facet holding that edge the other way is split at the middle corner.
    void splitNeighbour(size_t flat) {
        const facetC& facet = m_facets[flat];
        size_t longest = 0;
        double longestLength = -1;
        for (size_t k = 0; k < 3; ++k) {
            const edgeKeyC edge = edgeOf(facet, k);
            const double length = norm(sub(asVector(edge.to), asVector(edge.from)));
            if (length > longestLength) {
                longestLength = length;
                longest = k;
            }
        }
        const edgeKeyC edge = edgeOf(facet, longest);
        auto found = m_edges.find(edgeKeyC{edge.to, edge.from});
        if (found == m_edges.end() || m_dropped[found->second]) {
            return;
        }
        const size_t middle = (longest + 2) % 3;
        const size_t beyond = found->second;
        facetC first = m_facets[beyond];
        size_t at = 0; // the corner of `beyond` where the shared edge starts
        while (at < 3 && cornerOf(first.vertices[at]) != edge.to) {
            ++at;
        }
        if (at == 3) {
            return;
        }
        facetC second = first;
        first.vertices[(at + 1) % 3] = facet.vertices[middle];
        first.normals[(at + 1) % 3] = facet.normals[middle];
        second.vertices[at] = facet.vertices[middle];
        second.normals[at] = facet.normals[middle];
        drop(beyond);
        m_dropped[beyond] = false;
        m_facets[beyond] = first;
        addEdges(beyond);
        m_facets.push_back(second);
        m_faceOf.push_back(m_faceOf[beyond]);
        m_dropped.push_back(false);
        addEdges(m_facets.size() - 1);
    }

    std::vector<facetC>& m_facets;
    std::vector<uint32_t> m_faceOf;
    std::vector<bool> m_dropped;
    std::unordered_map<edgeKeyC, size_t, edgeHashC> m_edges;
    bool m_isIndexed = false;
};

} // namespace

bool isDegenerateFacet(const facetC& facet) {
    const vec3T a = asVector(cornerOf(facet.vertices[0]));
    const vec3T b = asVector(cornerOf(facet.vertices[1]));
    const vec3T c = asVector(cornerOf(facet.vertices[2]));
    const double longest = std::max({norm(sub(b, a)), norm(sub(c, b)), norm(sub(a, c))});
    // Twice the area over the longest edge is the height on it.
    return longest == 0 ||
           norm(cross(sub(b, a), sub(c, a))) <= kFlatHeightPerEdge * longest * longest;
}

void dropDegenerateFacets(std::vector<facetC>& facets, std::vector<uint32_t>& faceStart) {
    if (std::none_of(facets.begin(), facets.end(), isDegenerateFacet)) {
        return;
    }
    facetSoupC soup(facets, faceStart);
    for (int round = 0; round < kSplitRounds && soup.cleanOnce(); ++round) {
    }
    soup.finish(faceStart);
}

} // namespace nxstandin
