// m3dMatesC: the selections of mates by member and their groupings by second member and by the
// connection they make (see m3dMatesC.h).

#include "model/m3d/m3dMatesC.h"

#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/stringPairC.h"

#include <algorithm>
#include <vector>

namespace {

enum referenceSideE : int32_t { kFirst = 0, kSecond = 1 };

// The member path of the mate's reference on that side.
mzComStringC memberPathOfSide(m3dMateC& mate, int32_t side) {
    stringPairC first;
    stringPairC second;
    (void)getMateMemberReferences(mate, first, second);
    return side == kFirst ? first.first : second.first;
}

// What a mate joins: both member paths and both connection point names.
struct connectionKeyS {
    mzComStringC paths[2];
    mzComStringC points[2];

    bool operator==(const connectionKeyS& other) const {
        return paths[0] == other.paths[0] && paths[1] == other.paths[1] &&
               points[0] == other.points[0] && points[1] == other.points[1];
    }
};

mzComStringC nameOfPoint(m3dConnPointC& point) {
    mzComStringC name;
    if (point.hasNode() != 0) {
        (void)point.getName(name);
    }
    return name;
}

connectionKeyS connectionKeyOf(m3dMateC& mate) {
    connectionKeyS key;
    m3dConnPointC first;
    m3dConnPointC second;
    if (!mate.resolveConnectionPoints(first, second)) {
        first = m3dConnPointC();
        second = m3dConnPointC();
    }
    key.paths[0] = memberPathOfSide(mate, kFirst);
    key.paths[1] = memberPathOfSide(mate, kSecond);
    key.points[0] = nameOfPoint(first);
    key.points[1] = nameOfPoint(second);
    return key;
}

// The mates whose reference on that side has the path.
pageMemC<m3dMateC> matesWithMember(const m3dMatesC& mates, const mzComStringC& path, int32_t side) {
    pageMemC<m3dMateC> selected;
    int32_t found = 0;
    for (int32_t i = 0;; ++i) {
        m3dMateC mate = mates.mateAt(i, &found);
        if (found == 0) {
            break;
        }
        if (memberPathOfSide(mate, side) == path) {
            selected.append(mate);
        }
    }
    return selected;
}

} // namespace

pageMemC<m3dMateC> m3dMatesC::matesWithFirstMember(const mzComStringC& path) {
    return matesWithMember(*this, path, kFirst);
}

pageMemC<m3dMateC> m3dMatesC::matesWithSecondMember(const mzComStringC& path) {
    return matesWithMember(*this, path, kSecond);
}

void m3dMatesC::groupBySecondMember(pageMemC<pageMemC<m3dMateC>>& groups) {
    groups = pageMemC<pageMemC<m3dMateC>>();
    std::vector<mzComStringC> seen;
    int32_t found = 0;
    for (int32_t i = 0;; ++i) {
        m3dMateC mate = mateAt(i, &found);
        if (found == 0) {
            break;
        }
        const mzComStringC path = memberPathOfSide(mate, kSecond);
        if (std::find(seen.begin(), seen.end(), path) == seen.end()) {
            seen.push_back(path);
            groups.append(matesWithSecondMember(path));
        }
    }
}

void m3dMatesC::groupByConnection(pageMemC<pageMemC<m3dMateC>>& groups) {
    groups = pageMemC<pageMemC<m3dMateC>>();
    // Each mate is resolved once per call. The four texts compare exactly, so every mate of a
    // group has the group's key and one key per group decides; a mate is still compared with
    // every group before it, so the work grows with the square of the number of mates.
    std::vector<connectionKeyS> keys;
    int32_t found = 0;
    for (int32_t i = 0;; ++i) {
        m3dMateC mate = mateAt(i, &found);
        if (found == 0) {
            break;
        }
        const connectionKeyS key = connectionKeyOf(mate);
        const auto group = std::find(keys.begin(), keys.end(), key);
        if (group != keys.end()) {
            groups.at(static_cast<uint64_t>(group - keys.begin())).append(mate);
        } else {
            keys.push_back(key);
            groups.append().append(mate);
        }
    }
}
