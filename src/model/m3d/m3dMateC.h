// m3dMateC, a mate between two assembly members: its kind is its tag ("TRANSZ", "ROTATEZ",
// "SWIVEL", "TILT"), its values the degree of freedom it fixes or leaves free, and its member
// references name a connection point on each of the two members.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include <cstdint>

class m3dConnPointC;
class m3dMateMembersC;
class m3dMatesC;
class m3dMemberC;
class m3dDocumentContainerC;
struct stringPairC;

/// A mate of any kind. Its children: "MEMBER", the list of the two member references (entry 0
/// the first, entry 1 the second, each "point@path" as memberReference.h reads it); "VALUE", the
/// fixed value (a length for "TRANSZ", an angle for "ROTATEZ"); "FREEVAL", present when the
/// degree of freedom stays free, with its current value; "MINVAL" and "MAXVAL", the limits of the
/// free value. Scale and transform are the dispatching versions of the base, so a mate of a kind
/// no class takes is left as it is. Owns bit and copy rule as metaObjectC (a copy of an owning
/// mate owns a clone of its node, a copy of a view views the same node); default-constructed it
/// views no node and owns none.
///
/// The value getters look the child up without creating it: 0 with found 0 when it is missing or
/// holds no number, else the number with found 1. The testers only look. The setters append the
/// child when missing and write the number (nothing on an empty façade).
class m3dMateC : public m3dGeomOpBaseC {
public:
    m3dMateC() = default;
    /// Views (owns 0) or owns the node.
    m3dMateC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    m3dMateC(const m3dMateC& source) = default;
    m3dMateC& operator=(const m3dMateC& source) = default;
    ~m3dMateC() override = default;

    // ---- values (m3dMateC.cpp) ------------------------------------------------------------

    /// "VALUE".
    double getValue(int32_t* found = nullptr) const;
    bool hasValue() const;
    void setValue(double value);
    /// "FREEVAL".
    double getFreeValue(int32_t* found = nullptr) const;
    bool hasFreeValue() const;
    void setFreeValue(double value);
    /// "MINVAL".
    double getMinValue(int32_t* found = nullptr) const;
    bool hasMinValue() const;
    void setMinValue(double value);
    /// "MAXVAL".
    double getMaxValue(int32_t* found = nullptr) const;
    bool hasMaxValue() const;
    void setMaxValue(double value);

    // ---- navigation and members (m3dMateC_members.cpp) ------------------------------------
    // The assembly of a mate is the parent of its "MATES" list (m3dMatesC::getAssembly); a mate
    // whose list lies in no node tagged "ASSEMBLY" resolves to nothing.

    /// The mate's parent as its list (not owning; include m3dMatesC.h).
    m3dMatesC getMates() const;
    /// "MEMBER", the member references, appended empty when missing (not owning; include
    /// m3dMateMembersC.h).
    m3dMateMembersC getMateMembers();
    /// The two members the references select (findMemberByPath). False, with the outputs
    /// untouched, when the mate lies in no assembly; otherwise both outputs are assigned (a
    /// member without node when a reference selects none) and the answer is whether both were
    /// found.
    bool findMembers(m3dMemberC& first, m3dMemberC& second);
    /// The two connection points the references name, each looked up by name in the "CONNECT"
    /// child (appended when missing) of its member's part. False, with the outputs untouched,
    /// unless both references select members that hold a "PART"; otherwise true, an output
    /// without node when its part has no point of that name.
    bool resolveConnectionPoints(m3dConnPointC& first, m3dConnPointC& second);
    /// Writes both references, for the point named firstPoint of the first member and the one
    /// named secondPoint of the second (memberReferenceText in the mate's assembly). 1 when
    /// written; 0, with the mate unchanged, when either text cannot be made.
    int32_t setMembers(const m3dDocumentContainerC& first, const mzComStringC& firstPoint,
                       const m3dDocumentContainerC& second, const mzComStringC& secondPoint);

    // ---- alignment (m3dMateC_alignment.cpp) -----------------------------------------------

    /// Whether the two connection points face each other in the mate's assembly: with W1 and W2
    /// the points' frames ("MAT", appended when missing) times their members' placements in the
    /// assembly (absolutePlacement), 1 when the z axes (row 2) of W1 and W2 have a negative dot
    /// product, else 2 (perpendicular or NaN included). 0 when the mate lies in no assembly, a
    /// member's placement cannot be found or the points cannot be resolved (a member holding a
    /// sub-assembly, say).
    int32_t getAlignment();

private:
    double readValue(const char* key, int32_t* found) const;
    bool hasKey(const char* key) const;
    void writeValue(const char* key, double value);
};

/// The member path pairs of the mate's two references (m3dMateMembersC::getMemberReferences on
/// its "MEMBER" list, appended empty when missing); 1, or 0 with the outputs untouched.
int32_t getMateMemberReferences(m3dMateC& mate, stringPairC& first, stringPairC& second);
