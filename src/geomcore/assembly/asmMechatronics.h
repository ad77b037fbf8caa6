// The mechatronics objects of an assembly that the ASSEMBLY command hands over with EnableMCD:
// rigid bodies from its components, and joints, controls and signals from its mates.
// NOT BUILT YET: both log that they are not built and make nothing.
#pragma once

#include "geomcore/common/mUGAsmC.h"

namespace NXOpen::Assemblies {
class ComponentAssembly;
}

/// Rigid bodies of the top-level components with solid bodies (with containers when asked).
/// NOT BUILT YET: logs "Mechatronics rigid bodies of assemblies are not built yet".
void createRigidBodiesFromAsmComponents(NXOpen::Assemblies::ComponentAssembly& assembly,
                                        bool createMCDContainers);
/// Joints, position controls and signals from the assembly's mates. NOT BUILT YET: logs
/// "Mechatronics objects from mates are not built yet".
void createMCDObjectsFromMates(mUGAsmC assembly);
