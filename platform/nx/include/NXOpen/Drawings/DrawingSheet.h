// Drawing sheets of a part: inserted with a name, a standard size, a scale and a projection
// angle (numbers stored as given), opened (the part's current sheet) and activated for
// sketching. The sheets are kept in the part file; which sheet is current is the session's.
#pragma once

#include "../NXObject.h"

#include <vector>

namespace NXOpen {
namespace Drawings {

class DrawingSheet : public NXObject {
public:
    using NXObject::NXObject;

    /* Makes the sheet its part's current drawing sheet. */
    void Open();
    /* Counted: sketching goes onto the sheet. */
    void ActivateForSketching();
};

// The sheets of a part.
class DrawingSheetCollection {
public:
    explicit DrawingSheetCollection(tag_t part) : m_part(part) {}

    /* The sheet opened last, nullptr when none was opened in this session. */
    DrawingSheet* CurrentDrawingSheet();
    /* Iteration in creation order over a copy taken by begin() and end(); begin() and end()
       give iterators of one copy in either order while the collection holds the same objects. */
    std::vector<DrawingSheet*>::iterator begin();
    std::vector<DrawingSheet*>::iterator end();

private:
    tag_t m_part;
    std::vector<DrawingSheet*> m_items;
};

// Inserts drafting sheets into a part.
class DraftingDrawingSheetCollection {
public:
    explicit DraftingDrawingSheetCollection(tag_t part) : m_part(part) {}

    /* A new sheet; it is not opened. An empty name or a name a sheet of the part has throws
       NX_ERR_INVALID_NAME, a scale numerator or denominator that is not positive
       NX_ERR_INVALID_ARGUMENT. */
    DrawingSheet* InsertSheet(const NXString& name, int standardSize, double scale,
                              double scaleNumerator, double scaleDenominator, int projectionAngle);

private:
    tag_t m_part;
};

} // namespace Drawings

// The drafting application of a part.
class DraftingManager {
public:
    explicit DraftingManager(tag_t part) : m_part(part) {}

    /* Switches the session to "UG_APP_DRAFTING" (counted). */
    void EnterDraftingApplication();

private:
    tag_t m_part;
};

} // namespace NXOpen
