// The published form of a class record's rows, read from the signatures its stubs report.

#include "tableRows.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/proxyAutoParaListC.h"
#include "runtime/com/proxyAutoTypeCastC.h"

#include <cstdint>
#include <typeinfo>

namespace proxiesTest {

namespace {

// Turns the method table of a class record into lines of text that a test can compare. rowsOf
// walks the rows, has each stub report its signature and joins the row's name and count with the
// words typeKindOf finds for the reported types. Neither the table nor a signature carries its
// length, so a row without a name must end the one and a null entry the other.
std::string typeKindOf(const std::type_info* type) {
    struct kindS {
        const std::type_info& m_type;
        const char* m_kind;
    };
    static const kindS kKinds[] = {
        {typeid(int32_t*), "int"},           {typeid(bool*), "bool"},
        {typeid(double*), "double"},         {typeid(mzComStringC*), "string"},
        {typeid(mzComVariantC*), "variant"}, {typeid(mzComVariantArrayC*), "array"},
    };
    for (const kindS& kind : kKinds) {
        if (*type == kind.m_type) {
            return kind.m_kind;
        }
    }
    return type->name();
}

} // namespace

std::vector<std::string> rowsOf(const proxyClassInfo* record) {
    std::vector<std::string> rows;
    for (const proxyMethodEntry* row = record->m_methods; row->m_name != nullptr; ++row) {
        proxySignature signature = nullptr;
        proxyAutoParaListC none;
        proxyAutoTypeCastC result;
        // The call passes no object and no arguments; it is made for the signature it leaves
        // behind, which is read right after it.
        row->m_stub(nullptr, none, result, &signature, false);
        // Entry 0 is the result and the arguments start at 1. A row "Move" with count 2 and the
        // types bool*, int32_t*, double* gives "Move/2:bool(int,double)". The count comes from the
        // row, so one that disagrees with the signature stays visible.
        std::string text = std::string(row->m_name) + "/" + std::to_string(row->m_argumentCount) +
                           ":" + typeKindOf(signature[0]) + "(";
        for (int32_t i = 1; signature[i] != nullptr; ++i) {
            text += (i > 1 ? "," : "") + typeKindOf(signature[i]);
        }
        rows.push_back(text + ")" + (row->m_kind == kProxyCall ? "" : " kind!"));
    }
    return rows;
}

} // namespace proxiesTest
