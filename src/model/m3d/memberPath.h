// Member paths: where a member lies in an assembly, as 1-based positions among the "MEMBER"
// children of each level joined by "@", innermost level first and the top level last ("2@5" is
// the second member of the sub-assembly the fifth member holds). A member path pair holds the
// full path (first) and the cursor (second), the part of the path a walk has not consumed yet;
// walks consume the cursor from its end, so the top level comes first.
#pragma once

#include "model/m3d/stringPairC.h"

#include <cstdint>

class m3dDocumentC;
class m3dDocumentContainerC;
class m3dMemberC;

// ---- the cursor --------------------------------------------------------------------------

/// Sets the cursor back to the full path.
void memberPathRewind(stringPairC& pair);
/// The length of the cursor: not 0 while positions remain.
int32_t memberPathHasMore(const stringPairC& pair);
/// Takes the last position off the cursor (the text after its last "@", or the whole cursor
/// when it holds none, which then becomes empty) and answers it. A position is a whole decimal
/// number of digits only; any other text ("", "x", "1x", "-1", one that does not fit 32 bits)
/// answers 0, which selects no member.
int32_t memberPathPopLast(stringPairC& pair);

// ---- building and resolving ---------------------------------------------------------------

/// Sets both texts of the pair to the member's path relative to the assembly and answers true.
/// False, with the pair untouched, when the assembly's node is not tagged "ASSEMBLY"; false,
/// with the path emptied and the cursor untouched, when the member does not lie in it through
/// "MEMBER" and "ASSEMBLY" nodes (a tool document, say). Creates nothing.
bool buildMemberPath(stringPairC& pair, const m3dDocumentC& assembly,
                     const m3dDocumentContainerC& member);
/// Empties the pair, builds the member's path into it (buildMemberPath) and answers the pair.
stringPairC& memberPathOfContainer(const m3dDocumentContainerC& member, stringPairC& pair,
                                   const m3dDocumentC& assembly);
/// The member the pair's cursor selects in the assembly, assigned to member (a view over the
/// member's node) and answered; a member without node when the assembly's node is not tagged
/// "ASSEMBLY", a position selects none (memberPathPopLast's 0 included, or one past the number
/// of members of its level), or the path goes on below a member that holds no "ASSEMBLY".
/// The cursor is consumed (a caller that needs the pair again passes a copy); nothing is
/// created.
m3dMemberC& findMemberByPath(stringPairC& pair, m3dMemberC& member, const m3dDocumentC& assembly);
