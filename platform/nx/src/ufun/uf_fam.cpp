// C interface: part families.
#include "uf_fam.h"

#include "records/familyTableC.h"
#include "session/entryGuard.h"

#include <filesystem>

using namespace nxstandin;

namespace {

// The texts of a row or column as NX-allocated member data.
void answerValues(sessionC& session, const std::vector<std::string>& values,
                  UF_FAM_member_data_t* data) {
    // The copy is made before the struct is touched, so if it throws, the caller's data keeps its
    // earlier contents.
    char** copied = copyTextArray(session, values);
    // The count has to match the array, because UF_FAM_free_member_data later hands it to
    // releaseTextArray as the number of texts to release.
    data->value_count = static_cast<int>(values.size());
    data->values = copied;
}

// A member names its template as a file relative to its own folder ("block.prt" beside it,
// "../lib/block.prt" elsewhere); a name that is no file-system path (Teamcenter's) as it is.
std::string templateFileName(sessionC& session, tag_t part) {
    const std::filesystem::path member(session.part(part).fullPath);
    const std::filesystem::path templatePath(memberLink(session, part).first);
    // A relative path can be worked out only between two absolute ones. If either name is not
    // absolute, the template name goes back as it is stored.
    if (!member.is_absolute() || !templatePath.is_absolute()) {
        return templatePath.string();
    }
    // Both sides are normalised first, since lexically_relative compares path elements as text and
    // does not consult the disk. A member /parts/fam/m1.prt with the template /parts/lib/block.prt
    // gives "../lib/block.prt"; a template in /parts/fam gives just "block.prt".
    std::filesystem::path relative =
        templatePath.lexically_normal().lexically_relative(member.parent_path().lexically_normal());
    // An empty result means there is no relative way from one to the other, as between two Windows
    // drives, so the full path is answered instead.
    return relative.empty() ? templatePath.string() : relative.string();
}

} // namespace

extern "C" {

int UF_FAM_ask_instance_data(tag_t instance, tag_t* family, int* member_index) {
    return ufCall("UF_FAM_ask_instance_data", [&](sessionC& session) {
        required(family, "family");
        required(member_index, "member_index");
        // Both values arrive together before either output is written, so a failure in
        // memberFamily leaves family and member_index untouched.
        auto [found, row] = memberFamily(session, instance);
        *family = found;
        *member_index = row;
        return 0;
    });
}

int UF_FAM_ask_family_data(tag_t family, UF_FAM_family_data_t* data) {
    return ufCall("UF_FAM_ask_family_data", [&](sessionC& session) {
        required(data, "data");
        const familyTableC& table = familyTable(session, family);
        // These two counts are the upper bounds for the row and column queries below, which accept
        // 0 up to count - 1.
        data->member_count = static_cast<int>(table.rows.size());
        data->attribute_count = static_cast<int>(table.columns.size());
        return 0;
    });
}

int UF_FAM_ask_member_row_data(tag_t family, int row, UF_FAM_member_data_t* data) {
    return ufCall("UF_FAM_ask_member_row_data", [&](sessionC& session) {
        required(data, "data");
        const familyTableC& table = familyTable(session, family);
        // Rows count from 0: with 3 rows, 0 to 2 pass, while -1 and 3 fail. The sign is tested
        // before the cast to size_t further down, which would turn a negative row into a huge
        // index.
        if (row < 0 || row >= static_cast<int>(table.rows.size())) {
            fail(NX_ERR_FAMILY_ROW, "row " + std::to_string(row));
        }
        answerValues(session, table.rows[static_cast<size_t>(row)].cells, data);
        return 0;
    });
}

int UF_FAM_ask_member_column_data(tag_t family, int column, UF_FAM_member_data_t* data) {
    return ufCall("UF_FAM_ask_member_column_data", [&](sessionC& session) {
        required(data, "data");
        const familyTableC& table = familyTable(session, family);
        // The bound is the number of columns in the table, not the number of cells in some row, so
        // a table without rows still accepts a valid column and answers zero values.
        if (column < 0 || column >= static_cast<int>(table.columns.size())) {
            fail(NX_ERR_FAMILY_COLUMN, "column " + std::to_string(column));
        }
        std::vector<std::string> values;
        // The column is gathered by taking the same cell from each row, giving one text per member
        // in row order. This relies on the rows having a cell for each column, as the index is not
        // checked again here.
        for (const familyRowC& at : table.rows) {
            values.push_back(at.cells[static_cast<size_t>(column)]);
        }
        answerValues(session, values, data);
        return 0;
    });
}

int UF_FAM_free_member_data(UF_FAM_member_data_t* data) {
    return ufCall("UF_FAM_free_member_data", [&](sessionC& session) {
        required(data, "data");
        // The stored count tells how many texts to release, so the caller must leave it as the
        // query set it. A struct with a null array passes straight through.
        if (data->values) {
            releaseTextArray(session, data->values, static_cast<size_t>(data->value_count));
        }
        // Clearing both fields leaves no dangling pointer, and a second call on the same struct
        // finds nothing to release.
        data->values = nullptr;
        data->value_count = 0;
        return 0;
    });
}

int UF_FAM_apply_instance(tag_t family, int row) {
    return ufCall("UF_FAM_apply_instance", [&](sessionC& session) {
        // The row is applied to the part that owns the family, not to a member's own file.
        applyFamilyRow(session, family, row, session.owningPart(family));
        return 0;
    });
}

int UF_PART_is_family_template(tag_t part, logical* is_template) {
    return ufCall("UF_PART_is_family_template", [&](sessionC& session) {
        required(is_template, "is_template");
        // The returned part is not used; the call is there to check the tag before the family
        // lookup.
        session.part(part);
        *is_template = familyOfPart(session, part) != NULL_TAG;
        return 0;
    });
}

int UF_PART_is_family_instance(tag_t part, logical* is_instance) {
    return ufCall("UF_PART_is_family_instance", [&](sessionC& session) {
        required(is_instance, "is_instance");
        session.part(part);
        *is_instance = memberLinkOf(session, part) != NULL_TAG;
        return 0;
    });
}

int UF_PART_ask_families(tag_t part, int* count, tag_t** families) {
    return ufCall("UF_PART_ask_families", [&](sessionC& session) {
        required(count, "count");
        required(families, "families");
        session.part(part);
        std::vector<tag_t> found;
        // NULL_TAG is zero, so a part without a family leaves the list empty. The count answered
        // is therefore 0 or 1.
        if (tag_t family = familyOfPart(session, part)) {
            found.push_back(family);
        }
        *families = copyTagArray(session, found);
        *count = static_cast<int>(found.size());
        return 0;
    });
}

int UF_PART_ask_family_instance(tag_t part, tag_t* instance) {
    return ufCall("UF_PART_ask_family_instance", [&](sessionC& session) {
        required(instance, "instance");
        // A part that is no member is not an error here: the instance is NULL_TAG and the code 0,
        // in step with UF_PART_is_family_instance, which tests the same link.
        session.part(part);
        *instance = memberLinkOf(session, part);
        return 0;
    });
}

// The two unnamed flags have no effect on the search.
int UF_PART_find_family_instance(tag_t family, int row, logical, logical, char** part_name) {
    return ufCall("UF_PART_find_family_instance", [&](sessionC& session) {
        required(part_name, "part_name");
        std::string path = memberPath(session, family, row);
        // With an error_code, exists reports file-system trouble without throwing. The code is not
        // read afterwards, so a path that cannot be examined counts as not found and part_name
        // becomes null.
        std::error_code error;
        // A part the session already holds counts even if it has no file yet; the disk is asked
        // only when the session does not know the path.
        bool known = session.findPart(path) || std::filesystem::exists(path, error);
        *part_name = known ? session.copyText(path) : nullptr;
        return 0;
    });
}

int UF_PART_ask_template_filename(tag_t part, char template_name[NX_FILE_SPEC_BUFSIZE]) {
    return ufCall("UF_PART_ask_template_filename", [&](sessionC& session) {
        required(template_name, "template_name");
        // The array parameter is a plain pointer at run time, so the caller has to provide the
        // full NX_FILE_SPEC_BUFSIZE characters.
        copyToBuffer(templateFileName(session, part), template_name, NX_FILE_SPEC_BUFSIZE);
        return 0;
    });
}

int UF_PART_set_family_save_dir(tag_t family, const char* folder) {
    return ufCall("UF_PART_set_family_save_dir", [&](sessionC& session) {
        setFamilySaveDirectory(session, family, required(folder, "folder"));
        return 0;
    });
}

int UF_PART_create_family_instance(tag_t family, int row, tag_t* part, tag_t* instance) {
    return ufCall("UF_PART_create_family_instance", [&](sessionC& session) {
        required(part, "part");
        required(instance, "instance");
        // The link is read from the member once it is established, and both outputs are written
        // after that, so a failure in either call leaves part and instance unchanged.
        tag_t member = establishMember(session, family, row);
        *instance = memberLinkOf(session, member);
        *part = member;
        return 0;
    });
}

} // extern "C"
