// The commands of a 3D build: their keywords and the registration table in the driver's order
// (each command's execute is in its builder's folder).
#include "geomcore/meta3dCommands.h"

namespace {

template <class Command> metaComC* makeCommand() {
    return new Command();
}

// One row per command, in the order the driver registers them.
using commandFactoryT = metaComC* (*)();
const commandFactoryT kBuild3dCommands[] = {
    &makeCommand<meta3dComAsmC>,                 // ASSEMBLY
    &makeCommand<meta3dComPartC>,                // PART
    &makeCommand<meta3dComPartItemsC>,           // ITEMS
    &makeCommand<meta3dComPlaneC>,               // PLANE
    &makeCommand<meta3dComSketchC>,              // SKETCH
    &makeCommand<meta3dComFeatBaseC>,            // BASE
    &makeCommand<meta3dComFeatCutC>,             // CUT
    &makeCommand<meta3dComFeatSweepC>,           // SWEEP
    &makeCommand<meta3dComFeatPatC>,             // FEATPATTERN
    &makeCommand<meta3dComMatesC>,               // MATES
    &makeCommand<meta3dComAnnotationSetsC>,      // ANNOTATIONSETS
    &makeCommand<meta3dComFeatForeignC>,         // FOEFEAT
    &makeCommand<meta3dComFeatDrillingC>,        // DRILLING
    &makeCommand<meta3dComFeatDrillingHistoryC>, // HISTORY
    &makeCommand<meta3dComFeatBlendC>,           // BLEND
};
static_assert(sizeof(kBuild3dCommands) / sizeof(kBuild3dCommands[0]) == kBuild3dCommandCount);

} // namespace

meta3dComAsmC::meta3dComAsmC() : metaComC(mzComStringC("ASSEMBLY")) {}
meta3dComPartC::meta3dComPartC() : metaComC(mzComStringC("PART")) {}
meta3dComPartItemsC::meta3dComPartItemsC() : metaComC(mzComStringC("ITEMS")) {}
meta3dComPlaneC::meta3dComPlaneC() : metaComC(mzComStringC("PLANE")) {}
meta3dComSketchC::meta3dComSketchC() : metaComC(mzComStringC("SKETCH")) {}
meta3dComFeatBaseC::meta3dComFeatBaseC() : metaComC(mzComStringC("BASE")) {}
meta3dComFeatCutC::meta3dComFeatCutC() : metaComC(mzComStringC("CUT")) {}
meta3dComFeatSweepC::meta3dComFeatSweepC() : metaComC(mzComStringC("SWEEP")) {}
meta3dComFeatPatC::meta3dComFeatPatC() : metaComC(mzComStringC("FEATPATTERN")) {}
meta3dComMatesC::meta3dComMatesC() : metaComC(mzComStringC("MATES")) {}
meta3dComAnnotationSetsC::meta3dComAnnotationSetsC() : metaComC(mzComStringC("ANNOTATIONSETS")) {}
meta3dComFeatForeignC::meta3dComFeatForeignC() : metaComC(mzComStringC("FOEFEAT")) {}
meta3dComFeatDrillingC::meta3dComFeatDrillingC() : metaComC(mzComStringC("DRILLING")) {}
meta3dComFeatDrillingHistoryC::meta3dComFeatDrillingHistoryC()
    : metaComC(mzComStringC("HISTORY")) {}
meta3dComFeatBlendC::meta3dComFeatBlendC() : metaComC(mzComStringC("BLEND")) {}

void registerBuild3dCommands(metaReaderC& reader) {
    for (const commandFactoryT make : kBuild3dCommands) {
        reader.addCommand(make());
    }
}
