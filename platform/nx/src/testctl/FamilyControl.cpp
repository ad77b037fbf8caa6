// Test controls and inspectors of part families.
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "records/familyTableC.h"
#include "records/recordedObjects.h"
#include "session/expressionC.h"
#include "testctl/internal/controlCall.h"

namespace nxstandin {

namespace testctl {

namespace {

// Builds part family templates for tests, replaces a family's keys and reads family tables back. A
// template starts as a new part that gets one expression or attribute per column, then the family
// with its columns and rows, and is saved at the end. The caller's rows begin with the row name,
// so the value of column i is at i + 1 there, but at i + 2 in the table, where cells 0 and 1 both
// hold the name.
void fillTemplate(sessionC& session, tag_t part, const std::vector<familyColumnSpecC>& columns,
                  const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::pair<std::string, int>> chosen;
    for (size_t i = 0; i < columns.size(); ++i) {
        const familyColumnSpecC& column = columns[i];
        // The first row supplies the part's own starting values. Without rows the text is empty,
        // and an expression then gets "0" while an attribute stays empty.
        std::string first = rows.empty() ? std::string() : rows[0][i + 1];
        if (column.type == kFamilyExpression) {
            addExpression(session, part, "Number", column.name, first.empty() ? "0" : first, false);
        } else if (column.type == kFamilyAttribute) {
            attributeC shape;
            shape.title = column.name;
            attributeValueC value;
            value.text = first;
            session.writeUserAttribute(part, shape, -1, value);
        } else {
            fail(NX_ERR_INVALID_ARGUMENT, "column type " + std::to_string(column.type));
        }
        chosen.emplace_back(column.name, column.type);
    }
    tag_t family = createFamily(session, part);
    addFamilyColumns(session, family, chosen, 2);
    for (const auto& row : rows) {
        int index = addFamilyRow(session, family, row[0], -1, {{0, row[0]}, {1, row[0]}});
        for (size_t i = 0; i < columns.size(); ++i) {
            // With one column, the row {"A", "10"} becomes the cells "A", "A", "10".
            setFamilyCell(session, family, index, static_cast<int>(i) + 2, row[i + 1]);
        }
    }
    // Saving comes last so that the table and all its rows are in place by then.
    session.savePart(part, std::nullopt);
}

} // namespace

tag_t makeFamilyTemplate(const std::string& partFile, const std::vector<familyColumnSpecC>& columns,
                         const std::vector<std::vector<std::string>>& rows) {
    return control([&](sessionC& session) {
        // Checked before the part is made, so a bad row leaves nothing behind; it also guarantees
        // the i + 1 indexing in fillTemplate. Three columns need four cells.
        for (const auto& row : rows) {
            if (row.size() != columns.size() + 1) {
                fail(NX_ERR_INVALID_ARGUMENT, "a row needs its name and one cell per column");
            }
        }
        tag_t display = session.displayPart;
        tag_t work = session.workPart;
        tag_t part = session.newPart(partFile, UF_PART_METRIC);
        try {
            fillTemplate(session, part, columns, rows);
        } catch (...) {
            // Closes the half-built part, for instance after an unknown column type, before the
            // exception goes on.
            session.closePart(part);
            throw;
        }
        // Nothing is put back if there was no display part or it is no longer loaded. The work
        // part follows, so its setting is the last to take effect.
        if (display && session.isLoadedPart(display)) {
            session.setDisplayPart(display);
        }
        if (work && session.isLoadedPart(work)) {
            session.setWorkPart(work);
        }
        return part;
    });
}

void setFamilyKeys(tag_t templatePart, const std::vector<std::string>& keys) {
    control([&](sessionC& session) {
        tag_t family = familyOfPart(session, templatePart);
        if (!family) {
            fail(NX_ERR_FAMILY_NOT_FOUND, "the part is no family template");
        }
        replaceFamilyKeys(session, family, keys);
    });
}

} // namespace testctl

namespace inspect {

familyTableInfoC familyTable(tag_t part) {
    return control([&](sessionC& session) {
        familyTableInfoC info;
        session.part(part);
        // Membership is read apart from the family, so a part without a table of its own still
        // reports its template's file and row.
        if (tag_t link = memberLinkOf(session, part)) {
            auto [templateFile, row] = memberLink(session, link);
            info.memberOf = templateFile;
            info.memberRow = row;
        }
        info.family = familyOfPart(session, part);
        if (!info.family) {
            return info;
        }
        // The qualified name selects the outer namespace's function, not this inspector of the
        // same name.
        const familyTableC& table = nxstandin::familyTable(session, info.family);
        for (const familyColumnC& column : table.columns) {
            info.columns.push_back({column.name, column.type});
        }
        for (const familyRowC& row : table.rows) {
            info.rows.push_back({row.name, row.cells});
        }
        info.saveDirectory = table.saveDirectory;
        info.appliedRow = table.appliedRow;
        return info;
    });
}

} // namespace inspect

} // namespace nxstandin
