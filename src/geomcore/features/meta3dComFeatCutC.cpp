// CUT: a material-removing extrusion or revolution of a sketch, subtracted from the part's body.
#include "geomcore/meta3dCommands.h"

#include "geomcore/features/bodyFeatureCommand.h"
#include "geomcore/features/featureCommandFrame.h"

void meta3dComFeatCutC::execute(metaReaderC& reader, metaTreePtrT node, void* data) {
    FEATURE_COMMAND_FRAME(buildBodyFeature(reader, node, data, kCutFeatureRole));
}
