// m3dShapesC: the ordering of a list's shapes into closed outlines (see m3dShapesC.h).

#include "model/features/m3dShapesC.h"

#include "model/features/m3dLineC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaTreeApi.h"

#include <cmath>
#include <deque>
#include <utility>
#include <vector>

namespace {

constexpr double kSamePoint = 1e-8;

bool samePoint(const vec2d& a, const vec2d& b) {
    return pointsEqual2d(a, b, kSamePoint);
}

vec2d startOf(metaTreePtrT shape) {
    vec2d start;
    vec2d end;
    mBaseShape2dC(shape, 0).getStartEnd(&start, &end);
    return start;
}

vec2d endOf(metaTreePtrT shape) {
    vec2d start;
    vec2d end;
    mBaseShape2dC(shape, 0).getStartEnd(&start, &end);
    return end;
}

void reverse(metaTreePtrT shape) {
    mBaseShape2dC(shape, 0).reverse();
}

// A chain grows at both ends.
using chainT = std::deque<metaTreePtrT>;

// The chains of the shapes, each joined head to tail where it meets the first chain that takes it.
std::vector<chainT> chainShapes(const std::vector<metaTreePtrT>& shapes) {
    std::vector<chainT> chains{{shapes.front()}};
    for (size_t i = 1; i < shapes.size(); ++i) {
        const metaTreePtrT s = shapes[i];
        const vec2d start = startOf(s);
        const vec2d end = endOf(s);
        bool taken = false;
        for (chainT& chain : chains) {
            const vec2d first = startOf(chain.front());
            const vec2d last = endOf(chain.back());
            if (samePoint(first, start)) {
                reverse(s);
                chain.push_front(s);
            } else if (samePoint(first, end)) {
                chain.push_front(s);
            } else if (samePoint(last, start)) {
                chain.push_back(s);
            } else if (samePoint(last, end)) {
                reverse(s);
                chain.push_back(s);
            } else {
                continue;
            }
            taken = true;
            break;
        }
        if (!taken) {
            chains.push_back({s});
        }
    }
    return chains;
}

// A new "LINE" at the end of the list from a to b.
metaTreePtrT addLine(metaObjectC& list, const vec2d& a, const vec2d& b) {
    const metaTreePtrT line = list.addChild(m3dLineC::keyword());
    mBaseLine2dC(line, 0).setStartEnd(a, b);
    return line;
}

// Bridges the chain after chain 0 whose start or end is nearest to chain 0's end onto it; false
// when no chain is nearer than 1e10.
bool bridgeNearest(metaObjectC& list, std::vector<chainT>& chains) {
    const vec2d from = endOf(chains.front().back());
    double best = 1e10;
    size_t chosen = 0;
    bool atEnd = false;
    for (size_t k = 1; k < chains.size(); ++k) {
        const double toStart = distance2d(from, startOf(chains[k].front()));
        const double toEnd = distance2d(from, endOf(chains[k].back()));
        const double nearest = std::fmin(toStart, toEnd);
        if (nearest < best) {
            best = nearest;
            chosen = k;
            atEnd = !(std::fabs(nearest - toStart) < kSamePoint);
        }
    }
    if (chosen == 0) {
        return false;
    }
    chainT& chain = chains.front();
    const chainT candidate = std::move(chains[chosen]);
    const vec2d to = atEnd ? endOf(candidate.back()) : startOf(candidate.front());
    if (!samePoint(from, to)) {
        chain.push_back(addLine(list, from, to));
    }
    if (atEnd) {
        for (auto shape = candidate.rbegin(); shape != candidate.rend(); ++shape) {
            reverse(*shape);
            chain.push_back(*shape);
        }
    } else {
        chain.insert(chain.end(), candidate.begin(), candidate.end());
    }
    chains.erase(chains.begin() + static_cast<long>(chosen));
    return true;
}

} // namespace

int32_t m3dShapesC::makeClosedLoop() {
    metaObjectC list(getNodeHandle(), 0);
    std::vector<metaTreePtrT> shapes;
    for (metaTreePtrT child = metaApi::getFirstChild(list.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        shapes.push_back(child);
    }
    if (shapes.size() <= 1) {
        return 1;
    }
    std::vector<chainT> chains = chainShapes(shapes);
    // Every other chain is bridged onto the first, nearest first, until one is left.
    while (chains.size() > 1 && bridgeNearest(list, chains)) {
    }
    for (chainT& chain : chains) {
        const vec2d end = endOf(chain.back());
        const vec2d start = startOf(chain.front());
        // A chain that already ends where it starts needs no closing line of no length.
        if (chain.size() > 1 && !samePoint(end, start)) {
            chain.push_back(addLine(list, end, start));
        }
    }
    if (chains.size() == 1) {
        for (const metaTreePtrT shape : chains.front()) {
            metaApi::detach(shape);
            list.attachNode(shape, 0);
        }
    }
    return 1;
}
