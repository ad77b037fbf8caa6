// BASE: a material-adding extrusion or revolution of a sketch; the part's first one makes its
// body, every later one unites with it.
#include "geomcore/meta3dCommands.h"

#include "geomcore/features/bodyFeatureCommand.h"
#include "geomcore/features/featureCommandFrame.h"

void meta3dComFeatBaseC::execute(metaReaderC& reader, metaTreePtrT node, void* data) {
    FEATURE_COMMAND_FRAME(buildBodyFeature(reader, node, data, kBaseFeatureRole));
}
