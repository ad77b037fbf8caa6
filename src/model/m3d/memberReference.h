// Member references: the text a mate uses to name a connection point of one of its members,
// the point's name, "@" and the member's path (memberPath.h), as in "PIN1@2@5". A text without
// "@" names no point and no member.
#pragma once

#include "model/m3d/stringPairC.h"

#include "runtime/com/mzComStringC.h"

class m3dConnPointC;
class m3dDocumentC;
class m3dDocumentContainerC;
class m3dMemberC;

/// The text before the first "@"; the empty text when there is no "@".
mzComStringC connectionPointNameOf(const mzComStringC& reference);
/// The member path pair of the reference: both texts the text after the first "@"; an empty
/// pair when there is no "@".
stringPairC memberPathOf(const mzComStringC& reference);
/// The reference becomes the name, "@" and its member path ("name@" when it had no "@").
void replaceConnectionPointName(mzComStringC& reference, const mzComStringC& name);
/// The reference to the connection point named pointName (compared exactly, any characters) of
/// the member, a part member of the assembly, into out, which is answered: the point's name, "@"
/// and the member's path. The empty text when the member's path cannot be built
/// (buildMemberPath), its document is no "PART", or the part's "CONNECT" (appended when
/// missing) has no point of that name; nothing else is created.
mzComStringC& memberReferenceText(mzComStringC& out, const m3dDocumentC& assembly,
                                  const m3dDocumentContainerC& member,
                                  const mzComStringC& pointName);
/// The member the reference's path selects (findMemberByPath), assigned to member and answered.
m3dMemberC& memberOfReference(const mzComStringC& reference, m3dMemberC& member,
                              const m3dDocumentC& assembly);
/// The connection point the reference names, assigned to point and answered: looked up by name
/// in the "CONNECT" child (appended when missing) of the "PART" of the member the path selects;
/// a point without node, and nothing created, when no member is selected or it holds no "PART".
m3dConnPointC& connectionPointOfReference(const mzComStringC& reference, m3dConnPointC& point,
                                          const m3dDocumentC& assembly);
