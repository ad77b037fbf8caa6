// The DRAWING command, the registration of the 2D commands and the named groups they make
// (see meta2dCommands.h).

#include "geomcore/drawing/meta2dCommands.h"

#include "geomcore/drawing/ugReader2dC.h"
#include "geomcore/internal/buildSupport.h"

#include "buildercommon/errorC.h"

#include "vormlib/ugtools.h"

#include "model/m2d/m2dDrawingC.h"
#include "model/m2d/m2dDrawingItemsC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include "uf.h"
#include "uf_group.h"
#include "uf_obj.h"

#include <cstring>

namespace {

// NX's object type of groups, among which group names are made unique.
constexpr int32_t kGroupType = 15;

} // namespace

ugReader2dC& reader2d(metaReaderC& reader) {
    return static_cast<ugReader2dC&>(reader);
}

void registerBuild2dCommands(metaReaderC& reader) {
    reader.addCommand(new meta2dComDrawingC());
    reader.addCommand(new meta2dComFigureC());
}

tag_t makeNamedGroup(std::vector<tag_t> objects, const mzComStringC& name) {
    if (objects.empty()) {
        return NULL_TAG;
    }
    int error = 0;
    auto* members = static_cast<tag_t*>(
        UF_allocate_memory(static_cast<unsigned int>(objects.size() * sizeof(tag_t)), &error));
    if (members == nullptr) {
        // Leaving the group out would lose it without a word: the build fails with the reason.
        throw errorC("Failed to allocate memory for the group '" + name +
                     "': " + failMessage(error));
    }
    std::memcpy(members, objects.data(), objects.size() * sizeof(tag_t));
    tag_t group = NULL_TAG;
    (void)UF_CALL(UF_GROUP_create_group(members, static_cast<int>(objects.size()), &group));
    UF_free(members);
    const mzComStringC shortName = makeShortNXIdentifier(name);
    if (group != NULL_TAG && !shortName.isEmpty()) {
        (void)UF_CALL(
            UF_OBJ_set_name(group, createUniqueName(shortName, kGroupType).toUtf8().c_str()));
    }
    return group;
}

void meta2dComDrawingC::execute(metaReaderC& reader, metaTreePtrT node, void* data) {
    if (node == 0) {
        return; // a drawing without content has no figures
    }
    localData2dC& build = *reader2d(reader).ctrl;
    m2dDrawingC drawing(metaApi::getParent(node), 0);
    m2dDrawingItemsC figures = drawing.getDrawingItems();
    const uint64_t groupsBefore = build.groups.count();
    for (int32_t i = 0; i < figures.count(); ++i) {
        reader.exeNode(figures.getFigure(i).getNodeHandle(), data, 0);
    }
    std::vector<tag_t> groups;
    for (uint64_t i = groupsBefore; i < build.groups.count(); ++i) {
        groups.push_back(build.groups.at(i));
    }
    (void)makeNamedGroup(groups, metaObjStrC(drawing.object().childByName("NAME"), 0).getString());
}
