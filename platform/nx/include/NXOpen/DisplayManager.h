// Display modifications: colour and translucency given to displayable objects in one go (a body
// with apply-to-all-faces gives them to each of its faces as well).
#pragma once

#include <vector>

namespace NXOpen {

class DisplayableObject;

// One pending change of display properties; made by DisplayManager, freed with Dispose.
class DisplayModification {
public:
    DisplayModification();
    DisplayModification(const DisplayModification&) = delete;
    DisplayModification& operator=(const DisplayModification&) = delete;

    void SetApplyToAllFaces(bool applyToAllFaces) { m_allFaces = applyToAllFaces; }
    void SetApplyToOwningParts(bool applyToOwningParts) { m_owningParts = applyToOwningParts; }
    /* A palette index; checked when applied (NX_ERR_INVALID_ARGUMENT out of range). */
    void SetNewColor(int color) { m_color = color; }
    /* 0 (opaque) to 100; checked when applied (NX_ERR_INVALID_ARGUMENT otherwise). */
    void SetNewTranslucency(int translucency) { m_translucency = translucency; }
    /* Sets what was given (colour, translucency) on each object; bodies with apply-to-all-faces
       on each of their faces too. Nothing is set when one object or value is refused. */
    void Apply(const std::vector<DisplayableObject*>& objects);
    void Dispose();

private:
    ~DisplayModification();
    bool m_allFaces = false;
    bool m_owningParts = false;
    int m_color = -1;
    int m_translucency = -1;
};

class DisplayManager {
public:
    DisplayModification* NewDisplayModification();
};

} // namespace NXOpen
