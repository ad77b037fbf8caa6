// The mechatronics objects of an assembly that the ASSEMBLY command makes with EnableMCD, on
// the "joints" layer of the assembly part: rigid bodies of its components and the base proxy
// object first, then joints, controls and signals from its mates (the builders are in mcd/).
#pragma once

#include "buildercommon/mUGAsmC.h"

namespace NXOpen::Assemblies {
class ComponentAssembly;
}

/// Under the undo mark "Create rigid bodies" (deleted on every way out): a rigid body for every
/// direct child of the root component with solid bodies, the base proxy object, and with
/// enableMCDContainers the folder named after the root's display name holding them (made when
/// missing). Rigid bodies and the proxy object already made by an earlier run are reused.
/// Answers Update::DoUpdate's result; NX failures other than a refused rigid body throw.
int createRigidBodiesFromAsmComponents(NXOpen::Assemblies::ComponentAssembly& theAsm,
                                       bool enableMCDContainers);
/// Under the undo mark "Create joints" (deleted on every way out; without mates no update
/// runs): fixed joints to the base for the members no mate moves (negative members excepted),
/// one joint per group of mates between the same two connection points with the position
/// controls, graph controls (CreateMCDCAMProfiles), signal adapters and Gantt operations
/// (CreateMCDGanttOperations) of its free axes, and with CreateMCDContainers everything moved
/// into the assembly's folder (a missing folder is a level-50 warning). Throws errorC "Unable to
/// create a joint between components 'A' and 'B': 'A' is missing." (or 'B') with its location
/// when a mate's member has no component; NX failures of the controls throw.
void createMCDObjectsFromMates(mUGAsmC theAsm);
