// The NX part object of a build: its construction and copies, and the bookkeeping of the NX tags
// made for each neutral feature and sketch.
#include "vormlib/ugPartC.h"

#include "model/meta/metaObjStrC.h"

namespace {

// The key of a node's name; a literal, so the library runs no initialiser when it is loaded.
constexpr const char* kNameKey = "NAME";

// The entry viewing that very node; nullptr when none does.
tagEntryS* entryOfNode(pageMemC<tagEntryS>& entries, metaTreePtrT node) {
    for (uint64_t i = 0; i < entries.count(); ++i) {
        tagEntryS& entry = entries.at(i);
        if (entry.feature.getNodeHandle() == node) {
            return &entry;
        }
    }
    return nullptr;
}

void addTag(pageMemC<tagEntryS>& entries, unsigned int tag, metaTreePtrT node) {
    if (tagEntryS* entry = entryOfNode(entries, node)) {
        entry->tags.append(tag);
        return;
    }
    tagEntryS& entry = entries.append();
    entry.tags.append(tag);
    // A view, never an owner: the entry is found again by this node, and the node belongs to the
    // document being built.
    entry.feature.bindNode(node, 0);
}

// The NAME text of the entry's node, "" when it has none; the node is not changed.
mzComStringC nameOf(const tagEntryS& entry) {
    return metaObjStrC(entry.feature.childNamedAt(mzComStringC(kNameKey)), 0).getString(nullptr);
}

int32_t findTags(const pageMemC<tagEntryS>& entries, const mzComStringC& name, tagEntryS& out) {
    out.tags.destroy();
    for (uint64_t i = 0; i < entries.count(); ++i) {
        const tagEntryS& entry = entries.at(i);
        if (nameOf(entry) == name) {
            out.tags.appendAll(entry.tags);
            out.feature.bindNode(entry.feature.getNodeHandle(), 0);
            return 1;
        }
    }
    return 0;
}

} // namespace

ugPartC::ugPartC(const metaObjectVirtualDataBaseC& document, int32_t owns)
    : metaObjectVirtualDataBaseC(document, owns), m3dPartC(document.getNodeHandle(), 0) {}

ugPartC::ugPartC(const ugPartC& other) = default;
ugPartC& ugPartC::operator=(const ugPartC& other) = default;
ugPartC::~ugPartC() = default;

void ugPartC::addFeatureTag(const unsigned int& tag, const m3dFeatGenC& feature) {
    addTag(featureTags, tag, feature.getNodeHandle());
}

void ugPartC::addForeignSolid(const unsigned int& body, const m3dFeatGenC& feature) {
    addTag(foreignSolids, body, feature.getNodeHandle());
}

void ugPartC::addSketchTag(const unsigned int& tag, const m3dSketchC& sketch) {
    addTag(sketchTags, tag, sketch.getNodeHandle());
}

int32_t ugPartC::findFeatureTags(const mzComStringC& name, tagEntryS& out) const {
    return findTags(featureTags, name, out);
}

int32_t ugPartC::findSketchTags(const mzComStringC& name, tagEntryS& out) const {
    return findTags(sketchTags, name, out);
}

void ugPartC::addParamToRemove(int tag) {
    paramsToRemove.append(static_cast<unsigned int>(tag));
}

void appendTags(const pageMemC<unsigned int>& source, pageMemC<unsigned int>& target) {
    target.appendAll(source);
}
