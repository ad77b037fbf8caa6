// What the builders of an assembly ask about its members: whether a member is negative (a body
// cut out of other parts, built by none of them), the one test the build pass, the component
// pass and the mechatronics builders share so that they pair the same members with the same
// files.
#pragma once

#include "buildercommon/mUGMemberC.h"

#include "runtime/com/mzComStringC.h"

/// The member's type: the MTYP of its PART ("MTYP" appended when missing), "ASM" when it holds
/// no PART.
mzComStringC memberType(mUGMemberC& member);
/// Whether the member holds a PART whose MTYP is "NEG" in any letter case.
bool isNegativeMember(mUGMemberC& member);
