// The keyword nodes nothing read (see unreadNodes.h): the walk over what the build read, the
// table of the places read nowhere by design, and the warning that names the node.
#include "geomcore/unreadNodes.h"

#include "geomcore/internal/build3dSteps.h"
#include "geomcore/ugReader3dC.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

#include <algorithm>
#include <vector>

namespace {

// A keyword node that stands where the build reads nothing by design: its parent's keyword and
// its own, and why nothing is lost when it is not read.
struct readNowhereS {
    const char* parent;
    const char* keyword;
    const char* reason;
};

// The decisions. Keep this list short: a node that carries something the user asked for belongs
// read by its builder, or told.
constexpr readNowhereS kReadNowhere[] = {
    {"ITEMS", "SKETCH", "built when a feature names it; one no feature names builds nothing"},
    {"ITEMS", "PLANE", "built when a sketch or feature names it; alone it builds nothing"},
    {"PLANE", "TYP", "read only under useCurves; the plane stands where its MAT puts it"},
    {"DRILLING", "ORIENTATION", "a round hole is the same turned about its axis"},
    {"FOEFEAT", "NAME", "the copied features keep the names of the foreign part's"},
    {"MEMBER", "NAME", "the component is named after its part; the NAME names it in messages"},
    {"CREAOPTSET", "VAL", "an option no step of the build asks for changes nothing"},
    {"ANNOTATIONSETS", "ANNOTATIONSETCUSTOMDIM", "dimensions are made only under CreateDimensions"},
    {"ASSEMBLY", "ANNOTATIONSETS", "its sets are dimensions, made only under CreateDimensions"},
    {"ANNOTATIONSETS", "ANNOTATIONSETEDGE", "read by the model, passed over by the build"},
    {"ANNOTATIONSETS", "ANNOTATIONSETPOINT", "read by the model, passed over by the build"},
    {"ANNOTATIONSETS", "ANNOTATIONSETFEAT", "read by the model, passed over by the build"},
    {"ANNOTATIONSETS", "ANNOTATIONSETCOSDRAWS", "read by the model, passed over by the build"},
    {"DOCCLASSIFYIDINFO", "INSTID", "matches face annotations to the entry; none match, none lost"},
    {"PAIR", "CREAOPTATTRMAPKEY", "the first pair's list is the document's, whatever its key"},
    {"FEATINFO", "FMTVERSION", "carried for the file's writer; the file's bytes say its version"},
    {"PARTATTR", "DOCNAMEPRE", "the catalogue's name prefixes; the build names nothing by them"},
    {"ASMATTR", "DOCNAMEPRE", "the catalogue's name prefixes; the build names nothing by them"},
    {"ASSEMBLY", "ASMATTR", "read for PhysicalPropertiesMode alone, which asserts its values"},
    {"FACE", "NAME", "the face is found by its point and direction; the NAME only labels it"},
    {"DRILLING", "INVERTED", "records a turned hole; STARTPOINT and DIRECTION say how it runs"},
    {"PLANE", "PARAM", "the offset or angle to the plane referred to; MAT places the plane"},
    {"PART", "PARTLOD", "its levels are made under createLOD alone, as the options ask"},
};

// A keyword used as a value (TYP's EXTRUDE) rather than a node of its own: written without
// brackets. A node with children always has them.
bool isNameToken(metaTreePtrT node) {
    if (metaApi::getFirstChild(node) != 0) {
        return false;
    }
    return !metaApi::writeText(node, 0, 0).endsWith(')');
}

mzComStringC nameOf(metaTreePtrT node) {
    return ugReader3dC::describe(node).name;
}

// The part or assembly the node belongs to, as the builders' warnings name it.
mzComStringC warningSource(metaTreePtrT node) {
    for (metaTreePtrT at = node; at != 0; at = metaApi::getParent(at)) {
        const mzComStringC keyword = metaApi::getTag(at);
        if (keyword == mzComStringC("PART") || keyword == mzComStringC("ASSEMBLY")) {
            const mzComStringC name = nameOf(at);
            return "Geometry engine; part '" + (name.isEmpty() ? keyword : name) + "'";
        }
    }
    return mzComStringC("Geometry engine");
}

// "KEYWORD "NAME"", or "KEYWORD" alone for a node without NAME.
mzComStringC namedKeyword(metaTreePtrT node) {
    const mzComStringC name = nameOf(node);
    const mzComStringC keyword = metaApi::getTag(node);
    return name.isEmpty() ? keyword : keyword + " \"" + name + "\"";
}

// Where the node stands: its parent, and for a parent without NAME the nearest named node
// around it.
mzComStringC standingText(metaTreePtrT parent) {
    mzComStringC text = namedKeyword(parent);
    if (!nameOf(parent).isEmpty()) {
        return text;
    }
    for (metaTreePtrT at = metaApi::getParent(parent); at != 0; at = metaApi::getParent(at)) {
        if (!nameOf(at).isEmpty()) {
            return text + " in " + namedKeyword(at);
        }
    }
    return text;
}

// Whether the build read of the node only its NAME, as a lookup by name does: then it was not
// read itself.
bool isReadOnlyByName(metaTreePtrT node) {
    bool byName = false;
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        if (!nodeReads::isRead(child)) {
            continue;
        }
        if (metaApi::getTag(child) != mzComStringC("NAME")) {
            return false;
        }
        byName = true;
    }
    return byName;
}

// Whether the walk goes on below the child of a read node.
bool isReadChild(metaTreePtrT child) {
    return nodeReads::isRead(child) && !nodeReads::isTold(child) && !isReadOnlyByName(child);
}

// Whether the walk tells the child of a read node: a keyword node of the text, not read, not
// told, not a value and not in the table.
bool isToldChild(metaTreePtrT parent, metaTreePtrT child) {
    return metaApi::isNameNode(child) && !isReadChild(child) && !nodeReads::isTold(child) &&
           metaApi::getLocation(child) != 0 && !isNameToken(child) &&
           !isReadNowhereByDesign(metaApi::getTag(parent), metaApi::getTag(child));
}

} // namespace

bool isReadNowhereByDesign(const mzComStringC& parent, const mzComStringC& keyword) {
    for (const readNowhereS& entry : kReadNowhere) {
        if (parent == mzComStringC(entry.parent) && keyword == mzComStringC(entry.keyword)) {
            return true;
        }
    }
    return false;
}

void tellUnreadNode(metaTreePtrT node, const mzComStringC& place, const mzComStringC& told) {
    if (node == 0) {
        return;
    }
    const metaTreePtrT parent = metaApi::getParent(node);
    const mzComStringC tag = metaApi::getTag(node);
    mzComStringC text = told;
    if (text.isEmpty()) {
        text = "'" + tag + "' under " + standingText(parent) +
               " is read by nothing; it is passed over";
        // The cause of what the build made otherwise or left out: the keyword it looked for.
        const mzComStringC missed = nodeReads::missedLike(parent, tag);
        if (!missed.isEmpty()) {
            text += " (the build looks for " + missed + " there: is it misspelt?)";
        }
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, warningSource(node),
                        place.isEmpty() ? text : text + "\n" + place);
    nodeReads::markTold(node);
}

void tellLeftOut(metaTreePtrT feature) {
    tellNearMissesBelow(feature);
    nodeReads::markTold(feature);
}

void tellNearMissesBelow(metaTreePtrT top) {
    tellUnreadNodesBelow(top, build3dSteps::currentModelFile(), true);
}

void tellUnreadNodesBelow(metaTreePtrT top, const mzComStringC& modelFile, bool onlyWhereMissed) {
    if (top == 0 || nodeReads::isTold(top) || (!onlyWhereMissed && !nodeReads::isRead(top))) {
        return;
    }
    if (!onlyWhereMissed) {
        // The near misses first, in unread branches too (a setting whose KEY is misspelt is
        // itself unread): each is told with the keyword missed, and its ancestors count as read.
        tellUnreadNodesBelow(top, modelFile, true);
    }
    // Depth first with a stack of its own: a model may nest deeper than a call stack goes. The
    // walk for near misses goes into every branch: a keyword is missed only where the build
    // looked, read or not.
    std::vector<metaTreePtrT> walked{top};
    std::vector<metaTreePtrT> told;
    while (!walked.empty()) {
        const metaTreePtrT node = walked.back();
        walked.pop_back();
        std::vector<metaTreePtrT> below;
        // The look for a near miss first: most nodes missed nothing below them.
        const bool missedHere = onlyWhereMissed && nodeReads::missedAny(node);
        for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
             child = metaApi::getNext(child)) {
            if (onlyWhereMissed
                    ? missedHere && metaApi::isNameNode(child) &&
                          !nodeReads::missedLike(node, metaApi::getTag(child)).isEmpty() &&
                          isToldChild(node, child)
                    : isToldChild(node, child)) {
                told.push_back(child);
            } else if (onlyWhereMissed ? metaApi::isNameNode(child) && !nodeReads::isTold(child)
                                       : isReadChild(child)) {
                below.push_back(child);
            }
        }
        walked.insert(walked.end(), below.rbegin(), below.rend());
    }
    std::stable_sort(told.begin(), told.end(), [](metaTreePtrT a, metaTreePtrT b) {
        return metaApi::getLocation(a) < metaApi::getLocation(b);
    });
    for (const metaTreePtrT node : told) {
        tellUnreadNode(node,
                       build3dSteps::modelLocationText(ugReader3dC::describe(node), modelFile));
    }
}
