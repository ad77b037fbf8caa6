// The fail-message table, generated from nx_codes.def, and the internal error type.
#include "session/nxErrorC.h"

#include "uf_defs.h"

namespace nxstandin {

namespace {

struct failMessageRowC {
    int code;
    const char* text;
};

#define NX_ERROR(name, value, text) {value, text},
const failMessageRowC kFailMessages[] = {
#include "nx_codes.def"
};

} // namespace

const char* failMessageText(int code) {
    for (const failMessageRowC& row : kFailMessages) {
        if (row.code == code) {
            return row.text;
        }
    }
    return nullptr;
}

nxErrorC::nxErrorC(int code, std::string detail) : m_code(code), m_detail(std::move(detail)) {
    const char* text = failMessageText(code);
    m_message = text ? text : "Unknown error code " + std::to_string(code);
    if (!m_detail.empty()) {
        m_message += ": " + m_detail;
    }
}

void fail(int code, std::string detail) {
    throw nxErrorC(code, std::move(detail));
}

} // namespace nxstandin
