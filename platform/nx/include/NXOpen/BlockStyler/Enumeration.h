// An enumeration block: the user picks one of its member texts.
#pragma once

#include "UIBlock.h"

namespace NXOpen::BlockStyler {

class Enumeration : public UIBlock {
public:
    Enumeration(std::string name, std::vector<NXString> members);

    std::vector<NXString> GetEnumMembers() const { return m_members; }
    /* Replaces the members; the value becomes the first (0), or none (-1) for no members. */
    void SetEnumMembers(const std::vector<NXString>& members);
    /* The index of the value, -1 for none. */
    int Value() const { return m_value; }
    /* An index beyond the members throws NXException (NX_ERR_INVALID_ARGUMENT). */
    void SetValue(int index);
    /* The member text of the value ("" for none). */
    NXString ValueAsString() const;
    /* A text that is no member throws NXException (NX_ERR_INVALID_ARGUMENT). */
    void SetValueAsString(const NXString& member);

private:
    std::vector<NXString> m_members;
    int m_value = -1;
};

} // namespace NXOpen::BlockStyler
