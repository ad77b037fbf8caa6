// Faceted bodies of a part (object type 139): models the facet modeller made of solid bodies
// (subtype 0) and bodies imported from STL files (subtype 3), and the STL import builder.
#pragma once

#include "Builder.h"
#include "DisplayableObject.h"
#include "NXString.h"

#include <vector>

namespace NXOpen {

class FacetedBody : public DisplayableObject {
public:
    using DisplayableObject::DisplayableObject;
    /* The number of triangles. */
    int NumberOfFacets() const;
};

class STLImportBuilder : public Builder {
public:
    enum AngularToleranceType { AngularToleranceTypeFine = 0, AngularToleranceTypeMedium = 1 };
    enum FileUnits { FileUnitsMillimeters = 1, FileUnitsInches = 2 };

    using Builder::Builder;
    void SetFile(const NXString& file) { m_file = file; }
    void SetAngularTolerance(AngularToleranceType tolerance) { m_tolerance = tolerance; }
    /* Inch files are scaled to millimetres. */
    void SetSTLFileUnits(FileUnits units) { m_units = units; }
    void SetShowInformationWindow(bool show) { m_show = show; }
    /* Reads the file into a new faceted body of the part; an unreadable file throws
       NX_ERR_IMPORT_FAILED. */
    NXObject* Commit() override;

private:
    NXString m_file;
    AngularToleranceType m_tolerance = AngularToleranceTypeMedium;
    FileUnits m_units = FileUnitsMillimeters;
    bool m_show = false;
};

class FacetedBodyCollection {
public:
    explicit FacetedBodyCollection(tag_t part) : m_part(part) {}
    STLImportBuilder* CreateSTLImportBuilder();
    /* In creation order. */
    std::vector<FacetedBody*> ToArray() const;

private:
    tag_t m_part;
};

} // namespace NXOpen
