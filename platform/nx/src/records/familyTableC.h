// Part families: the family table of a template part (columns of attributes, rows that define
// members), its family-attribute objects (one per column, named after it), the member parts
// made from rows and the family-instance object that links a member to its template and row.
// The table and its objects are kept in the template's part file; a member part keeps its link.
// Unlike other payloads, the table is changed in place while no undo snapshot or copied part
// shares it (the first change after a mark copies it once), so filling a large table row by row
// costs each cell, not the table.
#pragma once

#include "partfile/recordCodecs.h"
#include "session/objectRecordC.h"

#include <string>
#include <utility>
#include <vector>

namespace nxstandin {

class sessionC;

// Column types (NX's family attribute types).
enum familyColumnTypeE {
    kFamilyAttribute = 6,  // a user attribute of the part
    kFamilyKey = 7,        // a key of the member identifier
    kFamilyExpression = 9, // an expression of the part
    kFamilyFeature = 12,   // a feature, by "Name(timestamp)" (blanks as "_")
};

struct familyColumnC {
    std::string name;
    int type = kFamilyAttribute;
};

struct familyRowC {
    std::string name;
    std::vector<std::string> cells; // one per column
};

class familyTableC : public objectPayloadC {
public:
    const char* kind() const override { return "family"; }

    std::vector<familyColumnC> columns;
    std::vector<familyRowC> rows;
    std::string saveDirectory; // "": the template's folder
    int appliedRow = -1;       // the row applied to the template last

    /* The column of that name and type, -1 when none. */
    int column(const std::string& name, int type) const;
    /* The row of that name, -1 when none. */
    int row(const std::string& name) const;
};

void writeFamily(const objectPayloadC& payload, jsonT& data);
std::shared_ptr<const objectPayloadC> readFamily(const jsonT& data, const jsonReaderC& reader,
                                                 const std::string& where);

/* The family (table object) of a template part, NULL_TAG when the part is no template. */
tag_t familyOfPart(const sessionC& session, tag_t part);
/* The table of a family tag; another tag throws NX_ERR_FAMILY_NOT_FOUND. */
const familyTableC& familyTable(const sessionC& session, tag_t family);
/* A new family of the part with the key columns "OS_PART_NAME" and "DB_PART_NO"; a part that
   has one is refused (NX_ERR_INVALID_ARGUMENT). */
tag_t createFamily(sessionC& session, tag_t part);
/* Adds columns at position (0..count) in order. A type-9 name that is no expression of the
   part, or a type-12 name that matches no feature, throws NX_ERR_FAMILY_COLUMN before anything
   changes; a column that exists is left as it is. */
void addFamilyColumns(sessionC& session, tag_t family,
                      const std::vector<std::pair<std::string, int>>& columns, int position);
/* Checks columns chosen while the part is no template yet as addFamilyColumns checks them
   and gives each its family-attribute object; the columns themselves wait for the family. */
void prepareFamilyColumns(sessionC& session, tag_t part,
                          const std::vector<std::pair<std::string, int>>& columns);
/* The part's family-attribute object of that name and type, NULL_TAG when none. */
tag_t partFamilyAttributeObject(const sessionC& session, tag_t part, const std::string& name,
                                int type);
/* The family-attribute object of a column, and the column of such an object (-1 when it is
   none of this family). */
tag_t familyAttributeObject(const sessionC& session, tag_t family, int column);
int columnOfAttribute(const sessionC& session, tag_t family, tag_t attribute);
/* A new row named name whose cells are copied from base (-1: empty), then the key cells.
   A name that exists throws NX_ERR_INVALID_NAME. Returns its index. */
int addFamilyRow(sessionC& session, tag_t family, const std::string& name, int base,
                 const std::vector<std::pair<int, std::string>>& keyCells);
/* The first row whose cells hold the values in those columns, -1 when none. */
int rowOfKeys(const familyTableC& table, const std::vector<std::pair<int, std::string>>& keys);
void setFamilyCell(sessionC& session, tag_t family, int row, int column, const std::string& value);
/* Replaces the table's leading key columns (type 7) by columns of the names given, in order;
   each row's cells of the new keys hold the row's name. */
void replaceFamilyKeys(sessionC& session, tag_t family, const std::vector<std::string>& keys);
void setFamilySaveDirectory(sessionC& session, tag_t family, const std::string& folder);
/* Gives the part the row's values (expressions, feature suppression, user attributes) and
   rebuilds it. A row out of range throws NX_ERR_FAMILY_ROW. */
void applyFamilyRow(sessionC& session, tag_t family, int row, tag_t part);
/* Writes the template part when it has a file already (a family save writes no new file). */
void saveFamily(sessionC& session, tag_t family);
/* The member part of the row: a loaded member, else the file in the save folder opened, else a
   new part made as the template with the row applied, without the family, linked to the row
   and saved as "<save folder>/<row name>.prt". */
tag_t establishMember(sessionC& session, tag_t family, int row);
/* The member part's family-instance object, NULL_TAG for a part that is no member. */
tag_t memberLinkOf(const sessionC& session, tag_t part);
/* The template file name and row a family-instance object (or member part) names. */
std::pair<std::string, int> memberLink(const sessionC& session, tag_t objectOrPart);
/* The loaded family and row of a family-instance object or member part; a template that is
   not loaded throws NX_ERR_PART_NOT_LOADED. */
std::pair<tag_t, int> memberFamily(sessionC& session, tag_t objectOrPart);
/* The path a row's member part has ("<save folder>/<row name>.prt"). */
std::string memberPath(const sessionC& session, tag_t family, int row);

} // namespace nxstandin
