// C interface: tag lists, the modelling tolerance and expressions of the work part.
#include "uf_modl.h"

#include "session/entryGuard.h"
#include "session/expressionC.h"

using namespace nxstandin;

extern "C" {

int UF_MODL_create_list(uf_list_p_t* list) {
    return ufCall("UF_MODL_create_list", [&](sessionC& session) {
        required(list, "list");
        *list = session.newList({});
        return 0;
    });
}

int UF_MODL_put_list_item(uf_list_p_t list, tag_t item) {
    return ufCall("UF_MODL_put_list_item", [&](sessionC& session) {
        // listItems gives access to the stored list itself, so the item is appended for later
        // calls too. The tag is not checked here, and duplicates are kept.
        session.listItems(list).push_back(item);
        return 0;
    });
}

int UF_MODL_ask_list_count(uf_list_p_t list, int* count) {
    return ufCall("UF_MODL_ask_list_count", [&](sessionC& session) {
        required(count, "count");
        *count = static_cast<int>(session.listItems(list).size());
        return 0;
    });
}

int UF_MODL_ask_list_item(uf_list_p_t list, int index, tag_t* item) {
    return ufCall("UF_MODL_ask_list_item", [&](sessionC& session) {
        required(item, "item");
        const std::vector<tag_t>& items = session.listItems(list);
        // Indexes run from 0: a list of 3 accepts 0 to 2. The negative test comes first, since the
        // cast would turn -1 into a very large number.
        if (index < 0 || static_cast<size_t>(index) >= items.size()) {
            fail(NX_ERR_LIST_INDEX, std::to_string(index) + " of " + std::to_string(items.size()));
        }
        *item = items[static_cast<size_t>(index)];
        return 0;
    });
}

int UF_MODL_delete_list(uf_list_p_t* list) {
    return ufCall("UF_MODL_delete_list", [&](sessionC& session) {
        required(list, "list");
        // The answer is dropped; the call serves to check the handle, because erasing by key would
        // pass over an unknown list silently. Afterwards the caller's handle becomes NULL_TAG, so
        // it no longer refers to the erased list.
        session.listItems(*list);
        session.lists.erase(*list);
        *list = NULL_TAG;
        return 0;
    });
}

int UF_MODL_ask_distance_tolerance(double* tolerance) {
    return ufCall("UF_MODL_ask_distance_tolerance", [&](sessionC& session) {
        // Without a work part this falls back to the session's tolerance and does not fail, unlike
        // the calls that use workPartOrFail.
        required(tolerance, "tolerance");
        *tolerance = session.workPart == NULL_TAG
                         ? session.distanceTolerance
                         : session.part(session.workPart).state->distanceTolerance;
        return 0;
    });
}

int UF_MODL_ask_exp(const char* name, char text[3072]) {
    return ufCall("UF_MODL_ask_exp", [&](sessionC& session) {
        required(text, "text");
        std::string wanted = required(name, "name");
        const objectRecordC* record =
            findExpression(*session.part(session.workPartOrFail()).state, wanted);
        if (!record) {
            // The buffer is emptied before failing, so a caller that ignores the code reads an
            // empty text and not leftover characters.
            text[0] = '\0';
            fail(NX_ERR_EXPRESSION_NOT_FOUND, wanted);
        }
        // Name and right side are joined without spaces: the name "p1" with the right side "10"
        // gives "p1=10".
        copyToBuffer(record->name + "=" + record->as<expressionDataC>()->rhs, text,
                     NX_EXPRESSION_BUFSIZE);
        return 0;
    });
}

int UF_MODL_ask_exp_tag_string(tag_t expression, char** text) {
    return ufCall("UF_MODL_ask_exp_tag_string", [&](sessionC& session) {
        required(text, "text");
        const objectRecordC& record = session.object(expression);
        const auto* data = record.as<expressionDataC>();
        // The payload decides whether the tag is an expression; another kind of object gives null
        // here and is refused before rhs is read.
        if (!data) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "not an expression");
        }
        *text = session.copyText(record.name + "=" + data->rhs);
        return 0;
    });
}

int UF_MODL_dissect_exp_string(const char* text, char** lhs, char** rhs, tag_t* expression) {
    return ufCall("UF_MODL_dissect_exp_string", [&](sessionC& session) {
        std::string whole = required(text, "text");
        required(lhs, "lhs");
        required(rhs, "rhs");
        required(expression, "expression");
        // Splitting comes before the copies, so a text that cannot be split leaves no memory to
        // release.
        auto [left, right] = splitExpressionText(whole);
        tag_t found = NULL_TAG;
        // The lookup is optional: with no work part, or no expression of that name, the two halves
        // are still answered and the tag is NULL_TAG.
        if (session.workPart != NULL_TAG) {
            const objectRecordC* record =
                findExpression(*session.part(session.workPart).state, left);
            found = record ? record->tag : NULL_TAG;
        }
        char* leftCopy = session.copyText(left);
        char* rightCopy = nullptr;
        // If the second copy fails, the first has not been handed out yet and nobody else could
        // release it. It is freed here and the error passed on; the outputs are set only after
        // both copies exist.
        try {
            rightCopy = session.copyText(right);
        } catch (...) {
            session.memory.release(leftCopy);
            throw;
        }
        *lhs = leftCopy;
        *rhs = rightCopy;
        *expression = found;
        return 0;
    });
}

} // extern "C"
