// Part families: the table, its columns and rows, applying a row and making member parts.
#include "records/familyTableC.h"

#include "geom/featureEngine.h"
#include "geom/sketchSolve.h"
#include "records/pdmParts.h"
#include "records/recordedObjects.h"
#include "session/expressionC.h"
#include "session/nxErrorC.h"
#include "session/sessionC.h"

#include <algorithm>
#include <filesystem>

namespace nxstandin {

namespace {

namespace fs = std::filesystem;

const char* const kAttributeModel = "familyAttribute";
const char* const kLinkModel = "familyInstance";

std::string blanksAsUnderscores(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// The feature a type-12 column names: its shown name "Name(timestamp)", blanks as "_".
tag_t featureOfColumn(const sessionC& session, tag_t part, const std::string& column) {
    for (const objectRecordC* feature : orderedFeatures(*session.part(part).state)) {
        if (blanksAsUnderscores(featureDisplayName(*feature)) == blanksAsUnderscores(column)) {
            return feature->tag;
        }
    }
    return NULL_TAG;
}

// Changes the table in place when the family's record alone holds it, so a cell write costs
// the cell and not the table; a table an undo snapshot (or a copied part) still shares is
// copied once first, and the snapshot keeps its own.
void editTable(sessionC& session, tag_t family, const std::function<void(familyTableC&)>& edit) {
    familyTable(session, family); // checks the tag
    objectRecordC& record = session.editObject(family);
    if (record.payload.use_count() != 1) {
        record.payload =
            std::make_shared<familyTableC>(static_cast<const familyTableC&>(*record.payload));
    }
    // Every table is made as a non-const familyTableC; the record's pointer is const only so
    // that shared payloads stay unchanged, and this one is shared with nobody.
    edit(const_cast<familyTableC&>(static_cast<const familyTableC&>(*record.payload)));
}

// The column's family-attribute object, unless the part has one (chosen before its family).
void addAttributeObject(sessionC& session, tag_t part, const familyColumnC& column) {
    if (partFamilyAttributeObject(session, part, column.name, column.type) != NULL_TAG) {
        return;
    }
    addRecordedObject(session, part, UF_family_attribute_type, kAttributeModel, column.name,
                      {{"type", std::to_string(column.type)}});
}

const familyRowC& rowAt(const familyTableC& table, int row) {
    if (row < 0 || row >= static_cast<int>(table.rows.size())) {
        fail(NX_ERR_FAMILY_ROW,
             "row " + std::to_string(row) + " of " + std::to_string(table.rows.size()));
    }
    return table.rows[static_cast<size_t>(row)];
}

void checkColumn(const sessionC& session, tag_t part, const std::string& name, int type) {
    switch (type) {
    case kFamilyExpression:
        if (!findExpression(*session.part(part).state, name)) {
            fail(NX_ERR_FAMILY_COLUMN, "'" + name + "' is no expression of the part");
        }
        return;
    case kFamilyFeature:
        if (!featureOfColumn(session, part, name)) {
            fail(NX_ERR_FAMILY_COLUMN, "'" + name + "' is no feature of the part");
        }
        return;
    case kFamilyAttribute:
    case kFamilyKey:
        if (name.empty()) {
            fail(NX_ERR_FAMILY_COLUMN, "a column without a name");
        }
        return;
    default:
        fail(NX_ERR_FAMILY_COLUMN, "'" + name + "' of type " + std::to_string(type));
    }
}

void setExpression(sessionC& session, tag_t part, const std::string& name, const std::string& rhs) {
    const objectRecordC* record = findExpression(*session.part(part).state, name);
    const auto* current = record ? record->as<expressionDataC>() : nullptr;
    if (!current) {
        fail(NX_ERR_EXPRESSION_NOT_FOUND, name);
    }
    evaluateExpression(rhs, nullptr);
    auto data = std::make_shared<expressionDataC>(*current);
    data->rhs = rhs;
    session.editObject(record->tag).payload = std::move(data);
}

} // namespace

int familyTableC::column(const std::string& name, int type) const {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == name && columns[i].type == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int familyTableC::row(const std::string& name) const {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void writeFamily(const objectPayloadC& payload, jsonT& data) {
    const auto& table = static_cast<const familyTableC&>(payload);
    jsonT columns = jsonT::array();
    for (const familyColumnC& column : table.columns) {
        columns.push_back({{"name", column.name}, {"type", column.type}});
    }
    jsonT rows = jsonT::array();
    for (const familyRowC& row : table.rows) {
        rows.push_back({{"name", row.name}, {"cells", row.cells}});
    }
    data["columns"] = columns;
    data["rows"] = rows;
    data["saveDirectory"] = table.saveDirectory;
    data["appliedRow"] = table.appliedRow;
}

std::shared_ptr<const objectPayloadC> readFamily(const jsonT& data, const jsonReaderC& reader,
                                                 const std::string& where) {
    auto table = std::make_shared<familyTableC>();
    const jsonT& columns = reader.member(data, "columns", where);
    const jsonT& rows = reader.member(data, "rows", where);
    if (!columns.is_array() || !rows.is_array()) {
        reader.bad(where, "has columns or rows that are not arrays");
    }
    for (const jsonT& column : columns) {
        table->columns.push_back({reader.text(column, "name", where + ".columns"),
                                  reader.integer(column, "type", where + ".columns")});
    }
    for (const jsonT& row : rows) {
        familyRowC read{reader.text(row, "name", where + ".rows"), {}};
        const jsonT& cells = reader.member(row, "cells", where + ".rows");
        if (!cells.is_array() || cells.size() != table->columns.size()) {
            reader.bad(where + ".rows." + read.name, "has not one cell per column");
        }
        for (const jsonT& cell : cells) {
            if (!cell.is_string()) {
                reader.bad(where + ".rows." + read.name, "has a cell that is not a text");
            }
            read.cells.push_back(cell.get<std::string>());
        }
        table->rows.push_back(std::move(read));
    }
    table->saveDirectory = reader.text(data, "saveDirectory", where);
    table->appliedRow = reader.integer(data, "appliedRow", where);
    return table;
}

tag_t familyOfPart(const sessionC& session, tag_t part) {
    return session.nextObject(part, NULL_TAG, [](const objectRecordC& record) {
        return record.as<familyTableC>() != nullptr;
    });
}

const familyTableC& familyTable(const sessionC& session, tag_t family) {
    const tagEntryC* entry = session.tagEntry(family);
    const familyTableC* table = nullptr;
    if (entry && entry->kind == tagEntryC::kindE::PartObject &&
        session.status(family) == UF_OBJ_ALIVE) {
        table = session.object(family).as<familyTableC>();
    }
    if (!table) {
        fail(NX_ERR_FAMILY_NOT_FOUND, "tag " + std::to_string(family));
    }
    return *table;
}

tag_t createFamily(sessionC& session, tag_t part) {
    session.part(part);
    if (familyOfPart(session, part)) {
        fail(NX_ERR_INVALID_ARGUMENT, "the part is a family template already");
    }
    auto table = std::make_shared<familyTableC>();
    table->columns = {{"OS_PART_NAME", kFamilyKey}, {"DB_PART_NO", kFamilyKey}};
    objectRecordC record;
    record.type = UF_stand_in_family_type;
    record.payload = table;
    tag_t family = session.addObject(part, std::move(record));
    for (const familyColumnC& column : table->columns) {
        addAttributeObject(session, part, column);
    }
    return family;
}

void addFamilyColumns(sessionC& session, tag_t family,
                      const std::vector<std::pair<std::string, int>>& columns, int position) {
    const familyTableC& table = familyTable(session, family);
    tag_t part = session.owningPart(family);
    if (position < 0 || position > static_cast<int>(table.columns.size())) {
        fail(NX_ERR_INVALID_ARGUMENT, "column position " + std::to_string(position));
    }
    std::vector<familyColumnC> added;
    for (const auto& wanted : columns) {
        checkColumn(session, part, wanted.first, wanted.second);
        bool known = table.column(wanted.first, wanted.second) >= 0 ||
                     std::any_of(added.begin(), added.end(), [&](const familyColumnC& column) {
                         return column.name == wanted.first && column.type == wanted.second;
                     });
        if (!known) {
            added.push_back({wanted.first, wanted.second});
        }
    }
    editTable(session, family, [&](familyTableC& edited) {
        auto at = static_cast<std::ptrdiff_t>(position);
        edited.columns.insert(edited.columns.begin() + at, added.begin(), added.end());
        for (familyRowC& row : edited.rows) {
            row.cells.insert(row.cells.begin() + at, added.size(), std::string());
        }
    });
    for (const familyColumnC& column : added) {
        addAttributeObject(session, part, column);
    }
}

void prepareFamilyColumns(sessionC& session, tag_t part,
                          const std::vector<std::pair<std::string, int>>& columns) {
    session.part(part);
    for (const auto& wanted : columns) {
        checkColumn(session, part, wanted.first, wanted.second);
    }
    for (const auto& wanted : columns) {
        addAttributeObject(session, part, {wanted.first, wanted.second});
    }
}

tag_t partFamilyAttributeObject(const sessionC& session, tag_t part, const std::string& name,
                                int type) {
    for (tag_t at : recordedObjects(session, part, kAttributeModel)) {
        const recordedDataC& data = recordedOf(session, at, kAttributeModel);
        if (session.object(at).name == name && lastValue(data, "type") == std::to_string(type)) {
            return at;
        }
    }
    return NULL_TAG;
}

tag_t familyAttributeObject(const sessionC& session, tag_t family, int column) {
    const familyTableC& table = familyTable(session, family);
    const familyColumnC& wanted = table.columns.at(static_cast<size_t>(column));
    return partFamilyAttributeObject(session, session.owningPart(family), wanted.name, wanted.type);
}

int columnOfAttribute(const sessionC& session, tag_t family, tag_t attribute) {
    if (!isRecorded(session, attribute, kAttributeModel) ||
        session.owningPart(attribute) != session.owningPart(family)) {
        return -1;
    }
    int type = std::stoi(lastValue(recordedOf(session, attribute, kAttributeModel), "type"));
    return familyTable(session, family).column(session.object(attribute).name, type);
}

int addFamilyRow(sessionC& session, tag_t family, const std::string& name, int base,
                 const std::vector<std::pair<int, std::string>>& keyCells) {
    const familyTableC& table = familyTable(session, family);
    if (name.empty() || table.row(name) >= 0) {
        fail(NX_ERR_INVALID_NAME, "family member name '" + name + "'");
    }
    familyRowC row{name, std::vector<std::string>(table.columns.size())};
    if (base >= 0) {
        row.cells = rowAt(table, base).cells;
    }
    for (const auto& [column, value] : keyCells) {
        row.cells.at(static_cast<size_t>(column)) = value;
    }
    const int index = static_cast<int>(table.rows.size());
    editTable(session, family,
              [&](familyTableC& edited) { edited.rows.push_back(std::move(row)); });
    return index;
}

int rowOfKeys(const familyTableC& table, const std::vector<std::pair<int, std::string>>& keys) {
    for (size_t i = 0; i < table.rows.size(); ++i) {
        if (std::all_of(keys.begin(), keys.end(), [&](const auto& key) {
                return table.rows[i].cells.at(static_cast<size_t>(key.first)) == key.second;
            })) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void setFamilyCell(sessionC& session, tag_t family, int row, int column, const std::string& value) {
    const familyTableC& table = familyTable(session, family);
    rowAt(table, row);
    if (column < 0 || column >= static_cast<int>(table.columns.size())) {
        fail(NX_ERR_FAMILY_COLUMN, "column " + std::to_string(column));
    }
    editTable(session, family, [&](familyTableC& edited) {
        edited.rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column)] = value;
    });
}

void replaceFamilyKeys(sessionC& session, tag_t family, const std::vector<std::string>& keys) {
    tag_t part = session.owningPart(family);
    editTable(session, family, [&](familyTableC& edited) {
        size_t oldKeys = 0;
        while (oldKeys < edited.columns.size() && edited.columns[oldKeys].type == kFamilyKey) {
            ++oldKeys;
        }
        std::vector<familyColumnC> columns;
        for (const std::string& key : keys) {
            columns.push_back({key, kFamilyKey});
        }
        columns.insert(columns.end(), edited.columns.begin() + static_cast<long>(oldKeys),
                       edited.columns.end());
        edited.columns = std::move(columns);
        for (familyRowC& row : edited.rows) {
            std::vector<std::string> cells(keys.size(), row.name);
            cells.insert(cells.end(), row.cells.begin() + static_cast<long>(oldKeys),
                         row.cells.end());
            row.cells = std::move(cells);
        }
    });
    for (size_t i = 0; i < keys.size(); ++i) {
        if (familyAttributeObject(session, family, static_cast<int>(i)) == NULL_TAG) {
            addAttributeObject(session, part, {keys[i], kFamilyKey});
        }
    }
}

void setFamilySaveDirectory(sessionC& session, tag_t family, const std::string& folder) {
    familyTable(session, family);
    editTable(session, family, [&](familyTableC& edited) { edited.saveDirectory = folder; });
}

void applyFamilyRow(sessionC& session, tag_t family, int row, tag_t part) {
    const familyTableC table = familyTable(session, family);
    const familyRowC& values = rowAt(table, row);
    std::vector<tag_t> suppress, unsuppress;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const familyColumnC& column = table.columns[i];
        const std::string& cell = values.cells[i];
        if (column.type == kFamilyExpression && !cell.empty()) {
            setExpression(session, part, column.name, cell);
        } else if (column.type == kFamilyFeature) {
            if (tag_t feature = featureOfColumn(session, part, column.name)) {
                (cell == "NO" ? suppress : unsuppress).push_back(feature);
            }
        } else if (column.type == kFamilyAttribute && !cell.empty()) {
            attributeC shape;
            shape.title = column.name;
            attributeValueC value;
            value.text = cell;
            session.writeUserAttribute(part, shape, -1, value);
        }
    }
    suppressFeatures(session, suppress, true);
    suppressFeatures(session, unsuppress, false);
    // Sketch dimensions tied to the row's expressions place their curves again first, as an
    // update does, so a block sized by its row follows it.
    (void)solveSketches(session, part);
    rebuildPart(session, part);
    if (part == session.owningPart(family)) {
        editTable(session, family, [&](familyTableC& edited) { edited.appliedRow = row; });
    }
}

void saveFamily(sessionC& session, tag_t family) {
    familyTable(session, family);
    tag_t part = session.owningPart(family);
    std::error_code error;
    if (fs::exists(session.part(part).fullPath, error)) {
        session.savePart(part, std::nullopt);
    }
}

std::string memberPath(const sessionC& session, tag_t family, int row) {
    const familyTableC& table = familyTable(session, family);
    fs::path folder =
        table.saveDirectory.empty()
            ? fs::path(session.part(session.owningPart(family)).fullPath).parent_path()
            : fs::path(table.saveDirectory);
    return (folder / (rowAt(table, row).name + ".prt")).lexically_normal().string();
}

tag_t establishMember(sessionC& session, tag_t family, int row) {
    std::string path = memberPath(session, family, row);
    if (tag_t loaded = session.findPart(path)) {
        return loaded;
    }
    std::error_code error;
    if (fs::exists(path, error)) {
        std::vector<loadProblemC> problems;
        return session.openPart(path, problems);
    }
    tag_t templatePart = session.owningPart(family);
    const std::string templatePath = session.part(templatePart).fullPath;
    tag_t member = copyTemplatePart(session, templatePath, path);
    std::vector<tag_t> familyObjects = recordedObjects(session, member, kAttributeModel);
    familyObjects.push_back(familyOfPart(session, member));
    for (tag_t object : familyObjects) {
        session.deleteObject(object);
    }
    addRecordedObject(
        session, member, UF_no_c_type, kLinkModel, "",
        {{"template", templatePath},
         {"row", std::to_string(row)},
         {"member", familyTable(session, family).rows[static_cast<size_t>(row)].name}});
    applyFamilyRow(session, family, row, member);
    session.savePart(member, std::nullopt);
    return member;
}

tag_t memberLinkOf(const sessionC& session, tag_t part) {
    return session.nextObject(part, NULL_TAG, [](const objectRecordC& record) {
        const auto* data = record.as<recordedDataC>();
        return data && data->model == kLinkModel;
    });
}

std::pair<std::string, int> memberLink(const sessionC& session, tag_t objectOrPart) {
    tag_t link =
        session.isPartTag(objectOrPart) ? memberLinkOf(session, objectOrPart) : objectOrPart;
    if (link == NULL_TAG || !isRecorded(session, link, kLinkModel)) {
        fail(NX_ERR_WRONG_OBJECT_TYPE,
             "tag " + std::to_string(objectOrPart) + " is no family member");
    }
    const recordedDataC& data = recordedOf(session, link, kLinkModel);
    return {lastValue(data, "template"), std::stoi(lastValue(data, "row"))};
}

std::pair<tag_t, int> memberFamily(sessionC& session, tag_t objectOrPart) {
    auto [templatePath, row] = memberLink(session, objectOrPart);
    tag_t templatePart = session.findPart(templatePath);
    if (!templatePart) {
        fail(NX_ERR_PART_NOT_LOADED, "family template " + templatePath);
    }
    tag_t family = familyOfPart(session, templatePart);
    if (!family) {
        fail(NX_ERR_FAMILY_NOT_FOUND, templatePath + " has no family");
    }
    return {family, row};
}

} // namespace nxstandin
